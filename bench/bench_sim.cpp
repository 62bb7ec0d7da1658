// One world step of a crowded level: 4,097 objects in view (walls, doors, pickups
// and the player) and a few thousand collision segments around the player, as a
// share of the game's 20 ms tick.
#include "sim/sim.h"
#include "sim/state.h"
#include "world/view.h"
#include "world/world.h"

#include <navro_test.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

namespace {

constexpr double kTickMs = 20;

struct Headless {
    TCamera3D camera{};
    TTimer gameTimer{};
    Headless() {
        std::filesystem::current_path(NV_RUN_DIR);
        VXT_Open(800, 600);
        View.Camera = &camera;
        gameTimer.Enabled = 1;
        gameTimer.Interval = 20;
        Modes.GameTimer = Modes.MenuTimer = Modes.EditorTimer = &gameTimer;
    }
};

void EnsureContext() {
    static Headless context;
}

// The player in the middle of a 64 x 64 grid of walls, doors and pickups, every
// one of them in view, with short wall and solid segments around the player.
void MakeCrowdedLevel(int32_t segments) {
    static const char* const names[] = {"wall1",     "door1", "dooropen1", "heal",
                                        "walllift1", "wall1", "mon",       "crate1"};
    ResetWorld();
    ResetGameState();
    Game.Health = 500;
    Game.Running = 1;
    View.ViewFrustum = {}; // every sphere in view
    AddObject("fam", "jinn.attack", 0.5f, 0.5f, 0, 1, 0, 0);
    for (int32_t i = 1; i < kWorldCapacity; ++i) {
        const float x = static_cast<float>((i % 64) * 10 - 320);
        const float z = static_cast<float>((i / 64) * 10 - 320);
        AddObject("sm", names[i % 8], x, z, (i % 4) * 90, 0, 0, 0);
    }
    // A ring of segments 3 to 30 units out: the player touches none of them.
    for (int32_t i = 0; i < segments; ++i) {
        const float r = 3.0f + static_cast<float>(i % 28);
        const int32_t a = (i * 7) % 360;
        TPolyLine2D_Good line;
        line.Count = 1;
        line.Points = {{r * M_Cos(a), r * M_Sin(a)}, {r * M_Cos(a + 2), r * M_Sin(a + 2)}};
        PolyCentre(line);
        AddPoly(line, i % 2 ? "wall" : "noway");
    }
}

void BM_WorldStepCrowded(benchmark::State& state) {
    EnsureContext();
    MakeCrowdedLevel(static_cast<int32_t>(state.range(0)));
    WorldStep(); // the far open doors close once; later steps are the steady state
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        WorldStep();
        const auto end = std::chrono::steady_clock::now();
        const double took = std::chrono::duration<double, std::milli>(end - start).count();
        ms.push_back(took);
        state.SetIterationTime(took / 1000);
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    state.counters["objects"] = World.ObjectCount;
    state.counters["segments"] = World.PolyCount;
    state.counters["min_ms"] = ms.front();
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["median_tick_pct"] = median / kTickMs * 100;
}
BENCHMARK(BM_WorldStepCrowded)
    ->Arg(1000)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

} // namespace
