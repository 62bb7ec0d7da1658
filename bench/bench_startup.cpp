// Start-up and memory of the real program: duskport is started headless as a child
// process in a scratch folder that links the generated data, and timed from before
// the fork until it has drawn a number of frames and exited (so the times include
// the exit, an upper bound of the time to that frame). Peak RSS is the child's
// ru_maxrss. The figures:
//   StartToFirstFrame  the first frame of the loop drawn (--frames 1)
//   StartToMenuShown   the first frame in which the menu shows through the fade-in
//   PeakRssMenu        two seconds of the menu
//   PeakRssBusiestLevel  "Continue" into a level of 4,097 objects cycling through
//                        every mesh, played for 6 s
//   PeakRssShippedLevel/N  "Continue" into shipped level N (the progress saved as N),
//                        played for 6 s behind its message window
// DriverFloor is the reference measured in the same run: a child that only opens
// the headless GL context, draws one cleared frame and exits; the counter x_floor
// (a time over the reference's median) stays comparable on a busy machine.
#include "world/level_file.h"
#include "world/world.h"

#include <navro_test.h>

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string g_self;               // this program, for the driver-floor child
std::vector<double> g_floorTimes; // the reference's runs so far, in seconds

fs::path ScratchFolder() {
    return fs::temp_directory_path() / ("nv_bench_startup_" + std::to_string(getpid()));
}

// The shipped levels and their messages, with a progress of its own.
fs::path ShippedFolder() {
    return ScratchFolder() / "shipped";
}

void WriteConfig(const fs::path& folder, int32_t progress) {
    std::ofstream(folder / "config.ini") << "[Prefs]\nScreen=1\nResolution=0\nVsync=1\nMusic=1\n\n"
                                            "[Other]\nShow FPS=0\nBlur="
                                         << progress << "\nBoost=0\n";
}

std::vector<std::string> NamesIn(const fs::path& folder, const std::string& ext) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ext) names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The most a level holds: 4,097 objects, every mesh in turn, on the 10-unit grid
// the levels are built on, centred on the origin.
void WriteBusiestLevel(const fs::path& file) {
    const fs::path data = fs::path(NV_RUN_DIR) / "data";
    std::vector<std::pair<std::string, std::string>> models;
    for (const std::string& name : NamesIn(data / "sm", ".sm")) models.emplace_back("sm", name);
    for (const std::string& name : NamesIn(data / "fam", ".fam")) models.emplace_back("fam", name);
    ClearWorld();
    World.LightColour = 0xFFFFFF;
    World.ViewDistance = 60;
    for (int32_t i = 0; i < kWorldCapacity && !models.empty(); ++i) {
        const auto& [kind, name] = models[i % models.size()];
        AddObject(kind, name, static_cast<float>(i % 64 - 32) * 10,
                  static_cast<float>(i / 64 - 32) * 10, (i * 37) % 360, 1, 0, 0);
    }
    SaveWorld(file.string());
}

void PrepareScratch() {
    static bool done = false;
    if (done) return;
    done = true;
    const fs::path run = NV_RUN_DIR, scratch = ScratchFolder();
    fs::remove_all(scratch);
    fs::create_directories(scratch / "data" / "world");
    for (const char* sub : {"sm", "fam", "tex", "snd", "music"})
        fs::create_directory_symlink(run / "data" / sub, scratch / "data" / sub);
    fs::create_directory_symlink(run / "fonts", scratch / "fonts");
    fs::create_symlink(run / "splash.jpg", scratch / "splash.jpg");
    WriteConfig(scratch, 0);
    WriteBusiestLevel(scratch / "data" / "world" / "level0.wld");
    // "Continue" of the main menu at 800 x 600 starts the level reached, level 0.
    std::ofstream(scratch / "continue.txt")
        << "5 mouse_move 400 279\n6 mouse_down 1\n7 mouse_up 1\n";

    const fs::path shipped = ShippedFolder();
    fs::create_directories(shipped / "data");
    for (const char* sub : {"sm", "fam", "tex", "snd", "music", "world", "txt"})
        fs::create_directory_symlink(run / "data" / sub, shipped / "data" / sub);
    fs::create_directory_symlink(run / "fonts", shipped / "fonts");
    fs::create_symlink(run / "splash.jpg", shipped / "splash.jpg");
    fs::create_symlink(scratch / "continue.txt", shipped / "continue.txt");
}

