#include "support_soak.h"

#include "config/settings.h"
#include "gui/gui.h"
#include "render/render.h"
#include "screens/screens.h"
#include "sim/state.h"
#include "world/view.h"
#include "world/world.h"

#include <navro3d.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

// The run in progress: its plan, its generator and what it has seen.
struct SoakRun {
    SoakPlan plan;
    std::mt19937 rng;
    int64_t frame = 0;
    int64_t drawCount = 0;
    std::array<int32_t, 2> editorPoint = {400, 400}; // where the editor's last Shift + click went
    SoakReport report;
};

SoakRun g_run;

int32_t Pick(int32_t lo, int32_t hi) { // lo ... hi, both included
    return std::uniform_int_distribution<int32_t>(lo, hi)(g_run.rng);
}

bool Chance(double p) {
    return std::uniform_real_distribution<double>(0, 1)(g_run.rng) < p;
}

bool Done() {
    return g_run.frame >= g_run.plan.frames || !g_run.report.failure.empty();
}

// What the frame's drawing does for the simulation: the view frustum of the
// camera (and the view distance of a level without a sky), and the GUI pass, which
// handles clicks as it draws.
void LightFrame() {
    const bool sky = World.LightColour != 0 && World.LightColour != 0xFFFFFF;
    Set3DMode(static_cast<float>(Game.Fov));
    ZBuffer_SetDepth(0.01f, static_cast<float>(World.ViewDistance));
    Cam3D_Set(View.Camera);
    if (!sky) World.ViewDistance = 80;
    Frustum_Calc(&View.ViewFrustum);
    Set2DMode();
    GuiProcessAll();
}

// The editor picks from what was drawn and the console draws what it is typed, so
// those frames are always drawn in full; so is every drawEvery-th other frame.
void SoakDraw() {
    const bool light = !Modes.EditorTimer->Enabled && !Console_IsOpen();
    if (!light || g_run.drawCount++ % g_run.plan.drawEvery == 0)
        DrawFrame();
    else
        LightFrame();
}

void Step(int64_t count = 1) {
    for (int64_t i = 0; i < count && !Done(); ++i) {
        VXT_Frame();
        ++g_run.frame;
        if (Modes.GameTimer->Enabled && Game.Running == 1 && Game.Level == g_run.plan.level)
            ++g_run.report.playFrames;
        if (g_run.frame == FirstReading(g_run.plan)) g_run.report.first = ReadMemory();
    }
}

void Press(int32_t vk, int64_t hold = 1) {
    VXT_KeyDown(vk);
    Step(hold);
    VXT_KeyUp(vk);
    Step();
}

bool Inside(const ielement& e, int32_t x, int32_t y) {
    return x >= e.ScreenX() && x < e.ScreenX() + e.Width && y >= e.ScreenY() &&
           y < e.ScreenY() + e.Height;
}

// The soak goes on, so it never presses a shown Quit button.
bool OverQuit(int32_t x, int32_t y) {
    for (const auto& e : Gui.Elements) {
        if (e->OnClick != QuitGame || !e->Visible) continue;
        if (e->InWindow && !Gui.Elements[e->Parent]->Visible) continue;
        if (Inside(*e, x, y)) return true;
    }
    return false;
}

// The engine's buttons: 1 the left, 0 the right, 2 the middle one.
void Click(int32_t x, int32_t y, int32_t button = 1) {
    VXT_MouseMove(x, y);
    Step();
    if (button == 1 && OverQuit(x, y)) {
        ++g_run.report.quitsAvoided;
        return;
    }
    VXT_MouseButton(button, true);
    Step();
    VXT_MouseButton(button, false);
    Step();
}

void ClickElement(const std::string& name, const std::string& caption = "") {
    for (const auto& e : Gui.Elements)
        if (e->Name == name && (caption.empty() || e->Caption == caption)) {
            Click(e->ScreenX() + e->Width / 2, e->ScreenY() + e->Height / 2);
            return;
        }
}

// Anywhere on the screen.
void ClickSomewhere() {
    Click(Pick(0, Settings.ScreenWidth - 1), Pick(0, Settings.ScreenHeight - 1));
}

void ConsoleLine(const std::string& line) {
    Press(VK_OEM_3);
    VXT_TypeText(line.c_str());
    Step();
    Press(VK_RETURN);
    Press(VK_OEM_3);
    ++g_run.report.consoleLines;
}

void RandomConsoleLine() {
    switch (Pick(0, 5)) {
    case 0:
        ConsoleLine("vm " + std::to_string(Pick(0, 21)));
        break;
    case 1:
        ConsoleLine("v_fov " + std::to_string(Pick(50, 120)));
        break;
    case 2:
        ConsoleLine("v_dist " + std::to_string(Pick(20, 200)));
        break;
    case 3:
        ConsoleLine("v_ext " + std::to_string(Pick(0, 1)));
        break;
    case 4:
        ConsoleLine("help");
        break;
    default:
        ConsoleLine("no_such_command");
        break;
    }
}

