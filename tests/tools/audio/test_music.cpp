// The two tunes as the players will meet them: the menu theme through vorbisfile,
// the level module through libxmp.
#include "support_audio.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <xmp.h>

namespace {

// Relative paths: the tests must run from the folder that holds data.
constexpr const char* kMenu = "data/music/menu.ogg";
constexpr const char* kLevel = "data/music/level.xm";

TEST(MenuTheme, DecodesToOverAMinuteOfStereoMusic) {
    Pcm pcm;
    std::string error;
    ASSERT_TRUE(decode_ogg(kMenu, pcm, error)) << error;
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.rate, 44100);
    EXPECT_GE(pcm.seconds(), 60.0);
    EXPECT_LT(pcm.seconds(), 120.0);
    // Each channel is measured alone, so a loud side cannot hide a silent one.
    for (int c = 0; c < 2; ++c) {
        const std::vector<int16_t> x = pcm.channel(c);
        EXPECT_LT(peak_dbfs(x), -0.5) << "clips";
        EXPECT_GT(rms_dbfs(x), -30.0);
        EXPECT_LT(rms_dbfs(x), -12.0) << "a menu theme should sit under the clicks";
        // Music all the way through: no five-second hole before the closing fade.
        const size_t window = 5 * pcm.rate;
        // Skips the first 2 s and stops at least 6 s before the end. In a 70 s tune the windows
        // start at 2, 7, ... 57 s, the last covering 57 to 62 s. Adding on the left, rather than
        // subtracting from the size, avoids unsigned wrap-around on a short tune.
        for (size_t from = 2 * pcm.rate; from + window + 6 * pcm.rate < x.size(); from += window)
            EXPECT_GT(rms_dbfs(x, from, from + window), -40.0)
                << "silent near " << from / pcm.rate << " s";
    }
}

TEST(MenuTheme, StartsAndEndsInSilenceSoTheRestartIsSeamless) {
    // The game starts the stream again when it has ended: both ends must be quiet.
    Pcm pcm;
    std::string error;
    ASSERT_TRUE(decode_ogg(kMenu, pcm, error)) << error;
    for (int c = 0; c < 2; ++c) {
        const std::vector<int16_t> x = pcm.channel(c);
        // The first 10 ms must stay below about 328 of 32768, and the last 100 ms below about 104.
        EXPECT_LT(peak_dbfs(x, 0, pcm.rate / 100), -40.0);
        EXPECT_LT(peak_dbfs(x, x.size() - pcm.rate / 10), -50.0);
    }
}

// The patterns the song's order list plays (libxmp keeps a spare blank one beyond them).
std::set<int> ordered_patterns(const xmp_module& mod) {
    // The length counts order entries, not patterns; the set merges repeats, so an order of 0, 1,
    // 1, 2 gives three patterns.
    return std::set<int>(mod.xxo, mod.xxo + mod.len);
}

// Owns the libxmp context and undoes each step in reverse, even when an ASSERT leaves the test
// early. Set each flag only after its call has succeeded, since the destructor relies on them.
struct Player {
    Player() : ctx(xmp_create_context()) {}
    ~Player() {
        if (started) xmp_end_player(ctx);
        if (loaded) xmp_release_module(ctx);
        xmp_free_context(ctx);
    }
    xmp_context ctx;
    bool loaded = false, started = false;
};

TEST(LevelModule, LoadsWithItsPatternsAndInstruments) {
    Player p;
    ASSERT_EQ(xmp_load_module(p.ctx, kLevel), 0);
    p.loaded = true;
    xmp_module_info info;
    xmp_get_module_info(p.ctx, &info);
    const xmp_module& mod = *info.mod;
    EXPECT_NE(std::string(mod.type).find("XM 1.04"), std::string::npos) << mod.type;
    EXPECT_GE(mod.len, 4);
    EXPECT_GE(ordered_patterns(mod).size(), 4u);
    EXPECT_EQ(mod.ins, 8);
    for (int i = 0; i < mod.smp; ++i) EXPECT_GT(mod.xxs[i].len, 100) << "sample " << i;
}

TEST(LevelModule, PlaysEveryPatternAndLoopsBackAfterItsLength) {
    Player p;
    ASSERT_EQ(xmp_load_module(p.ctx, kLevel), 0);
    p.loaded = true;
    xmp_module_info info;
    xmp_get_module_info(p.ctx, &info);
    // Copied out before playing, to be compared with the patterns actually heard.
    const std::set<int> patterns = ordered_patterns(*info.mod);
    const int restart = info.mod->rst;
    ASSERT_EQ(xmp_start_player(p.ctx, 44100, 0), 0);
    p.started = true;

    std::set<int> played;
    std::vector<int16_t> left;
    xmp_frame_info fi{};
    int total_ms = 0;
    // The bound ends the test if the song never loops; at 125 BPM a frame lasts 20 ms, so it
    // allows 4000 s.
    for (int frames = 0; frames < 200000; ++frames) {
        ASSERT_EQ(xmp_play_frame(p.ctx), 0);
        xmp_get_frame_info(p.ctx, &fi);
        // Leaves before recording, so the first frame of the second round adds neither samples nor
        // a pattern. `fi` keeps that frame's position, which the restart check below relies on.
        if (fi.loop_count > 0) break;
        total_ms = fi.total_time;
        played.insert(fi.pattern);
        const int16_t* s = static_cast<const int16_t*>(fi.buffer);
        // The buffer size is in bytes, and a 16-bit stereo frame takes four of them.
        for (int i = 0; i < fi.buffer_size / 4; ++i) left.push_back(s[2 * i]);
    }
    ASSERT_EQ(fi.loop_count, 1) << "the song never came round";
    EXPECT_EQ(fi.pos, restart) << "loops back to its restart position";
    EXPECT_EQ(played, patterns);

    const double seconds = double(left.size()) / 44100.0;
    EXPECT_GE(seconds, 30.0);
    // Compares the samples really rendered with libxmp's own total, allowing 100 ms of difference.
    EXPECT_NEAR(seconds * 1000.0, total_ms, 100.0) << "plays for the length libxmp reports";
    EXPECT_LT(peak_dbfs(left), -0.1) << "the channels' sum clips";
    EXPECT_GT(rms_dbfs(left), -24.0);
    // Every few seconds of the song carry sound.
    for (size_t from = 0; from + 2 * 44100 < left.size(); from += 2 * 44100)
        EXPECT_GT(rms_dbfs(left, from, from + 2 * 44100), -40.0) << "near " << from / 44100 << " s";
}

} // namespace
