// Every shipped level's busiest view, headless at 800 x 600, drawn by DrawFrame as
// the engine's draw callback. Each level is loaded as the level start loads it
// (LoadLevelFile); the player is put by PlacePlayer on every walkable cell of the
// level's map, facing each of 8 headings, with the play camera's height and field
// of view, and the view that holds the most objects (then the most model
// triangles) is the one timed. Only the drawing is timed: the mode timers are held
// still and every frame ends with glFinish, so the software rasteriser's work is
// in the figures. The reference, interleaved frame by frame so the noisy shared
// machine still gives a ratio: the same frame with no object in the world (sky,
// HUD and overlays only). Run it with the driver's default threads and with
// LP_NUM_THREADS=2; the table at the end sums up the run.
#include "gui/gui.h"
#include "open_game.h"
#include "render/render.h"
#include "shell/shell.h"
#include "sim/sim.h"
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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <time.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kLevels = 22;
constexpr int32_t kPlayFov = 90;      // the game step narrows the view to it
constexpr float kCameraHeight = 8.0f; // the camera behind the player
constexpr float kCameraBack = 4.0f;
constexpr float kLookHeight = 3.0f; // where it looks at the start of a level

struct Cell {
    float x, z;
};

// The cells of a level's map the player can stand on: not void, not a wall block,
// not a door, lift or glass pane.
std::vector<Cell> WalkableCells(int32_t level) {
    std::ifstream in(std::string(NV_SOURCE_DIR) + "/levels/level" + std::to_string(level) + ".map");
    std::vector<Cell> cells;
    std::string line;
    bool grid = false;
    int32_t row = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!grid) {
            grid = line == "map";
            continue;
        }
        if (line == "end") break;
        for (size_t c = 0; c < line.size(); ++c)
            if (line[c] != ' ' && std::string("#DLSG").find(line[c]) == std::string::npos)
                cells.push_back({10.0f * static_cast<float>(c), 10.0f * static_cast<float>(row)});
        ++row;
    }
    return cells;
}

int32_t Faces(int32_t groups, const TGroup* g) {
    int32_t n = 0;
    for (int32_t i = 0; i < groups; ++i) n += g[i].Count;
    return n;
}

int32_t ModelTriangles(const TMinimal& o) {
    if (o.Kind == "sm") {
        const TStaticMesh* m = StaticMeshOf(o.Name);
        return m ? Faces(m->GroupCount, m->Groups) : 0;
    }
    // The player's legs and body, an enemy's walk and top halves.
    const bool player = o.Name == "jinn.attack";
    const std::string body = o.Name.substr(0, 6);
    int32_t n = 0;
    for (const std::string& part :
         {player ? o.Name : body + ".walk", player ? std::string("jinn.storm") : body + ".top"})
        if (const TFFAnimMesh* m = AnimMeshOf(part)) n += Faces(m->GroupCount, m->Groups);
    return n;
}

struct ViewCount {
    int32_t objects = 0, triangles = 0;
};

// What the world's drawing lets through the frustum of the current camera, with
// the projection of the frame (the level's view distance as far plane).
ViewCount CountInView() {
    Set3DMode(static_cast<float>(Game.Fov));
    ZBuffer_SetDepth(0.01f, static_cast<float>(World.ViewDistance));
    Cam3D_Set(View.Camera);
    TFrustum f;
    Frustum_Calc(&f);
    ViewCount n;
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& o = World.Objects[i];
        bool in = false;
        if (o.Kind == "sm") {
            const TVector3 b = StaticBox(o.Name);
            in = Frustum_BoxIn(&f, o.X, 0, o.Z, b.X, b.Y, b.Z);
        } else if (o.Kind == "fam") {
            const TVector3 b = AnimBox(o.Name == "jinn.attack" ? "jinn.storm" : o.Name);
            in = Frustum_BoxIn(&f, o.X, 2, o.Z, b.X, b.Y, b.Z);
        }
        if (!in || !o.Active) continue;
        ++n.objects;
        n.triangles += ModelTriangles(o);
    }
    return n;
}

// The level start's placement, then the camera where the game step puts it behind
// the player (without its pull-in at walls: the cells are walkable ones).
void Place(int32_t angle, float x, float z) {
    PlacePlayer(angle, x, z);
    View.Camera->Pos = {x - M_Cos(-angle) * kCameraBack, kCameraHeight,
                        z - M_Sin(-angle) * kCameraBack};
    View.Camera->View = {x, kLookHeight, z};
}

struct Busiest {
    int32_t angle = 0;
    Cell cell{};
    ViewCount count;
};

Busiest FindBusiestView(int32_t level) {
    Busiest best;
    for (const Cell& c : WalkableCells(level))
        for (int32_t angle = 0; angle < 360; angle += 45) {
            Place(angle, c.x, c.z);
            const ViewCount n = CountInView();
            if (n.objects > best.count.objects ||
                (n.objects == best.count.objects && n.triangles > best.count.triangles))
                best = {angle, c, n};
        }
    return best;
}

