// The random player's moves on each screen of the flow.
#include "soak_player.h"

#include "config/settings.h"
#include "gui/gui.h"
#include "render/render.h"
#include "sim/state.h"
#include "world/world.h"

#include <navro_test.h>

#include <algorithm>
#include <string>

namespace {

void ConsoleLine(const std::string& line) {
    Press(VK_OEM_3);
    VXT_TypeText(line.c_str());
    Step();
    Press(VK_RETURN);
    Press(VK_OEM_3);
    ++TheRun().report.consoleLines;
}

void PlayStretch(int64_t length);

// A view setting holds for one stretch of play, then goes back, so the memory
// readings, taken at any moment, compare plain play with plain play. The view
// distance goes back only on the same level: a new level has set its own.
void ViewForAStretch(const std::string& line, int64_t length) {
    const int32_t fov = Game.Fov, distance = World.ViewDistance, level = Game.Level;
    const int32_t extents = Render.ShowExtents;
    ConsoleLine(line);
    PlayStretch(length);
    if (line.starts_with("v_fov")) ConsoleLine("v_fov " + std::to_string(fov));
    if (line.starts_with("v_ext")) ConsoleLine("v_ext " + std::to_string(extents));
    if (line.starts_with("v_dist") && Game.Level == level)
        ConsoleLine("v_dist " + std::to_string(distance));
}

void RandomConsoleLine() {
    switch (Pick(0, 5)) {
    case 0:
        ConsoleLine("vm " + std::to_string(Pick(0, 21)));
        break;
    case 1:
        ViewForAStretch("v_fov " + std::to_string(Pick(50, 120)), Pick(20, 400));
        break;
    case 2:
        ViewForAStretch("v_dist " + std::to_string(Pick(20, 200)), Pick(20, 400));
        break;
    case 3:
        ViewForAStretch("v_ext " + std::to_string(Pick(0, 1)), Pick(20, 400));
        break;
    case 4:
        ConsoleLine("help");
        break;
    default:
        ConsoleLine("no_such_command");
        break;
    }
}

// Turning all the way round while walking: every side of the level in view.
void LookAround(int64_t frames) {
    VXT_KeyDown('W');
    for (int64_t f = 0; f < frames && !Done() && Game.Running == 1; f += 5) {
        VXT_MouseMove(Settings.ScreenWidth - 1, Settings.ScreenHeight / 2);
        Step(5);
    }
    VXT_KeyUp('W');
    Step();
}

void WarmUp() {
    TheRun().warmedUp = true;
    const int32_t fov = Game.Fov, distance = World.ViewDistance;
    ConsoleLine("v_ext 1");
    LookAround(400);
    ConsoleLine("v_ext 0");
    ConsoleLine("v_fov 120");
    ConsoleLine("v_dist 200");
    LookAround(400);
    ConsoleLine("v_fov " + std::to_string(fov));
    ConsoleLine("v_dist " + std::to_string(distance));
}

} // namespace

// A stretch of play, then now and then a rarer event: Esc, a console line, F1, F12.
void PlayBurst() {
    SoakRun& run = TheRun();
    if (!run.warmedUp && FirstReading(run.plan) == 3000 && Game.Level == run.plan.level) {
        WarmUp();
        return;
    }
    PlayStretch(Pick(20, 400));
    if (Game.Running != 1) return;
    if (Chance(0.12))
        Press(VK_ESCAPE);
    else if (Chance(0.03))
        RandomConsoleLine();
    else if (Chance(0.01))
        Press(VK_F1);
    else if (Chance(0.01))
        Press(VK_F12);
}

namespace {

// Walking keys held, the mouse looking about, the fire button now and then, gun
// keys, the wheel and the camera key.
void PlayStretch(int64_t length) {
    const int32_t kWalk[] = {'W', 'A', 'S', 'D'};
    bool held[4] = {};
    for (int i = 0; i < 4; ++i) {
        held[i] = Chance(0.35);
        if (held[i]) VXT_KeyDown(kWalk[i]);
    }
    const bool fire = Chance(0.4);
    if (fire) VXT_MouseButton(1, true);
    for (int64_t f = 0; f < length && !Done() && Game.Running == 1; f += 5) {
        if (Chance(0.5))
            VXT_MouseMove(Pick(0, Settings.ScreenWidth - 1), Pick(0, Settings.ScreenHeight - 1));
        if (Chance(0.04)) Press(Pick('1', '6'));
        if (Chance(0.03)) Press(Chance(0.5) ? 'Q' : 'E');
        if (Chance(0.03)) VXT_Wheel(Chance(0.5) ? 1 : -1);
        if (Chance(0.01)) Press(VK_TAB);
        if (Chance(0.01)) Click(Mouse_X(), Mouse_Y(), Chance(0.5) ? 0 : 2);
        Step(5);
    }
    if (fire) VXT_MouseButton(1, false);
    for (int i = 0; i < 4; ++i)
        if (held[i]) VXT_KeyUp(kWalk[i]);
    Step();
}

} // namespace

