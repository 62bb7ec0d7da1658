// The XM player through the real mixer, with a module written by the test.
#include <navro_test.h>
#include <xmplayer.h>

#include "support/temp_dir.h"
#include "support_music.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// Each test starts with the engine open and the module both in memory and on disk as level.xm, so
// it can be played either way. With manual mixing the sound advances by the frames a test asks
// for, not by the clock.
struct XmPlayer : ::testing::Test {
    TempDir dir;
    std::string module;
    void SetUp() override {
        ASSERT_TRUE(VXT_Open(16, 16));
        VXT_SetManualMixing(true);
        module = make_xm();
        dir.write("level.xm", module);
    }
    void TearDown() override {
        // Stops the song while the engine is still open, since a test may leave one looping.
        XM_PlaySong(nullptr, 0, 0);
        VXT_Close();
    }
    std::string file() const { return (dir.path() / "level.xm").string(); }
};

// RMS of the sounding and of the silent half of each of `passes` passes; the
// windows keep clear of the row changes.
struct Halves {
    std::vector<double> loud, quiet;
};
Halves measure(int passes) {
    Halves halves;
    const std::vector<int16_t> out = mix_frames(passes * kXmPassFrames);
    // Counted in samples, two to a frame. The loud window covers 1/16 to 3/16 of a pass, the quiet
    // one 9/16 to 11/16.
    const size_t quarter = 2 * kXmPassFrames / 4, window = quarter / 2;
    for (int p = 0; p < passes; ++p) {
        const size_t start = size_t(p) * 2 * kXmPassFrames;
        halves.loud.push_back(rms(out, start + window / 2, window));
        halves.quiet.push_back(rms(out, start + 2 * quarter + window / 2, window));
    }
    return halves;
}

TEST_F(XmPlayer, AModuleFromAFilePlaysAndLoops) {
    ASSERT_TRUE(XM_PlaySong(file().c_str(), 0, XM_FILE));
    const Halves halves = measure(4);
    for (size_t p = 0; p < halves.loud.size(); ++p) {
        EXPECT_GT(halves.loud[p], 500) << "pass " << p;
        EXPECT_LT(halves.quiet[p], 50) << "pass " << p;
    }
}

TEST_F(XmPlayer, StopSilencesItAndNoLoopPlaysOnce) {
    ASSERT_TRUE(XM_PlaySong(file().c_str(), 0, XM_FILE));
    // The first quarter of a pass lies within its sounding half, so a short mix is enough to tell
    // sound from silence.
    EXPECT_GT(rms(mix_frames(kXmPassFrames / 4)), 500);
    EXPECT_FALSE(XM_PlaySong(nullptr, 0, 0));
    EXPECT_EQ(rms(mix_frames(kXmPassFrames)), 0);

    ASSERT_TRUE(XM_PlaySong(module.data(), int32_t(module.size()), XM_MEMORY | XM_NOLOOP));
    // Pass 0 must sound and pass 2 be silent. Pass 1 is left unchecked, so the song need not end
    // exactly on the boundary.
    const Halves halves = measure(3);
    EXPECT_GT(halves.loud[0], 500);
    EXPECT_EQ(halves.loud[2], 0);
}

TEST_F(XmPlayer, ANewSongReplacesTheOldOne) {
    ASSERT_TRUE(XM_PlaySong(file().c_str(), 0, XM_FILE));
    const double one = rms(mix_frames(kXmPassFrames / 4));
    // Two restarts with no mixing between them: songs that piled up would push the level well past
    // the 5 percent allowed.
    ASSERT_TRUE(XM_PlaySong(file().c_str(), 0, XM_FILE));
    ASSERT_TRUE(XM_PlaySong(file().c_str(), 0, XM_FILE));
    EXPECT_NEAR(rms(mix_frames(kXmPassFrames / 4)), one, one * 0.05); // one song, not three
}

TEST_F(XmPlayer, StartsAndStopsWhileTheDeviceRuns) {
    // The running device takes the sound while songs are swapped. Manual mixing returns after the
    // stop, to measure what is left.
    VXT_SetManualMixing(false);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(XM_PlaySong(file().c_str(), 0, XM_FILE));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    XM_PlaySong(nullptr, 0, 0);
    VXT_SetManualMixing(true);
    EXPECT_EQ(rms(mix_frames(kXmPassFrames / 4)), 0);
}

TEST_F(XmPlayer, MissingOrBrokenModulesPlayNothing) {
    dir.write("broken.xm", module.substr(0, 80));
    dir.write("text.xm", "Extended Module: but nothing else of one");
    const std::string files[] = {file() + ".absent", (dir.path() / "broken.xm").string(),
                                 (dir.path() / "text.xm").string()};
    for (const auto& name : files) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(XM_PlaySong(name.c_str(), 0, XM_FILE));
        // A refused file must also leave nothing sounding.
        EXPECT_EQ(rms(mix_frames(kXmPassFrames / 2)), 0);
    }
    // Good data, but its length is given as 0.
    EXPECT_FALSE(XM_PlaySong(module.data(), 0, XM_MEMORY));
    EXPECT_FALSE(XM_PlaySong(file().c_str(), 0, 0)); // neither file nor memory
    // The player still works afterwards.
    EXPECT_TRUE(XM_PlaySong(file().c_str(), 0, XM_FILE));
    EXPECT_GT(rms(mix_frames(kXmPassFrames / 4)), 500);
}

// A module the fuzzer found: libxmp loads it (no channels, a broken header) and then
// renders ticks of no samples; the mixer must not wait for a sample that never comes.
TEST_F(XmPlayer, AModuleOfEmptyTicksEndsInsteadOfStallingTheMixer) {
    const std::string path = std::string(NV_FIXTURES) + "/fuzz/xm/no_channels_zero_ticks.xm";
    ASSERT_TRUE(XM_PlaySong(path.c_str(), 0, XM_FILE));
    EXPECT_EQ(rms(mix_frames(kXmPassFrames)), 0);
    EXPECT_TRUE(XM_PlaySong(file().c_str(), 0, XM_FILE));
    EXPECT_GT(rms(mix_frames(kXmPassFrames / 4)), 500);
}

} // namespace