// The level as it is played: loaded by the level start, the game timer on but
// still, faded in, the play tint and field of view.
bool StartLevel(int32_t level) {
    if (!LoadLevelFile("data/world/level" + std::to_string(level) + ".wld", false)) return false;
    for (TTimer* t : {Modes.GameTimer, Modes.MenuTimer, Modes.EditorTimer}) {
        t->Enabled = t == Modes.GameTimer;
        t->Interval = 1 << 30;
        t->Last = U_GetTime();
    }
    Game.Health = 500;
    Game.Fov = kPlayFov;
    Game.ViewMode = 0;
    Game.CursorShown = false;
    LevelState.FadeAlpha = 255;
    GuiShow("wnd_menu", false);
    GuiShow("wnd_intro", false);
    return true;
}

// The game step's tint before each frame, as the game timer gives it (the frame's
// other passes leave the material changed).
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The main thread's CPU time of the last timed frame: the GL calls and the
// driver's vertex work, where the rest of the frame is the rasteriser's threads.
double g_lastMainCpuMs = 0;

double TimedFrame() {
    Obj_SetMaterial(1, 2, World.LightColour == 0 ? 0xFFFFFF : World.LightColour, 128);
    const double cpu = ThreadCpuMs();
    const auto start = Clock::now();
    VXT_Frame();
    glFinish();
    const auto end = Clock::now();
    g_lastMainCpuMs = ThreadCpuMs() - cpu;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// The same frame without the world's objects.
double TimedEmptyFrame() {
    const int32_t objects = World.ObjectCount, effects = World.EffectCount;
    World.ObjectCount = World.EffectCount = 0;
    const double ms = TimedFrame();
    World.ObjectCount = objects;
    World.EffectCount = effects;
    return ms;
}

std::vector<double> Sorted(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v;
}
double Median(const std::vector<double>& v) {
    return Sorted(v)[v.size() / 2];
}
// Nearest rank: with fewer than 100 repetitions, the largest.
double P99(const std::vector<double>& v) {
    const size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(v.size())));
    return Sorted(v)[std::max<size_t>(rank, 1) - 1];
}

struct Row {
    int32_t level;
    Busiest view;
    double min, median, p99, emptyMedian;
};

// The run's table, printed when the program ends.
struct Table {
    std::vector<Row> rows;
    ~Table() {
        if (rows.empty()) return;
        const char* threads = std::getenv("LP_NUM_THREADS");
        std::printf("\nBusiest view of each level, 800 x 600, LP_NUM_THREADS=%s\n",
                    threads ? threads : "(default)");
        std::printf("level  cell(x,z) head  objects  triangles   min ms  median ms  p99 ms    fps"
                    "  empty ms  ratio\n");
        for (const Row& r : rows)
            std::printf(
                "%5d  %4.0f,%-4.0f %4d  %7d  %9d  %7.1f  %9.1f  %6.1f  %5.1f  %8.1f  %5.2f\n",
                r.level, r.view.cell.x, r.view.cell.z, r.view.angle, r.view.count.objects,
                r.view.count.triangles, r.min, r.median, r.p99, 1000.0 / r.median, r.emptyMedian,
                r.median / r.emptyMedian);
    }
} g_table;

// Time: the level's frame. Counters: its min, median and p99 in ms, the fps at the
// median, the empty frame's median and the ratio of the medians.
void BM_LevelBusiestView(benchmark::State& state) {
    OpenGame();
    const auto level = static_cast<int32_t>(state.range(0));
    if (!StartLevel(level)) {
        state.SkipWithError("level file missing");
        return;
    }
    TimedFrame(); // a level without a sky takes its view distance in the first frame
    const Busiest view = FindBusiestView(level);
    Place(view.angle, view.cell.x, view.cell.z);
    for (int i = 0; i < 2; ++i) { // the rasteriser compiles its shaders in the first frames
        TimedFrame();
        TimedEmptyFrame();
    }
    // To look at the timed view: NV_BENCH_SHOTS names a folder for its screenshot.
    if (const char* folder = std::getenv("NV_BENCH_SHOTS")) {
        TimedFrame();
        VXT_SaveScreenshot(
            (std::string(folder) + "/level" + std::to_string(level) + "_busiest.png").c_str());
    }
    std::vector<double> frames, empty, mainCpu;
    for (auto _ : state) {
        frames.push_back(TimedFrame());
        mainCpu.push_back(g_lastMainCpuMs);
        empty.push_back(TimedEmptyFrame());
        state.SetIterationTime(frames.back() / 1e3);
    }
    const Row row{level, view, Sorted(frames)[0], Median(frames), P99(frames), Median(empty)};
    g_table.rows.push_back(row);
    state.counters["objects"] = view.count.objects;
    state.counters["triangles"] = view.count.triangles;
    state.counters["min_ms"] = row.min;
    state.counters["median_ms"] = row.median;
    state.counters["p99_ms"] = row.p99;
    state.counters["fps"] = 1000.0 / row.median;
    state.counters["empty_ms"] = row.emptyMedian;
    state.counters["ratio"] = row.median / row.emptyMedian;
    state.counters["main_cpu_ms"] = Median(mainCpu);
}
BENCHMARK(BM_LevelBusiestView)
    ->DenseRange(0, kLevels - 1)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace
