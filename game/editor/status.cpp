// The panel's visibility and its status lines, every editor step.
#include "editor.h"

#include "gui/gui.h"
#include "world/random.h"

#include <navro.h>

#include <string>

namespace {

constexpr double kMessageMs = 6000; // how long a save's or load's outcome stays

} // namespace

void EditorStatus() {
    ielement& panel = GuiElement("wnd_main");
    panel.Visible = GuiElement("chk_gui").Checked;
    if (!panel.Visible) {
        GuiShow("wnd_sm", false);
        GuiShow("wnd_fam", false);
    }
    std::string fps = "FPS: " + std::to_string(VX_GetFPS());
    if (!Editor.Message.empty() && U_GetTime() - Editor.MessageTime < kMessageMs)
        fps += "  " + Editor.Message;
    GuiElement("btn_fps").Caption = fps;
    GuiElement("btn_mes").Caption =
        "Name: \"" + Editor.PolyName + "\", Poly: " + std::to_string(World.PolyCount) + ", Line: 0";
    // The star: objects changed since the last save or load.
    GuiElement("btn_mes2").Caption =
        "Objects: " + std::to_string(World.ObjectCount) + (HasUnsavedChanges() ? " *" : "");
    if (GuiElement("chk_rnd").Checked) Editor.PlaceAngle = Random(360);
}