// The shop: a few purchases (the money decides what they buy), then on or back.
void ShopVisit() {
    ++TheRun().report.shopVisits;
    const char* kGoods[] = {"limg_gun1", "limg_gun2", "limg_gun3", "limg_gun4", "limg_gun5",
                            "limg_gun6", "limg_shd",  "limg_spd",  "limg_slm"};
    for (int i = Pick(0, 4); i > 0; --i) ClickElement(kGoods[Pick(0, 8)]);
    if (Chance(0.2)) ClickSomewhere();
    Step(Pick(1, 50));
    ClickElement(Chance(0.8) ? "btn_s_cont" : "btn_s_back");
}

namespace {

// The level the run is about: a new game, "vm" to it, and the shop's Continue.
void StartPlanLevel() {
    ClickElement("btn_m_newgame");
    if (!GuiElement("wnd_shop").Visible) return;
    ConsoleLine("vm " + std::to_string(TheRun().plan.level));
    ShopVisit();
}

// A row of the static or the animated models' list, clicked.
void ChooseModel() {
    const bool statics = Chance(0.6);
    ClickElement(statics ? "btn_sm" : "btn_fam");
    const Ilist* list = GuiElementAs<Ilist>(statics ? "lst_sm" : "lst_fam");
    if (!list || !list->Visible || list->Rows.Count == 0) return;
    const int32_t row = Pick(0, std::min(list->Rows.Count, 8) - 1);
    Click(list->ScreenX() + 40, list->ScreenY() + 20 + row * 20 + 10);
}

// The editor: in from the menu with F12, a few placements, deletions, flights and
// outlines of the generators' keys, out with "Menu". Saves go to "soak.wld".
void EditorVisit() {
    ++TheRun().report.editorVisits;
    VXT_KeyDown(VK_F12);
    for (int i = 0; i < 20 && !Modes.EditorTimer->Enabled && !Done(); ++i) Step();
    VXT_KeyUp(VK_F12);
    Step();
    if (!Modes.EditorTimer->Enabled) return;
    GuiElement("edt_fname").Caption = "soak";
    const int32_t W = Settings.ScreenWidth, H = Settings.ScreenHeight;
    for (int i = Pick(3, 12); i > 0 && !Done(); --i) {
        switch (Pick(0, 9)) {
        case 0:
            ChooseModel();
            break;
        case 1:
            ClickElement(Chance(0.5) ? "chk_set_actor" : "chk_del_actor");
            break;
        case 2: { // Shift + click: place or delete, half the time where the last one went
            if (Chance(0.5)) TheRun().editorPoint = {Pick(W / 3, W - 1), Pick(H / 4, H - 1)};
            VXT_MouseMove(TheRun().editorPoint[0], TheRun().editorPoint[1]);
            Step(6); // the pick runs every 100 ms
            const int32_t before = World.ObjectCount;
            VXT_KeyDown(VK_SHIFT);
            Click(TheRun().editorPoint[0], TheRun().editorPoint[1]);
            VXT_KeyUp(VK_SHIFT);
            Step();
            if (World.ObjectCount > before) ++TheRun().report.placements;
            if (World.ObjectCount < before) ++TheRun().report.deletions;
            break;
        }
        case 3: { // fly (right button) or paint (middle button)
            const int32_t button = Chance(0.8) ? 0 : 2;
            VXT_MouseMove(Pick(0, W - 1), Pick(0, H - 1));
            VXT_MouseButton(button, true);
            Step(Pick(5, 100));
            VXT_MouseButton(button, false);
            Step();
            break;
        }
        case 4:
            VXT_Wheel(Pick(-3, 3));
            Step();
            break;
        case 5:
            Press(VK_F1 + Pick(0, 2));
            break;
        case 6:
            ClickSomewhere();
            break;
        case 7: // the plan's level into the editor, saved under the soak's name
            GuiElement("edt_fname").Caption = "level" + std::to_string(TheRun().plan.level);
            ClickElement("btn_load");
            GuiElement("edt_fname").Caption = "soak";
            break;
        case 8:
            ClickElement("btn_save");
            break;
        default:
            Press(VK_ESCAPE);
            break;
        }
    }
    ClickElement("btn_backtomenu");
}

} // namespace

void MenuChoice() {
    const double roll = std::uniform_real_distribution<double>(0, 1)(TheRun().rng);
    if (roll < 0.45) {
        StartPlanLevel();
    } else if (roll < 0.6) {
        ClickElement("btn_m_sw"); // Continue: wherever the saved progress says
    } else if (roll < 0.8) {
        EditorVisit();
    } else if (roll < 0.87) {
        ClickElement("btn_m_pref");
    } else {
        ClickSomewhere();
    }
    if (Modes.GameTimer->Enabled) ++TheRun().report.levelStarts;
}

void PreferencesVisit() {
    for (int i = Pick(0, 3); i > 0; --i) ClickSomewhere();
    if (!GuiElement("wnd_pref").Visible) return;
    ClickElement("btn_m_p_back", Chance(0.1) ? "Apply" : "Back");
}

void PausedChoice() {
    ++TheRun().report.pauses;
    Step(Pick(5, 150));
    // Away from the plan's level, back to the menu is likelier: the run returns to it.
    const double back = Game.Level == TheRun().plan.level ? 0.4 : 0.8;
    if (Chance(0.1)) ClickSomewhere();
    if (!GuiElement("wnd_pause").Visible) return;
    ClickElement(Chance(back) ? "btn_go_back2" : "btn_go_resume");
}
