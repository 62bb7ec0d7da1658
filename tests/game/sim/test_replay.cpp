// Determinism: one level played twice from one replay and one seed gives the same
// world, object by object, at every second of game time. Each run is a process of
// its own, so nothing a run leaves in memory can make the next one agree.
#include "support_sim.h"

#include "shell/shell.h"
#include "sim/state.h"
#include "support/temp_dir.h"

namespace {

// The game run headless from the replay in a child process: the world's hash after
// every second of game time, and how far the player walked.
Seconds RunAndHash() {
    return InChildProcess<Seconds>([](Seconds& seconds) {
        ShellOptions options;
        options.headless = true;
        options.frames = 260;
        options.replay = "input.replay";
        options.seedFixed = true;
        options.seed = 4242;
        VX_SetHeadless(1); // before the timer below reads the clock
        Timer_Create(HashEverySecond, 1000, 0);
        if (RunGame(options) != 0) return false;
        RunSeconds.playerX = Game.PlayerX;
        seconds = RunSeconds;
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
    const Seconds first = RunAndHash(), second = RunAndHash();
    ASSERT_EQ(first.count, 5) << "a hash every second of the 5.2 s played";
    ASSERT_EQ(second.count, first.count);
    for (int32_t i = 0; i < first.count; ++i)
        EXPECT_EQ(second.hashes[i], first.hashes[i]) << "after second " << i + 1;
    EXPECT_GT(first.playerX, 10) << "the level was played";
    for (int32_t i = 1; i < first.count; ++i)
        EXPECT_NE(first.hashes[i], first.hashes[i - 1]) << "the world moved in second " << i + 1;
}

} // namespace
