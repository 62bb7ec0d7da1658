// Determinism: one level played twice from one replay and one seed gives the same
// world, object by object, at every second of game time. Each run is a process of
// its own, so nothing a run leaves in memory can make the next one agree.
#include "support_sim.h"

#include "shell/shell.h"
#include "sim/state.h"
#include "support/temp_dir.h"
#include "world/view.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

// FNV-1a over the world's objects, particles and outlines and the player's state.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <typename T> void add(const T& v) { bytes(&v, sizeof v); }
    void add(const std::string& s) { bytes(s.data(), s.size() + 1); }
};

uint64_t WorldHash() {
    Hash h;
    h.add(World.ObjectCount);
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& o = World.Objects[i];
        h.add(o.Name), h.add(o.Kind), h.add(o.X), h.add(o.Z), h.add(o.Angle), h.add(o.Counter);
        h.add(o.Frame), h.add(o.Stamp), h.add(o.Alpha), h.add(o.Active);
    }
    h.add(World.EffectCount);
    for (int32_t i = 0; i < World.EffectCount; ++i) {
        const TEffect& e = World.Effects[i];
        h.add(e.Name), h.add(e.X), h.add(e.Y), h.add(e.Z), h.add(e.Life), h.add(e.Size);
    }
    h.add(World.PolyCount);
    h.add(Game.PlayerX), h.add(Game.PlayerZ), h.add(Game.Health), h.add(Game.Weapon);
    for (int32_t k = 0; k < 6; ++k) h.add(Game.Ammo[k]);
    h.add(View.Camera->Pos.X), h.add(View.Camera->Pos.Z);
    return h.h;
}

struct Outcome {
    uint64_t hash = 0;
    float playerX = 0;
};

// The game run headless for frames frames in a child process: the world's hash and
// how far the player walked.
Outcome RunAndHash(int64_t frames) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        ShellOptions options;
        options.headless = true;
        options.frames = frames;
        options.replay = "input.replay";
        options.seedFixed = true;
        options.seed = 4242;
        Outcome outcome;
        if (RunGame(options) == 0) outcome = {WorldHash(), Game.PlayerX};
        const ssize_t wrote = write(fds[1], &outcome, sizeof outcome);
        _exit(wrote == sizeof outcome ? 0 : 1);
    }
    close(fds[1]);
    Outcome outcome;
    EXPECT_EQ(read(fds[0], &outcome, sizeof outcome), static_cast<ssize_t>(sizeof outcome));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return outcome;
}

TEST(Replay, TwoRunsOfOneReplayAgreeAtEverySecond) {
    TempDir dir;
    dir.enter();
    dir.link(NV_RUN_DIR, {"fonts"});
    std::filesystem::create_directories("data");
    for (const char* shared : {"tex", "sm", "fam", "snd", "music"})
        std::filesystem::create_directory_symlink(
            std::filesystem::path(NV_RUN_DIR) / "data" / shared, std::string("data/") + shared);
    dir.write("config.ini", "[Prefs]\nScreen=1\nVsync=0\nMusic=0\n[Other]\nBlur=0\n");
    dir.write("data/world/level0.wld", LevelText({{"fam", "jinn.attack", 0, 0, 0},
                                                  {"sm", "a_fire", 12, 4, 0},
                                                  {"sm", "door1", 8, -3, 90},
                                                  {"sm", "gen1", 15, 3, 0},
                                                  {"sm", "a_det", 20, -2, 0},
                                                  {"sm", "a_boom", 30, 6, 0},
                                                  {"sm", "heal", 25, 0, 0},
                                                  {"sm", "wall1", 40, 0, 90},
                                                  {"sm", "a_tel", 60, 20, 0}}));
    // Continue in the main menu, then walk, turn, switch to the Impulse Gun (its
    // spread draws random numbers) and fire.
    dir.write("input.replay", "10 mouse_move 400 280\n11 mouse_down 1\n12 mouse_up 1\n"
                              "40 key_down 87\n60 mouse_move 430 280\n70 key_down 50\n"
                              "71 key_up 50\n75 mouse_down 1\n120 mouse_move 380 300\n"
                              "150 mouse_up 1\n160 key_down 68\n200 key_up 68\n"
                              "230 key_up 87\n");
    std::vector<uint64_t> seconds;
    float walked = 0;
    for (const int64_t frames : {60, 110, 160, 210, 260}) {
        const Outcome first = RunAndHash(frames);
        EXPECT_EQ(RunAndHash(frames).hash, first.hash) << "after " << frames << " frames";
        seconds.push_back(first.hash);
        walked = first.playerX;
    }
    EXPECT_GT(walked, 10) << "the level was played";
    for (size_t i = 1; i < seconds.size(); ++i)
        EXPECT_NE(seconds[i], seconds[i - 1]) << "the world moved in second " << i;
}

} // namespace
