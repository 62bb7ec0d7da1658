#include "support_soak.h"
#include "soak_player.h"

#include "config/settings.h"
#include "gui/gui.h"
#include "render/render.h"
#include "screens/screens.h"
#include "sim/state.h"
#include "world/world.h"

#include <navro3d.h>

#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {
SoakRun g_run;
} // namespace

SoakRun& TheRun() {
    return g_run;
}

int32_t Pick(int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(g_run.rng);
}

bool Chance(double p) {
    return std::uniform_real_distribution<double>(0, 1)(g_run.rng) < p;
}

bool Done() {
    return g_run.frame >= g_run.plan.frames || !g_run.report.failure.empty();
}

namespace {

// What the frame's drawing does for the simulation: the view (its frustum, and the
// view distance of a level without a sky), and the GUI pass, which handles clicks
// as it draws.
void LightFrame() {
    BeginView();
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

} // namespace

void Step(int64_t count) {
    for (int64_t i = 0; i < count && !Done(); ++i) {
        VXT_Frame();
        ++g_run.frame;
        if (Modes.GameTimer->Enabled && Game.Running == 1 && Game.Level == g_run.plan.level)
            ++g_run.report.playFrames;
        if (g_run.frame == FirstReading(g_run.plan)) g_run.report.first = ReadMemory();
        if (g_run.frame % 3000 == 0) { // the trend, in the long soak's logs
            const MemoryFigures m = ReadMemory();
            g_run.report.minuteRssKiB.push_back(m.rssKiB);
            const SoakReport& r = g_run.report;
            // What malloc hands out, beside what is resident: growth in one and not the
            // other is the allocator's, not the program's.
            const double heap = static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
            // The view the console may have widened, the objects and the particles:
            // the driver's memory for a frame grows with what it draws.
            std::printf("soak minute %lld of level %d: RSS %.1f MiB, peak %.1f MiB, heap in use "
                        "%.1f MiB; so far %d level starts, %d shop and %d editor visits, %d "
                        "pauses; now level %d, view distance %d, field of view %d, %d objects, %d "
                        "particles\n",
                        static_cast<long long>(g_run.frame / 3000), g_run.plan.level,
                        m.rssKiB / 1024.0, m.hwmKiB / 1024.0, heap, r.levelStarts, r.shopVisits,
                        r.editorVisits, r.pauses, Game.Level, World.ViewDistance, Game.Fov,
                        World.ObjectCount, World.EffectCount);
            std::fflush(stdout);
        }
    }
}

void Press(int32_t vk, int64_t hold) {
    VXT_KeyDown(vk);
    Step(hold);
    VXT_KeyUp(vk);
    Step();
}

namespace {

bool Inside(const ielement& e, int32_t x, int32_t y) {
    return x >= e.ScreenX() && x < e.ScreenX() + e.Width && y >= e.ScreenY() &&
           y < e.ScreenY() + e.Height;
}

bool OverQuit(int32_t x, int32_t y) {
    for (const auto& e : Gui.Elements) {
        if (e->OnClick != QuitGame || !e->Visible) continue;
        if (e->InWindow && !Gui.Elements[e->Parent]->Visible) continue;
        if (Inside(*e, x, y)) return true;
    }
    return false;
}

// The engine's buttons: 1 the left, 0 the right, 2 the middle one.
} // namespace

void Click(int32_t x, int32_t y, int32_t button) {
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

void ClickElement(const std::string& name, const std::string& caption) {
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

namespace {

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