// A stretch of play: walking keys held, the mouse looking about, the fire button
// now and then, gun keys, the wheel and the camera key, and rarer events.
void PlayBurst() {
    const int32_t kWalk[] = {'W', 'A', 'S', 'D'};
    bool held[4] = {};
    for (int i = 0; i < 4; ++i)
        if (Chance(0.35)) VXT_KeyDown(kWalk[i]), held[i] = true;
    const bool fire = Chance(0.4);
    if (fire) VXT_MouseButton(1, true);
    const int64_t length = Pick(20, 400);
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

// The shop: a few purchases (the money decides what they buy), then on or back.
void ShopVisit() {
    ++g_run.report.shopVisits;
    const char* kGoods[] = {"limg_gun1", "limg_gun2", "limg_gun3", "limg_gun4", "limg_gun5",
                            "limg_gun6", "limg_shd",  "limg_spd",  "limg_slm"};
    for (int i = Pick(0, 4); i > 0; --i) ClickElement(kGoods[Pick(0, 8)]);
    if (Chance(0.2)) ClickSomewhere();
    Step(Pick(1, 50));
    ClickElement(Chance(0.8) ? "btn_s_cont" : "btn_s_back");
}

// The level the run is about: a new game, "vm" to it, and the shop's Continue.
void StartPlanLevel() {
    ClickElement("btn_m_newgame");
    if (!GuiElement("wnd_shop").Visible) return;
    ConsoleLine("vm " + std::to_string(g_run.plan.level));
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
    ++g_run.report.editorVisits;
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
            if (Chance(0.5)) g_run.editorPoint = {Pick(W / 3, W - 1), Pick(H / 4, H - 1)};
            VXT_MouseMove(g_run.editorPoint[0], g_run.editorPoint[1]);
            Step(6); // the pick runs every 100 ms
            const int32_t before = World.ObjectCount;
            VXT_KeyDown(VK_SHIFT);
            Click(g_run.editorPoint[0], g_run.editorPoint[1]);
            VXT_KeyUp(VK_SHIFT);
            Step();
            if (World.ObjectCount > before) ++g_run.report.placements;
            if (World.ObjectCount < before) ++g_run.report.deletions;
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
            GuiElement("edt_fname").Caption = "level" + std::to_string(g_run.plan.level);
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

void MenuChoice() {
    const double roll = std::uniform_real_distribution<double>(0, 1)(g_run.rng);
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
    if (Modes.GameTimer->Enabled) ++g_run.report.levelStarts;
}

void PreferencesVisit() {
    for (int i = Pick(0, 3); i > 0; --i) ClickSomewhere();
    if (!GuiElement("wnd_pref").Visible) return;
    ClickElement("btn_m_p_back", Chance(0.1) ? "Apply" : "Back");
}

void PausedChoice() {
    ++g_run.report.pauses;
    Step(Pick(5, 150));
    // Away from the plan's level, back to the menu is likelier: the run returns to it.
    const double back = Game.Level == g_run.plan.level ? 0.4 : 0.8;
    if (Chance(0.1)) ClickSomewhere();
    if (!GuiElement("wnd_pause").Visible) return;
    ClickElement(Chance(back) ? "btn_go_back2" : "btn_go_resume");
}

void CopyShippedLevels() {
    const fs::path run = NV_RUN_DIR;
    for (const char* folder : {"data/world", "data/txt"})
        for (const auto& entry : fs::directory_iterator(run / folder))
            fs::copy_file(entry.path(),
                          fs::path(GameTest::Folder()) / folder / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
}

} // namespace

MemoryFigures ReadMemory() {
    MemoryFigures m;
    std::ifstream status("/proc/self/status");
    std::string key;
    int64_t value = 0;
    while (status >> key) {
        if (key == "VmRSS:" && status >> value) m.rssKiB = value;
        if (key == "VmHWM:" && status >> value) m.hwmKiB = value;
    }
    return m;
}

SoakReport SoakDriver::Run(const SoakPlan& plan) {
    g_run = SoakRun{};
    g_run.plan = plan;
    g_run.rng.seed(plan.seed);
    StartFresh(Pick(0, 1), plan.level < 21 ? plan.level : 0, 0);
    CopyShippedLevels();
    VX_RegProcedure(VX_PROC_DRAW, SoakDraw);
    int64_t unknown = 0; // frames in a row on no screen the flow knows
    while (!Done()) {
        const std::string state = State();
        unknown = state == "?" ? unknown + 1 : 0;
        if (state == "Playing") {
            PlayBurst();
        } else if (state == "Paused") {
            PausedChoice();
        } else if (state == "Message") {
            Step(Pick(5, 60));
            ClickElement("btn_mesok");
        } else if (state == "Game over") {
            Step(Pick(5, 100));
            ClickElement("btn_go_back");
        } else if (state == "Menu") {
            MenuChoice();
        } else if (state == "Shop") {
            ShopVisit();
        } else if (state == "Preferences") {
            PreferencesVisit();
        } else if (state == "Editor") {
            ClickElement("btn_backtomenu");
        } else if (GuiElement("wnd_win").Visible) {
            ClickElement("btn_win_back");
        } else {
            Step();
        }
        // Fades and level starts pass through no screen for a few frames, never long.
        if (unknown > 3000)
            g_run.report.failure =
                "no known screen for 60 s at frame " + std::to_string(g_run.frame);
    }
    for (int32_t vk : {int32_t{'W'}, int32_t{'A'}, int32_t{'S'}, int32_t{'D'}, int32_t{VK_SHIFT}})
        VXT_KeyUp(vk);
    for (int32_t button : {0, 1, 2}) VXT_MouseButton(button, false);
    VX_RegProcedure(VX_PROC_DRAW, DrawFrame);
    GameTest::frame();
    g_run.report.last = ReadMemory();
    return g_run.report;
}
