// A busy frame of the game, headless at 800 x 600, drawn by DrawFrame as the
// engine's draw callback: a lamp-lit level of about 1,000 objects with 20 enemies
// and the jinn, 500 particles, the HUD, all in view. Every frame ends with
// glFinish, so the figures include the software rasteriser's work. The mode
// timers are held still, so only the drawing is timed. Run it with the driver's
// default threads and with LP_NUM_THREADS=2 to compare.
#include "gui/gui.h"
#include "render/render.h"
#include "shell/shell.h"
#include "sim/state.h"
#include "world/base.h"
#include "world/random.h"
#include "world/view.h"
#include "world/world.h"

#include <navro_test.h>

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void OpenGame() {
    static bool open = false;
    if (open) return;
    std::filesystem::current_path(NV_RUN_DIR);
    FixRandomSeed(1);
    CreateTimers();
    VXT_Open(800, 600);
    VXT_SetManualMixing(true);
    InitialiseCallback();
    VX_RegProcedure(VX_PROC_DRAW, DrawFrame);
    open = true;
}

void Put(const char* kind, const char* name, float x, float z, int32_t angle, uint8_t shaded) {
    AddObject(kind, name, x, z, angle, shaded, 0, 0);
    World.Objects[World.ObjectCount - 1].Active = 1;
    World.Objects[World.ObjectCount - 1].Counter = 300;
}

// A 60 x 60 yard of floor tiles with props, lamps, pickups and machines on a
// 2-unit grid between them, seen whole from above.
void BusyLevel() {
    static const char* const props[] = {"crate1", "barrel1", "box1", "pillar1",  "pow_2",
                                        "spd",    "gen1",    "gen2", "rooflamp", "neon1"};
    ResetWorld();
    World.LightColour = 0xC09080;
    World.ViewDistance = 150;
    for (int i = -3; i <= 2; ++i)
        for (int j = -3; j <= 2; ++j)
            Put("sm", (i + j) % 2 ? "floor1" : "floor2", i * 10.0f + 5, j * 10.0f + 5, 0, 0);
    for (int i = 0; World.ObjectCount < 980; ++i) {
        const float x = -29.0f + (i % 30) * 2, z = -29.0f + (i / 30 % 30) * 2;
        Put("sm", props[i % 10], x, z, (i * 37) % 360, i % 3 == 0);
    }
    for (int i = 0; i < 20; ++i) {
        const char name[] = {'e', 'n', 'e', 'm', 'y', static_cast<char>('1' + i % 6), 0};
        Put("fam", name, -24.0f + i * 2.4f, 12.0f - (i % 4) * 8, i * 18, 1);
    }
    Put("fam", "jinn.attack", 0, 0, 30, 1);
    static const char* const kinds[] = {"part", "part_ball", "part_blood", "part_fire2",
                                        "part_smoke"};
    for (int i = 0; i < 500; ++i)
        AddEffect(kinds[i % 5], -24 + (i % 25) * 2, 2 + (i % 7) * 0.5f, -24 + (i / 25) * 2, 0, 0, 0,
                  0.5f + (i % 3) * 0.3f, 0);
    for (int32_t i = 0; i < World.EffectCount; ++i) World.Effects[i].Life = 60 + i % 190;
    View.Camera->Pos = {0, 62, 48};
    View.Camera->View = {0, 0, 0};
    for (TTimer* t : {Modes.GameTimer, Modes.MenuTimer, Modes.EditorTimer}) {
        t->Enabled = t == Modes.GameTimer;
        t->Interval = 1 << 30;
        t->Last = U_GetTime();
    }
    Game.Health = 400;
    Game.Fov = 80;
    Game.CursorShown = false;
    LevelState.FadeAlpha = 255;
    GuiShow("wnd_menu", false);
    Obj_SetMaterial(1, 2, static_cast<uint32_t>(World.LightColour), 128); // the game step's tint
}

int32_t Faces(int32_t groups, const TGroup* g) {
    int32_t n = 0;
    for (int32_t i = 0; i < groups; ++i) n += g[i].Count;
    return n;
}

// The models' triangles of the level (the decorations' quads and spheres aside).
double ModelTriangles() {
    double n = 0;
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& o = World.Objects[i];
        if (const TStaticMesh* m = o.Kind == "sm" ? StaticMeshOf(o.Name) : nullptr)
            n += Faces(m->GroupCount, m->Groups);
        for (const char* half : {".walk", ".top"})
            if (const TFFAnimMesh* m = AnimMeshOf(o.Name.substr(0, 6) + half))
                n += Faces(m->GroupCount, m->Groups);
    }
    return n;
}

double Smallest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
double Median(const std::vector<double>& v) {
    std::vector<double> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
}
// Nearest rank: with fewer than 100 repetitions, the largest.
double P99(const std::vector<double>& v) {
    std::vector<double> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    const size_t rank = static_cast<size_t>(std::ceil(0.99 * sorted.size()));
    return sorted[std::max<size_t>(rank, 1) - 1];
}

void BM_BusyLevelFrame(benchmark::State& state) {
    OpenGame();
    BusyLevel();
    VXT_Frame(); // the rasteriser compiles its shaders in the first frames
    VXT_Frame();
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        VXT_Frame();
        glFinish();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1e3);
    }
    state.counters["min_ms"] = Smallest(ms);
    state.counters["median_ms"] = Median(ms);
    state.counters["p99_ms"] = P99(ms);
    state.counters["objects"] = World.ObjectCount;
    state.counters["model_triangles"] = ModelTriangles();
    state.counters["particles"] = World.EffectCount;
}
BENCHMARK(BM_BusyLevelFrame)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

} // namespace
