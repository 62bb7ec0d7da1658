// The game's sound effects as the game finds them in data/snd: well-formed,
// audible, never clipping, silent at the edges of one-shots, seamless where looped.
#include "support_audio.h"
#include "tools/generated_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace {

using generated::kSounds;
using generated::Sound;

std::string path_of(const Sound& s) {
    return std::string("data/snd/") + s.name + ".wav";
}

Pcm load(const Sound& s) {
    Pcm pcm;
    std::string error;
    EXPECT_TRUE(read_wav(path_of(s), pcm, error)) << s.name << ": " << error;
    return pcm;
}

TEST(Sounds, TheFolderHoldsExactlyTheNamedSounds) {
    // The game loads every WAV in the folder, so a stray file would become a sound.
    std::set<std::string> found, wanted;
    for (const auto& e : std::filesystem::directory_iterator("data/snd"))
        if (e.path().extension() == ".wav") found.insert(e.path().stem().string());
    for (const Sound& s : kSounds) wanted.insert(s.name);
    EXPECT_EQ(found, wanted);
}

TEST(Sounds, EachIsMono16BitAudibleAndBelowFullScale) {
    for (const Sound& s : kSounds) {
        SCOPED_TRACE(s.name);
        const Pcm pcm = load(s);
        EXPECT_EQ(pcm.channels, 1);
        EXPECT_EQ(pcm.bits, 16);
        EXPECT_EQ(pcm.rate, 22050);
        EXPECT_GT(pcm.seconds(), 0.05);
        EXPECT_LE(pcm.seconds(), s.maxSeconds);
        EXPECT_LT(peak_dbfs(pcm.samples), -1.0) << "clips or nearly clips";
        const double loud = loudest_rms_dbfs(pcm.samples, pcm.rate / 10);
        EXPECT_GT(loud, -26.0) << "too quiet to hear in a fight";
        EXPECT_LT(loud, -6.0);
        double mean = 0.0;
        for (int16_t v : pcm.samples) mean += v;
        EXPECT_LT(std::abs(mean / pcm.samples.size()), 50.0) << "DC offset";
    }
}

TEST(Sounds, OneShotsStartAndEndAtRest) {
    // A sample that starts or stops away from zero clicks every time it plays.
    for (const Sound& s : kSounds) {
        if (s.loops) continue;
        SCOPED_TRACE(s.name);
        const Pcm pcm = load(s);
        ASSERT_FALSE(pcm.samples.empty());
        EXPECT_LT(std::abs(pcm.samples.front()), 64);
        EXPECT_LT(std::abs(pcm.samples.back()), 64);
        const size_t tail = pcm.rate / 200; // the last 5 ms
        EXPECT_LT(peak_dbfs(pcm.samples, pcm.samples.size() - tail), -40.0);
    }
}

TEST(Sounds, LoopsAreContinuousAcrossTheSeam) {
    for (const Sound& s : kSounds) {
        if (!s.loops) continue;
        SCOPED_TRACE(s.name);
        const Pcm pcm = load(s);
        const std::vector<int16_t>& x = pcm.samples;
        ASSERT_GT(x.size(), 1000u);
        // The step from the last sample back to the first must look like any other
        // step inside the sound, not like a jump.
        std::vector<int> steps;
        for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::abs(x[i] - x[i - 1]));
        std::sort(steps.begin(), steps.end());
        const int typical = steps[steps.size() * 995 / 1000];
        EXPECT_LE(std::abs(x.front() - x.back()), std::max(typical, 8));
        // Nor may the level jump: the 5 ms either side of the seam sound alike.
        const size_t edge = pcm.rate / 200;
        const double head = rms_dbfs(x, 0, edge), tail = rms_dbfs(x, x.size() - edge);
        if (head > -50.0 || tail > -50.0) {
            EXPECT_NEAR(head, tail, 6.0);
        }
    }
}

} // namespace
