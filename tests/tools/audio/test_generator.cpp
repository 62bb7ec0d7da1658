// The generator itself: the same bytes on every run, and a limiter that really
// holds its ceiling without touching what is already below it.
#include "assetgen.h"
#include "support/temp_dir.h"
#include "synth_fx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace {

std::string bytes_of(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AudioGenerator, MakesTheSameBytesAsTheBuild) {
    // The run folder was filled by a separate assetgen process; generating again
    // here, with other thread timing, must reproduce every file exactly.
    TempDir dir;
    ASSERT_TRUE(assetgen::generate_sounds(dir.path()));
    ASSERT_TRUE(assetgen::generate_music(dir.path()));
    int files = 0;
    for (const char* folder : {"data/snd", "data/music"}) {
        for (const auto& e : std::filesystem::directory_iterator(dir.path() / folder)) {
            const std::filesystem::path built = std::filesystem::path(folder) / e.path().filename();
            SCOPED_TRACE(built.string());
            ASSERT_TRUE(std::filesystem::exists(built)) << "run the gamedata target first";
            EXPECT_TRUE(bytes_of(e.path()) == bytes_of(built));
            ++files;
        }
    }
    EXPECT_GT(files, 0);
}

TEST(AudioGenerator, LimiterHoldsTheCeilingAndLeavesQuietPartsAlone) {
    constexpr int kRate = 22050;
    synth::Buffer x(kRate);
    for (size_t i = 0; i < x.size(); ++i) {
        x[i] = 0.3f * std::sin(2.0 * synth::kPi * 220.0 * i / kRate);
        if (i >= 5000 && i < 5200) x[i] *= 10.0f; // a burst far over full scale
    }
    const synth::Buffer before = x;
    synth::limit(x, kRate, -1.5f, 0.05);
    const float ceiling = synth::db_to_gain(-1.5f);
    float peak = 0.0f;
    for (float v : x) peak = std::max(peak, std::abs(v));
    EXPECT_LE(peak, ceiling);
    EXPECT_GT(peak, 0.8f * ceiling) << "the burst is held at the ceiling, not crushed";
    // Well before the burst and long after the release nothing changed.
    for (size_t i : {100, 4000, 15000, 21000}) EXPECT_NEAR(x[i], before[i], 1e-4f) << i;
    // The gain glides down before the burst and back up after it, never jumping.
    // (A jump would be the whole 0.7 in one sample; the glide spreads it over 2 ms.)
    float last_gain = 1.0f;
    size_t last = 4500;
    for (size_t i = 4500; i < 8000; ++i) {
        if (std::abs(before[i]) < 0.05f) continue; // the gain is not measurable at a zero
        const float gain = x[i] / before[i];
        EXPECT_LT(std::abs(gain - last_gain) / std::max<size_t>(1, i - last), 0.03f) << i;
        last_gain = gain;
        last = i;
    }
}

} // namespace
