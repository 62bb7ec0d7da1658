// One game step of a heavy fight: 200 enemies of every kind in view among 800
// static pieces, their shots, 40 walls, and a full particle array (4,097), timed
// as the game timer runs it (the animation pass, then the world step), as a share
// of the 20 ms tick.
#include "sim/sim.h"
#include "sim/state.h"
#include "world/random.h"
#include "world/view.h"
#include "world/world.h"

#include <navro_test.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr double kTickMs = 20.0;

struct Snapshot {
    std::vector<TMinimal> objects;
    std::vector<TEffect> effects;
};

// The fight as it stands at the start of every timed step.
Snapshot MakeFight() {
    ResetWorld();
    SeedRandom(5);
    static const char* const kinds[] = {"enemy1.walk", "enemy2.walk", "enemy3.walk",
                                        "enemy4.walk", "enemy5.walk", "enemy1.walk"};
    static const char* const props[] = {"floor1", "wall1", "crate1", "rooflamp", "pillar1"};
    for (int32_t i = 0; i < 800; ++i)
        AddObject("sm", props[i % 5], static_cast<float>(i % 40) * 5 - 100,
                  static_cast<float>(i / 40) * 10 - 100, 0, 0, 0, 0);
    for (int32_t i = 0; i < 200; ++i)
        AddObject("fam", kinds[i % 6], static_cast<float>(i % 20) * 10 - 95 + Random(3),
                  static_cast<float>(i / 20) * 20 - 95 + Random(3), Random(360), 1, 0, 0);
    AddObject("fam", "jinn.attack", 0, 0, 0, 1, 0, 0);
    for (int32_t i = 0; i < 60; ++i)
        AddObject("sm", i % 2 ? "evilball" : "fireball0", static_cast<float>(Random(200) - 100),
                  static_cast<float>(Random(200) - 100), Random(360), 0, 1, 0);
    for (int32_t i = 0; i < 40; ++i) {
        TPolyLine2D_Good line;
        const float x = static_cast<float>((i % 8) * 25 - 90),
                    z = static_cast<float>((i / 8) * 40 - 80);
        line.Points = {{x, z}, {x + 8, z}, {x + 8, z + 3}, {x, z + 3}, {x, z}};
        line.Count = 4;
        PolyCentre(line);
        AddPoly(line, i % 3 ? "wall" : "noway");
    }
    static const char* const particles[] = {"part_blood", "part_fire2", "part_smoke", "part_ball",
                                            "part",       "part_dark",  "part_flame", "part_wow"};
    for (int32_t i = 0; i < kWorldCapacity; ++i) {
        AddEffect(particles[i % 8], static_cast<float>(Random(200) - 100), 4,
                  static_cast<float>(Random(200) - 100), 0.01f, 0.02f, 0.01f, 1, 0);
        World.Effects[i].Life = 100 + Random(156);
    }
    Snapshot s;
    s.objects.assign(World.Objects, World.Objects + World.ObjectCount);
    s.effects.assign(World.Effects, World.Effects + World.EffectCount);
    return s;
}

void Restore(const Snapshot& s) {
    std::copy(s.objects.begin(), s.objects.end(), World.Objects);
    World.ObjectCount = static_cast<int32_t>(s.objects.size());
    std::copy(s.effects.begin(), s.effects.end(), World.Effects);
    World.EffectCount = static_cast<int32_t>(s.effects.size());
}

double Smallest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
// Nearest rank: with fewer than 100 repetitions, the largest.
double P99(const std::vector<double>& v) {
    std::vector<double> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    const size_t rank = static_cast<size_t>(std::ceil(0.99 * sorted.size()));
    return sorted[std::max<size_t>(rank, 1) - 1];
}

void BM_FightStep(benchmark::State& state) {
    if (!VXT_Open(16, 16)) return state.SkipWithError("no headless context");
    ResetGameState();
    Game.Running = 1;
    // The player's step moves the camera and re-times the game timer.
    TCamera3D camera{};
    TTimer gameTimer{};
    View.Camera = &camera;
    Modes.GameTimer = &gameTimer;
    // Every point in front of every plane: the whole fight is in view.
    for (TPlane& plane : View.ViewFrustum.Planes) plane = {0, 0, 0, 1};
    const Snapshot fight = MakeFight();
    double total = 0;
    for (auto _ : state) {
        Restore(fight);
        Game.Health = 1 << 30; // contacts never kill the player
        VXT_AdvanceClock(20);
        const auto start = std::chrono::steady_clock::now();
        AnimateWorld();
        WorldStep();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["tick_share_pct"] =
        total * 1000 / static_cast<double>(state.iterations()) / kTickMs * 100;
    state.counters["enemies"] = 200;
    state.counters["particles"] = static_cast<double>(fight.effects.size());
    View.Camera = nullptr;
    Modes.GameTimer = nullptr;
    VXT_Close();
}
BENCHMARK(BM_FightStep)
    ->UseManualTime()
    ->Iterations(50)
    ->Repetitions(20)
    ->ComputeStatistics("min", Smallest)
    ->ComputeStatistics("p99", P99)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace
