// A recorded game replays to the same world: one process plays with scripted input
// in passes of uneven length (as a window's are) and no fixed seed, recording to a
// file; a second process replays the file on the virtual clock's own step. The
// world's hash after every second of game time must agree.
#include "support_sim.h"

#include "shell/shell.h"
#include "sim/state.h"
#include "support/temp_dir.h"

#include <navro_test.h>

#include <vector>

namespace {

// The player, as in the determinism test: Continue in the main menu, walk, turn,
// take the Impulse Gun (its spread draws random numbers) and fire. Each event is
// queued in the pass before its own.
struct Step {
    int64_t frame;
    void (*act)();
};
constexpr Step kPlayer[] = {
    {10, [] { VXT_MouseMove(400, 280); }},
    {11, [] { VXT_MouseButton(1, true); }},
    {12, [] { VXT_MouseButton(1, false); }},
    {40, [] { VXT_KeyDown('W'); }},
    {60, [] { VXT_MouseMove(430, 280); }},
    {70, [] { VXT_KeyDown('2'); }},
    {71, [] { VXT_KeyUp('2'); }},
    {75, [] { VXT_MouseButton(1, true); }},
    {120, [] { VXT_MouseMove(380, 300); }},
    {150, [] { VXT_MouseButton(1, false); }},
    {160, [] { VXT_KeyDown('D'); }},
    {200, [] { VXT_KeyUp('D'); }},
    {230, [] { VXT_KeyUp('W'); }},
};

// Runs in every pass before the game's timers: the player's input for the next
// pass, and the length of this one.
void PlayerPass() {
    const int64_t next = VXT_FrameCount() + 1;
    for (const Step& step : kPlayer)
        if (step.frame == next) step.act();
    constexpr double kLengths[] = {7, 13, 31, 22, 45, 9, 16, 3};
    VXT_SetFrameStep(kLengths[VXT_FrameCount() % 8]);
}

constexpr int64_t kFrames = 300;

// The game run headless in a child process with the options given.
Seconds RunChild(bool play, const std::string& record, const std::string& replay,
                 const uint32_t* seed = nullptr) {
    return InChildProcess<Seconds>([&](Seconds& seconds) {
        ShellOptions options;
        options.headless = true;
        options.frames = kFrames;
        options.record = record;
        options.replay = replay;
        options.seedFixed = seed != nullptr;
        options.seed = seed ? *seed : 0;
        VX_SetHeadless(1); // before the test's timers read the clock
        if (play) Timer_Create(PlayerPass, 0, 0);
        Timer_Create(HashEverySecond, 1000, 0);
        const int result = RunGame(options);
        RunSeconds.playerX = Game.PlayerX;
        seconds = RunSeconds;
        return result == 0;
    });
}

TEST(Record, RecordedGameReplaysToTheSameWorldAtEverySecond) {
    TempDir dir;
    dir.enter();
    WritePlayFolder(dir);
    const Seconds played = RunChild(true, "run.rec", "");
    const std::string text = dir.read("run.rec");
    ASSERT_NE(text.find("\nseed "), std::string::npos) << "the seed drawn from the clock";
    ASSERT_NE(text.find("\n1 clock 7\n2 clock 20\n"), std::string::npos) << "uneven passes";
    EXPECT_GT(played.playerX, 10) << "the level was played";
    ASSERT_GE(played.count, 5);

    const Seconds replayed = RunChild(false, "", "run.rec");
    ASSERT_EQ(replayed.count, played.count);
    for (int32_t s = 0; s < played.count; ++s)
        EXPECT_EQ(replayed.hashes[s], played.hashes[s]) << "after second " << s + 1;
    EXPECT_EQ(replayed.playerX, played.playerX);

    // The seed in the file is what makes the shots' spread agree.
    uint32_t seed = 0;
    ASSERT_EQ(std::sscanf(text.c_str() + text.find("\nseed ") + 6, "%u", &seed), 1);
    ++seed;
    const Seconds otherSeed = RunChild(false, "", "run.rec", &seed);
    EXPECT_NE(otherSeed.hashes[played.count - 1], played.hashes[played.count - 1]);
}

} // namespace
