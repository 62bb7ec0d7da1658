// The named sound list over the engine's mixer, and the game's two tunes.
#include "audio/music.h"
#include "audio/sounds.h"
#include "support/temp_dir.h"

#include <adr.h>
#include <navro_test.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// A short 16-bit mono tone at 22050 Hz.
std::string ToneWav(int frames) {
    std::string data;
    for (int i = 0; i < frames; ++i) {
        // Twenty frames up and twenty down give a square wave of 22050 / 40, about 551 Hz.
        const int16_t s = static_cast<int16_t>(i % 40 < 20 ? 8000 : -8000);
        data.append(reinterpret_cast<const char*>(&s), 2);
    }
    // Both helpers copy the host's byte order, and RIFF fields are little-endian, so the header
    // comes out right on a little-endian host.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // The 36 counts what follows the RIFF size field besides the samples: 4 bytes of "WAVE", 24 of
    // the format chunk and 8 of the data chunk's header. 44100 is the byte rate, 22050 frames of 2
    // bytes.
    return "RIFF" + u32(36 + data.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(22050) +
           u32(44100) + u16(2) + u16(16) + "data" + u32(data.size()) + data;
}

// Mixes the whole block before scanning it, so a call moves playback on by that many frames even
// when the first sample is loud. Tests also use it to skip time. Samples within 200 of zero count
// as silence.
bool Audible(int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    VXT_MixAudio(out.data(), frames);
    for (int16_t s : out)
        if (s > 200 || s < -200) return true;
    return false;
}

// With manual mixing the voices advance when a test mixes, so a count taken right after a play
// does not depend on timing. A failed ASSERT in SetUp skips the test body, but TearDown still
// runs.
struct NamedSounds : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        ASSERT_TRUE(VXT_Open(64, 64));
        ASSERT_TRUE(Snd_Init());
        VXT_SetManualMixing(true);
        Sounds = TS_List{};
    }
    void TearDown() override {
        Sounds = TS_List{};
        VXT_Close();
    }
};

TEST_F(NamedSounds, LoadedInListingOrderWithTheirCopyCounts) {
    for (const char* name : {"select", "moan", "click", "explosion"})
        dir.write(std::string("snd/") + name + ".wav", ToneWav(4000));
    // The files were written in another order; by name they list as click, explosion, moan,
    // select, which is why moan is item 2 and select item 3 below.
    LoadSounds(Sounds, (dir.path() / "snd").string() + "/", "*.wav");
    ASSERT_EQ(Sounds.Count, 4);
    EXPECT_EQ(Sounds.Items[0].Name, "click");
    EXPECT_EQ(Sounds.Items[3].Name, "select");
    EXPECT_EQ(SoundCopies("moan"), 1);
    EXPECT_EQ(SoundCopies("select"), 6);
    EXPECT_EQ(SoundCopies("explosion"), 6) << "the table's entry is spelt \"eplosion\"";
    // "moan" may sound once: a second play while it sounds is dropped.
    PlaySound(Sounds, "moan", 0);
    PlaySound(Sounds, "moan", 0);
    EXPECT_EQ(VXT_ActiveVoices(Sounds.Items[2].Sound), 1);
    // Eight requests meet six copies, so two add no voice.
    for (int i = 0; i < 8; ++i) PlaySound(Sounds, "select", 0);
    EXPECT_EQ(VXT_ActiveVoices(Sounds.Items[3].Sound), 6);
}

TEST_F(NamedSounds, UnknownNamesFallBackToTheFirstItem) {
    dir.write("snd/click.wav", ToneWav(4000));
    dir.write("snd/off.wav", ToneWav(4000));
    LoadSounds(Sounds, (dir.path() / "snd").string() + "/", "*.wav");
    PlaySound(Sounds, "no such sound", 1);
    EXPECT_EQ(VXT_ActiveVoices(Sounds.Items[0].Sound), 1);
    // The unknown name falls back to item 0 here too, so this stops the click started above; -1
    // counts the voices of all sounds.
    StopSound(Sounds, "another unknown");
    EXPECT_EQ(VXT_ActiveVoices(-1), 0);
}

TEST_F(NamedSounds, SlowTimePlaysAt11000Hz) {
    dir.write("snd/sg.wav", ToneWav(2205)); // 0.1 s at its own rate
    LoadSounds(Sounds, (dir.path() / "snd").string() + "/", "*.wav");
    // Returns the playing time in mixed frames, rounded up to blocks of 441, hence the tolerances
    // below. At 44100 Hz output, 2205 frames last 4410 at their own rate and about 8840 at 11000
    // Hz. The 44100 limit ends the loop if a voice does not stop.
    auto lasts = [](int slow) {
        PlaySoundSlow(Sounds, "sg", 0, slow);
        int frames = 0;
        std::vector<int16_t> block(2 * 441);
        while (VXT_ActiveVoices(-1) > 0 && frames < 44100) {
            VXT_MixAudio(block.data(), 441);
            frames += 441;
        }
        return frames;
    };
    const int normal = lasts(0);
    const int slow = lasts(1);
    EXPECT_NEAR(normal, 4410, 441);
    EXPECT_NEAR(slow, 2 * normal, 2 * 441) << "half the rate, twice as long";
}

TEST_F(NamedSounds, AnEmptyListDoesNothing) {
    // Here even the fallback to the first item has no item to use.
    PlaySound(Sounds, "click", 0);
    PlaySoundSlow(Sounds, "click", 1, 1);
    StopSound(Sounds, "click");
    EXPECT_EQ(VXT_ActiveVoices(-1), 0);
}

// The generated tunes through the game's calls, in the run folder.
struct Tunes : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(VXT_Open(64, 64));
        VXT_SetManualMixing(true);
        OpenMenuMusic();
        ASSERT_NE(Music.MenuMusic, nullptr);
    }
    void TearDown() override {
        StopLevelMusic();
        CloseMusic();
        VXT_Close();
    }
};

TEST_F(Tunes, MenuThemeFollowsTheMusicSettingEveryTick) {
    MenuMusicTick(1);
    EXPECT_TRUE(Music.MenuMusic->isPlaying());
    EXPECT_TRUE(Audible(44100));
    MenuMusicTick(0);
    EXPECT_FALSE(Music.MenuMusic->isPlaying());
    EXPECT_FALSE(Audible(4410));
    MenuMusicTick(1);
    EXPECT_TRUE(Music.MenuMusic->isPlaying());
}

TEST_F(Tunes, EnteringALevelRewindsTheTheme) {
    MenuMusicTick(1);
    Audible(44100 * 2);
    ASSERT_TRUE(Audible(441)) << "two seconds in, the theme sounds";
    SilenceMenuMusic();
    EXPECT_FALSE(Music.MenuMusic->isPlaying());
    // From the start the theme opens in silence; two seconds in it does not.
    MenuMusicTick(1);
    EXPECT_FALSE(Audible(441)) << "the theme starts again from its quiet beginning";
}

// The level start passes the setting as it is then, so turning music on during a
// level changes nothing until the next start.
TEST_F(Tunes, LevelModulePlaysOnlyWhenMusicIsOnAtTheStart) {
    StartLevelMusic(0);
    EXPECT_FALSE(Audible(44100));
    StartLevelMusic(1);
    EXPECT_TRUE(Audible(44100 * 2));
    StopLevelMusic();
    EXPECT_FALSE(Audible(4410));
}

} // namespace
