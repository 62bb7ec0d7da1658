// The handlers of the game flow: menu, preferences, level start, pause, message,
// game over and the way back to the menu. Handlers that start or end a phase
// block the loop for 300 ms, so a held button or key cannot trigger the next
// screen's button at once.
#include "screens.h"

#include "audio/music.h"
#include "audio/sounds.h"
#include "config/settings.h"
#include "editor/editor.h"
#include "sim/sim.h"
#include "sim/state.h"
#include "world/view.h"
#include "world/world.h"

#include <navro3d.h>

#include <string>

namespace {

constexpr int32_t kPhaseBlockMs = 300;
constexpr int32_t kLastSavedLevel = 20; // the progress after the lift exit of level 20 is 21
constexpr int32_t kFinalLevel = 21;     // reached from the shop after level 20

// The shared level start of both "Continue" buttons.
void StartLevel(int32_t number) {
    for (int32_t k = 0; k < 6; ++k) Game.Ammo[k] = Game.CarriedAmmo[k];
    Modes.GameTimer->Enabled = 1;
    Modes.MenuTimer->Enabled = 0;
    GuiShow("wnd_menu", false);
    GuiShow("wnd_shop", false);
    LoadLevelFile("data/world/level" + std::to_string(number) + ".wld", true);
    LevelState.BossFight = false;
    LevelState.FadeAlpha = 0;
    Game.Health = 500;
    Game.Running = 1;
    Game.CursorShown = false;
    StartLevelMusic(Settings.MusicOn);
    U_Sleep(kPhaseBlockMs);
}

int32_t SelectedRow(const char* list) {
    const Ilist* rows = GuiElementAs<Ilist>(list);
    return rows ? rows->Selected : 0;
}

} // namespace

void NewGame() {
    GuiShow("wnd_shop", true);
    GuiShow("wnd_menu", false);
}

void ContinueSaved() {
    const int32_t saved = Settings.Progress;
    if (saved < 0 || saved > kLastSavedLevel) return;
    Game.Level = saved;
    StartLevel(saved);
}

void ContinueFromShop() {
    // The shop's own level decides: after level 20 it leads on to the final level.
    if (Game.Level < 0 || Game.Level > kFinalLevel) return;
    StartLevel(Game.Level);
}

void OpenPreferences() {
    GuiShow("wnd_menu", false);
    GuiShow("wnd_pref", true);
}

void ClosePreferences() {
    GuiShow("wnd_menu", true);
    GuiShow("wnd_pref", false);
}

void ApplyPreferences() {
    Settings.Vsync = SelectedRow("lst_m_vsync");
    Settings.ShowFps = SelectedRow("lst_m_fps");
    Settings.MusicOn = SelectedRow("lst_m_blur");
    Settings.ScreenMode = SelectedRow("lst_m_scr");
    SaveSettings(); // writes all seven keys and the file, then loads and applies them
    GuiShow("wnd_menu", true);
    GuiShow("wnd_pref", false);
    // Window positions follow the screen size, which may have changed.
    BuildScreens(false);
    SelectPreferenceLists();
}

void BackToMenu() {
    // A new game's state, but for what a game abandoned keeps: the Blaster stock
    // bought, the health and ammunition of the level left, and the cursor.
    const TGameState left = Game;
    ResetGameState();
    Game.CarriedAmmo[0] = left.CarriedAmmo[0];
    Game.Health = left.Health;
    for (int32_t k = 0; k < 6; ++k) Game.Ammo[k] = left.Ammo[k];
    Game.CursorShown = left.CursorShown;
    StopSound(Sounds, "off");
    ClearWorld();
    World.LightColour = 1;
    ZBuffer_SetDepth(0.1f, 200.0f);
    StopLevelMusic();
    Modes.GameTimer->Enabled = 0;
    Modes.EditorTimer->Enabled = 0;
    Modes.MenuTimer->Enabled = 1;
    for (const char* name : {"chk_gui", "btn_backtomenu", "wnd_shop", "wnd_main", "wnd_win",
                             "wnd_sm", "wnd_fam", "wnd_go"})
        GuiShow(name, false);
    GuiShow("wnd_menu", true);
    GuiShow("wnd_pause", false);
    // Leaving a level from the pause window while its message is still open must
    // not carry the message (and its "Accept", which hides the cursor) into the menu.
    GuiShow("wnd_intro", false);
    U_Sleep(kPhaseBlockMs);
}

void ShowJourneyEnd() {
    if (Game.Level <= kFinalLevel || !GuiElement("wnd_shop").Visible) return;
    GuiShow("wnd_shop", false);
    GuiElement("btn_win_res").Caption = "The trail is walked";
    GuiShow("wnd_win", true);
}

void Resume() {
    GuiShow("wnd_pause", false);
    Game.Running = 1;
    Game.CursorShown = false;
    U_Sleep(kPhaseBlockMs);
}

void AcceptMessage() {
    GuiShow("wnd_intro", false);
    Game.Running = 1;
    Game.CursorShown = false;
    U_Sleep(kPhaseBlockMs);
}

void QuitGame() {
    VX_Quit();
    OpenLinkFile("play.url");
}

void OpenLinkFile(const char* file) {
    // The engine opens the web address the link file holds (http, https or file
    // only); a missing file or any other address opens nothing.
    U_OpenLinkFile(file);
}

void OpenMoreGames() {
    OpenLinkFile("moregames.url");
}
void OpenTellAFriend() {
    OpenLinkFile("tellafriend.url");
}
void OpenSubscribe() {
    OpenLinkFile("subscribe.url");
}
void OpenWebsite() {
    OpenLinkFile("website.url");
}

void OpenEditor() {
    Game.Health = 500;
    Modes.EditorTimer->Enabled = 1;
    Modes.MenuTimer->Enabled = 0;
    GuiShow("wnd_menu", false);
    // F12 works on every screen of the menu timer; the editor shows none of them.
    GuiShow("wnd_pref", false);
    GuiShow("wnd_shop", false);
    GuiElement("chk_gui").Checked = 1;
    ClearWorld();
    ResetCamera();
    Game.Running = 0;
    GuiShow("chk_gui", true);
    GuiShow("btn_backtomenu", true);
    EditorOpened();
}

void SelectWorld() {
    GuiShow("wnd_menu", true);
    GuiShow("wnd_sw", false);
    Game.Level = SelectedRow("lst_sw");
}

void CloseCredits() {
    GuiShow("wnd_menu", true);
    GuiShow("wnd_cred", false);
}
