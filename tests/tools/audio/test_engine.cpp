// Every sound effect through the engine's real mixer, as the game plays it.
#include "support_audio.h"

#include <navro.h>
#include <navro_test.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct EngineMixer : ::testing::Test {
    void SetUp() override {
        // Must precede the engine's start so that SDL finds it; the final 0 keeps a driver already
        // set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(VXT_Open(16, 16));
        VXT_SetManualMixing(true);
        ASSERT_TRUE(Snd_Init()) << VXT_LogText();
        // Drops start-up messages, so that a log checked for emptiness later holds only what the
        // test itself caused.
        VXT_ClearLog();
    }
    void TearDown() override { VXT_Close(); }

    // The mixer writes stereo pairs, so the buffer holds two values per frame and the left channel
    // sits at the even indices.
    std::vector<int16_t> mix_left(double seconds) {
        const int frames = int(seconds * VXT_MixRate());
        std::vector<int16_t> out(size_t(frames) * 2);
        VXT_MixAudio(out.data(), frames);
        std::vector<int16_t> left(frames);
        for (int i = 0; i < frames; ++i) left[i] = out[2 * size_t(i)];
        return left;
    }
};

TEST_F(EngineMixer, EverySoundLoadsAndPlaysAudiblyWithoutClipping) {
    int played = 0;
    for (const auto& e : std::filesystem::directory_iterator("data/snd")) {
        if (e.path().extension() != ".wav") continue;
        const std::string name = e.path().stem().string();
        SCOPED_TRACE(name);
        Pcm file;
        std::string error;
        ASSERT_TRUE(read_wav(e.path().string(), file, error)) << error;
        const int32_t id = Snd_LoadFromFile(e.path().c_str(), 2);
        ASSERT_GE(id, 0);
        ASSERT_GE(Snd_Play(id, 0, 0, 0, 0), 0);
        // The extra 0.05 s carries the mix past the end of the file, which the check for no active
        // voices needs.
        const std::vector<int16_t> out = mix_left(file.seconds() + 0.05);
        // Measures the loudest tenth of a second, so a long quiet tail does not count against a
        // short sound.
        EXPECT_GT(loudest_rms_dbfs(out, VXT_MixRate() / 10), -30.0);
        EXPECT_LT(peak_dbfs(out), -0.5);
        EXPECT_EQ(VXT_ActiveVoices(id), 0) << "a one-shot play ends with the file";
        ++played;
    }
    // Without this, a folder with no WAV files would pass.
    EXPECT_GT(played, 0);
    EXPECT_STREQ(VXT_LogText(), "") << "the engine complained about a file";
}

TEST_F(EngineMixer, LoopingSoundsKeepTheirLevelRoundAfterRound) {
    for (const char* name : {"carres", "flm", "off", "top_move"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string("data/snd/") + name + ".wav";
        Pcm file;
        std::string error;
        ASSERT_TRUE(read_wav(path, file, error)) << error;
        const int32_t id = Snd_LoadFromFile(path.c_str(), 1);
        ASSERT_GE(Snd_Play(id, 0, 0, 0, 1), 0);
        // Counted in frames at the mixer's rate, not the file's: a 1 s file at 22050 Hz lasts
        // 44100 frames in a 44100 Hz mix.
        const size_t round = size_t(file.seconds() * VXT_MixRate());
        const std::vector<int16_t> out = mix_left(3.0 * file.seconds());
        EXPECT_EQ(VXT_ActiveVoices(id), 1);
        const double first = rms_dbfs(out, 0, round), third = rms_dbfs(out, 2 * round, 3 * round);
        EXPECT_NEAR(first, third, 0.5);
        EXPECT_GT(third, -35.0);
        // The engine lives on through the whole loop, so a voice left running would sound in the
        // next file's mix.
        Snd_Stop(id);
        EXPECT_EQ(VXT_ActiveVoices(id), 0);
    }
}

} // namespace
