// The music volume on both players, mixed for real: the same stretch of music at
// volume 100, 50 and 0 has a quarter of the level at 50 and none at 0, and the
// effects volume leaves it alone.
#include <adr.h>
#include <navro_test.h>
#include <xmplayer.h>

#include "support/temp_dir.h"
#include "support_music.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct MusicVolume : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        ASSERT_TRUE(VXT_Open(16, 16));
        VXT_SetManualMixing(true);
    }
    void TearDown() override {
        XM_PlaySong(nullptr, 0, 0);
        VXT_Close();
    }
};

// The level of the same music at each volume; restart puts the music back to its
// start before each measurement.
struct Levels {
    double full, half, none, fullWithoutEffects;
};
Levels measure(const std::function<void()>& restart, int frames) {
    auto level = [&](int music, int effects) {
        Snd_SetMusicVolume(music);
        Snd_SetEffectsVolume(effects);
        restart();
        return rms(mix_frames(frames));
    };
    Levels levels;
    levels.full = level(100, 100);
    levels.half = level(50, 100);
    levels.none = level(0, 100);
    levels.fullWithoutEffects = level(100, 0);
    return levels;
}

void expect_scaled(const Levels& levels) {
    ASSERT_GT(levels.full, 1000) << "the music sounds at all";
    EXPECT_NEAR(levels.half / levels.full, 0.25, 0.002);
    EXPECT_EQ(levels.none, 0.0);
    EXPECT_DOUBLE_EQ(levels.fullWithoutEffects, levels.full);
}

TEST_F(MusicVolume, ScalesTheOggStream) {
    const std::string file = (dir.path() / "menu.ogg").string();
    ASSERT_TRUE(write_ogg(file, 44100, 2, 1.0, 440, 0.5, 0.5));
    AdrAudioDevice* device = AdrOpenDevice("winmm", "");
    AdrOutputStream* music =
        AdrOpenSound(device, AdrOpenSampleSource(file.c_str(), ADR_FF_AUTODETECT), true);
    device->ref();
    music->ref();
    expect_scaled(measure(
        [&] {
            music->reset();
            music->play();
        },
        4410));
    music->unref();
    device->unref();
}

TEST_F(MusicVolume, ScalesTheXmPlayer) {
    dir.write("level.xm", make_xm());
    const std::string file = (dir.path() / "level.xm").string();
    // The first half of a pass sounds.
    expect_scaled(
        measure([&] { ASSERT_TRUE(XM_PlaySong(file.c_str(), 0, XM_FILE)); }, kXmPassFrames / 2));
}

} // namespace
