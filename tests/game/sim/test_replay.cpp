// Determinism: one level played twice from one replay and one seed gives the same
// world, object by object, at every second of game time. Each run is a process of
// its own, so nothing a run leaves in memory can make the next one agree.
#include "support_sim.h"

#include "shell/shell.h"
#include "sim/state.h"
#include "support/temp_dir.h"

#include <cstring>
#include <vector>

namespace {

struct Outcome {
    uint64_t hash = 0;
    float playerX = 0;
};

// The game run headless for frames frames in a child process: the world's hash and
// how far the player walked.
Outcome RunAndHash(int64_t frames) {
    return InChildProcess<Outcome>([frames](Outcome& outcome) {
        ShellOptions options;
        options.headless = true;
        options.frames = frames;
        options.replay = "input.replay";
        options.seedFixed = true;
        options.seed = 4242;
        if (RunGame(options) != 0) return false;
        outcome = {WorldHash(), Game.PlayerX};
        return true;
    });
}

TEST(Replay, TwoRunsOfOneReplayAgreeAtEverySecond) {
    TempDir dir;
    dir.enter();
    WritePlayFolder(dir);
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