struct ChildRun {
    double seconds = 0;
    double peakMiB = 0;
    bool ok = false;
};

ChildRun Run(const std::string& program, const std::vector<std::string>& args,
             const fs::path& where) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const std::string folder = where.string();
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    ChildRun run;
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// x_floor: the time over the reference's median, both measured in this run.
// progress >= 0: the run is in the shipped levels' folder, with that level saved.
void Measure(benchmark::State& state, const std::string& program,
             const std::vector<std::string>& args, bool reference = false, int32_t progress = -1) {
    PrepareScratch();
    double peak = 0, seconds = 0;
    for (auto _ : state) {
        // The game writes its progress back: each run starts from the same one.
        if (progress >= 0) WriteConfig(ShippedFolder(), progress);
        const ChildRun run = Run(program, args, progress >= 0 ? ShippedFolder() : ScratchFolder());
        if (!run.ok) {
            state.SkipWithError("the child failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMiB);
        seconds += run.seconds;
        if (reference) g_floorTimes.push_back(run.seconds);
    }
    state.counters["peak_rss_MiB"] = peak;
    state.counters["peak_rss_MB"] = peak * 1.048576;
    if (!g_floorTimes.empty())
        state.counters["x_floor"] =
            seconds / static_cast<double>(state.iterations()) / Median(g_floorTimes);
}

// DUSKPORT_BENCH_PROGRAM names another build's duskport (its libraries beside it),
// to measure an older build against the same reference.
const std::string kGame = std::getenv("DUSKPORT_BENCH_PROGRAM")
                              ? std::getenv("DUSKPORT_BENCH_PROGRAM")
                              : std::string(NV_RUN_DIR) + "/duskport";

void BM_DriverFloor(benchmark::State& state) {
    Measure(state, g_self, {"--driver-floor"}, true);
}

void BM_StartToFirstFrame(benchmark::State& state) {
    Measure(state, kGame, {"--headless", "--frames", "1"});
}

// Frame 1 is drawn with the fade veil still opaque; from frame 2 on the menu shows.
void BM_StartToMenuShown(benchmark::State& state) {
    Measure(state, kGame, {"--headless", "--frames", "2"});
}

void BM_PeakRssMenu(benchmark::State& state) {
    Measure(state, kGame, {"--headless", "--frames", "100"});
}

void BM_PeakRssBusiestLevel(benchmark::State& state) {
    Measure(state, kGame, {"--headless", "--frames", "300", "--replay", "continue.txt"});
}

// "Continue" reaches the levels 0 to 20 (21 follows the shop after 20).
void BM_PeakRssShippedLevel(benchmark::State& state) {
    Measure(state, kGame, {"--headless", "--frames", "300", "--replay", "continue.txt"}, false,
            static_cast<int32_t>(state.range(0)));
}

double Min(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
double P99(const std::vector<double>& v) {
    std::vector<double> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(0.99 * sorted.size()))];
}

void Timed(benchmark::internal::Benchmark* b, int repetitions) {
    b->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(repetitions)
        ->ComputeStatistics("min", Min)
        ->ComputeStatistics("p99", P99)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_DriverFloor)->Apply([](auto* b) { Timed(b, 15); });
BENCHMARK(BM_StartToFirstFrame)->Apply([](auto* b) { Timed(b, 15); });
BENCHMARK(BM_StartToMenuShown)->Apply([](auto* b) { Timed(b, 15); });
BENCHMARK(BM_PeakRssMenu)->Apply([](auto* b) { Timed(b, 5); });
BENCHMARK(BM_PeakRssBusiestLevel)->Apply([](auto* b) { Timed(b, 5); });
BENCHMARK(BM_PeakRssShippedLevel)->DenseRange(0, 20)->Apply([](auto* b) { Timed(b, 3); });

// The reference child: the headless context, one cleared frame, nothing else.
int DriverFloor() {
    if (!VXT_Open(800, 600)) return 1;
    VXT_Frame();
    glFinish();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    g_self = fs::canonical("/proc/self/exe").string();
    if (argc > 1 && std::strcmp(argv[1], "--driver-floor") == 0) return DriverFloor();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(ScratchFolder());
    return 0;
}
