// The world's start-up and level costs: the resource base over the generated data,
// outlines for a large level, and saving and loading it.
#include "world/base.h"
#include "world/level_file.h"
#include "world/prepare.h"
#include "world/world.h"

#include <navro_test.h>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

namespace {

// Work done in the constructor, so that a single static object can tie the start-up to its first
// use. Changing the working directory affects the whole process: relative paths used later resolve
// under the run folder.
struct Headless {
    Headless() {
        std::filesystem::current_path(NV_RUN_DIR);
        VXT_Open(800, 600);
        VX3D_Init();
    }
};

// The function-local static is built on the first call, and later calls do nothing. Every
// benchmark can therefore call this first and still run alone or in any order.
void EnsureContext() {
    static Headless context;
}

// A high-water mark, which Linux gives in KiB. It never falls when memory is freed, so a
// difference of two readings shows only growth beyond the earlier peak.
long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A level of 4,000 objects in the mix a real level has: floors, walls, doors,
// props, lamps, pickups and enemies on the 10-unit grid.
void MakeLargeLevel() {
    static const char* const names[] = {"floor1", "wall1",   "door1",     "crate1", "rooflamp",
                                        "floor2", "pillar1", "dooropen1", "glass1", "pow_2"};
    ClearWorld();
    for (int32_t i = 0; i < 4000; ++i) {
        // Rows of 64 along X: object 130 lands at x = 20, z = 20, and the last one, 3999, at x =
        // 310, z = 620.
        const float x = static_cast<float>((i % 64) * 10), z = static_cast<float>((i / 64) * 10);
        // Every 25th object is an enemy, 160 in all. Multiples of 25 end in 0 or 5, so enemies
        // take the place of "floor1" and "floor2" entries only.
        if (i % 25 == 0)
            AddObject("fam", "enemy1.walk", x, z, (i * 37) % 360, 1, 0, 0);
        else
            AddObject("sm", names[i % 10], x, z, (i % 4) * 90, 0, 0, 0);
    }
}

void BM_LoadBaseAndBuildLists(benchmark::State& state) {
    EnsureContext();
    long before = PeakKiB();
    for (auto _ : state) {
        // Freeing the previous round's base is kept out of the measured time. If nothing has been
        // loaded yet, the counts are 0 and the loops do nothing.
        state.PauseTiming();
        for (int32_t i = 0; i < Base.StaticCount; ++i) {
            if (Base.StaticLists[i].List) DrawList_Free(Base.StaticLists[i].List);
            SMesh_Free(&Base.StaticMeshes[i].Mesh);
        }
        for (int32_t i = 0; i < Base.AnimCount; ++i) {
            for (uint32_t list : Base.AnimLists[i].Lists)
                if (list) DrawList_Free(list);
            FFAMesh_Free(&Base.AnimMeshes[i].Mesh);
        }
        for (int32_t i = 0; i < Base.TextureCount; ++i) Tex_Free(Base.Textures[i].Tex);
        // The counts bound the loops above, so they are reset only after everything is freed.
        Base.StaticCount = Base.AnimCount = Base.TextureCount = 0;
        state.ResumeTiming();
        LoadBase();
        BuildLists();
    }
    state.counters["meshes"] = Base.StaticCount + Base.AnimCount;
    state.counters["textures"] = Base.TextureCount;
    // Covers all the rounds together, not one load; KiB / 1024 gives MiB.
    state.counters["peak_rss_growth_MiB"] = static_cast<double>(PeakKiB() - before) / 1024.0;
}
BENCHMARK(BM_LoadBaseAndBuildLists)->Unit(benchmark::kMillisecond)->Iterations(3);

// A full level: 4,097 objects of every model the base holds, in turn.
void MakeFullLevelOfEveryModel() {
    ClearWorld();
    const int32_t models = Base.StaticCount + Base.AnimCount;
    for (int32_t i = 0; i < kWorldCapacity; ++i) {
        // Static models come first, then animated ones: with 3 static and 2 animated, i = 9 gives
        // m = 4, which is AnimMeshes[1]. The base must hold at least one model, since this divides
        // by their number.
        const int32_t m = i % models;
        const bool still = m < Base.StaticCount;
        const std::string& name =
            still ? Base.StaticMeshes[m].Name : Base.AnimMeshes[m - Base.StaticCount].Name;
        AddObject(still ? "sm" : "fam", name, static_cast<float>(i % 64) * 10,
                  static_cast<float>(i / 64) * 10, 0, 0, 0, 0);
    }
}

// What drawing a frame and the game step ask the base for every object: its box
// and texture (static models), its box, mesh and texture (animated ones).
void BM_LookUpTheModelsOf4097Objects(benchmark::State& state) {
    EnsureContext();
    // A base left by an earlier benchmark is reused; the load happens here when this one runs
    // alone.
    if (Base.StaticCount == 0) LoadBase();
    MakeFullLevelOfEveryModel();
    for (auto _ : state) {
        for (int32_t i = 0; i < World.ObjectCount; ++i) {
            const TMinimal& o = World.Objects[i];
            if (o.Kind == "sm") {
                // DoNotOptimize keeps the compiler from dropping a lookup whose result is
                // otherwise unused.
                benchmark::DoNotOptimize(StaticBox(o.Name));
            } else {
                benchmark::DoNotOptimize(AnimBox(o.Name));
                benchmark::DoNotOptimize(AnimMeshOf(o.Name));
            }
            benchmark::DoNotOptimize(TextureOf(o.Name));
        }
    }
    state.counters["models"] = Base.StaticCount + Base.AnimCount;
    state.counters["textures"] = Base.TextureCount;
}
BENCHMARK(BM_LookUpTheModelsOf4097Objects)->Unit(benchmark::kMicrosecond)->Repetitions(10);

void BM_BuildOutlines4000(benchmark::State& state) {
    EnsureContext();
    if (Base.StaticCount == 0) LoadBase();
    MakeLargeLevel();
    // The level is made once, outside the timed loop, so each pass rebuilds outlines for the same
    // objects.
    for (auto _ : state) BuildOutlines();
    state.counters["outlines"] = World.PolyCount;
}
BENCHMARK(BM_BuildOutlines4000)->Unit(benchmark::kMicrosecond);

void BM_SaveLevel4000(benchmark::State& state) {
    EnsureContext();
    MakeLargeLevel();
    const std::string path = std::filesystem::temp_directory_path() / "bench-level.wld";
    for (auto _ : state) SaveWorld(path);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_SaveLevel4000)->Unit(benchmark::kMillisecond);

void BM_LoadLevel4000(benchmark::State& state) {
    EnsureContext();
    if (Base.StaticCount == 0) LoadBase();
    MakeLargeLevel();
    const std::string path = std::filesystem::temp_directory_path() / "bench-level.wld";
    // Writes its own input, so it doesn't depend on the save benchmark having run.
    SaveWorld(path);
    for (auto _ : state) LoadWorld(path);
    state.counters["objects"] = World.ObjectCount;
}
BENCHMARK(BM_LoadLevel4000)->Unit(benchmark::kMillisecond);

} // namespace
