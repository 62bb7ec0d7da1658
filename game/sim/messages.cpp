// Level files and message texts at the start of a level or the boss fight.
#include "sim.h"
#include "state.h"

#include "audio/sounds.h"
#include "gui/gui.h"
#include "world/level_file.h"

#include <vector>

// A failed load returns before the flags, the sound and the look are reset here.
bool LoadLevelFile(const std::string& path, bool showMessage) {
    if (!LoadWorld(path)) return false;
    Game.SlowTime = false;
    LevelState.BossFight = false;
    StopSound(Sounds, "off");
    RestLook();
    if (showMessage) ShowMessageFile(MessageFileOf(path));
    return true;
}

// An unreadable file leaves the window and the fade untouched. The first line becomes the caption
// and the others the rows, so three lines give two rows; an empty file clears both.
void ShowMessageFile(const std::string& path) {
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines)) return;
    LevelState.FadeAlpha = 0;
    GuiShow("wnd_intro", true);
    Ilist* message = GuiElementAs<Ilist>("lst_mes");
    if (!message) return;
    ListClear(message->Rows);
    message->Caption = lines.empty() ? "" : lines[0];
    for (size_t i = 1; i < lines.size(); ++i) ListAdd(message->Rows, lines[i]);
}
