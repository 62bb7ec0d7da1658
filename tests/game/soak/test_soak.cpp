// The game under a fixed-seed random player on shipped levels: no crash, no
// sanitizer report, no screen it cannot leave, and memory flat after the first
// minute of the run (the first tenth of a shorter one): the peak RSS, and the RSS
// itself (from six minutes on, the median of the last third of the minutes'
// readings against that of the first third). Without settings this is
// the short soak; scripts/soak.sh runs the long one (an hour of virtual time per
// level) through these variables:
//   SOAK_LEVELS      levels, comma separated, or "all"
//   SOAK_MINUTES     virtual minutes per level
//   SOAK_SEED        the random player's seed (each level adds its number)
//   SOAK_DRAW_EVERY  one frame in this many drawn in full (the editor: all)
#include "support_soak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NV_SOAK_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(NV_SOAK_SANITIZED)
#define NV_SOAK_SANITIZED 1
#endif

namespace {

#ifdef NV_SOAK_SANITIZED
// The game's code runs several times slower, and the allocator's quarantine holds
// freed memory on purpose: the leak check at exit stands in for the memory check.
constexpr bool kSanitized = true;
constexpr double kShortMinutes = 0.5;
#else
constexpr bool kSanitized = false;
constexpr double kShortMinutes = 1.0;
#endif
constexpr double kGrowthMargin = 0.10;

std::string Env(const char* name, const std::string& otherwise) {
    const char* value = std::getenv(name);
    return value && *value ? value : otherwise;
}

std::vector<int32_t> Levels() {
    const std::string list = Env("SOAK_LEVELS", "4,15");
    std::vector<int32_t> levels;
    if (list == "all") {
        for (int32_t i = 0; i <= 21; ++i) levels.push_back(i);
        return levels;
    }
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) levels.push_back(std::stoi(item));
    return levels;
}

double MiB(int64_t kib) {
    return static_cast<double>(kib) / 1024.0;
}

int64_t Median(std::vector<int64_t> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

using Soak = SoakDriver;

TEST_F(Soak, ShippedLevelsUnderRandomInput) {
    const double minutes = std::stod(Env("SOAK_MINUTES", std::to_string(kShortMinutes)));
    const uint32_t seed = static_cast<uint32_t>(std::stoul(Env("SOAK_SEED", "20261218")));
    for (int32_t level : Levels()) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_GE(level, 0);
        ASSERT_LE(level, 21);
        SoakPlan plan;
        plan.level = level;
        plan.frames = static_cast<int64_t>(minutes * 60.0 * 50.0);
        plan.seed = seed + static_cast<uint32_t>(level);
        plan.drawEvery = std::stoi(Env("SOAK_DRAW_EVERY", "25"));
        const SoakReport r = Run(plan);
        const double first = static_cast<double>(FirstReading(plan)) / 3000.0;
        std::printf("soak level %d: %.1f virtual min (%lld frames, %.1f min in play on the "
                    "level), %d level starts, %d shop visits, %d editor visits (%d placed, "
                    "%d deleted), %d pauses, %d console lines, %d Quit clicks skipped\n"
                    "soak level %d: at %.1f min RSS %.1f MiB, peak %.1f MiB; at %.1f min RSS "
                    "%.1f MiB, peak %.1f MiB\n",
                    level, minutes, static_cast<long long>(plan.frames),
                    static_cast<double>(r.playFrames) / 3000.0, r.levelStarts, r.shopVisits,
                    r.editorVisits, r.placements, r.deletions, r.pauses, r.consoleLines,
                    r.quitsAvoided, level, first, MiB(r.first.rssKiB), MiB(r.first.hwmKiB), minutes,
                    MiB(r.last.rssKiB), MiB(r.last.hwmKiB));
        std::fflush(stdout);
        EXPECT_TRUE(r.failure.empty()) << r.failure;
        EXPECT_GT(r.playFrames, plan.frames / 4) << "a quarter of the run at least plays the level";
        if (kSanitized) continue;
        EXPECT_LE(r.last.hwmKiB, r.first.hwmKiB * (1.0 + kGrowthMargin)) << "peak RSS grew";
        // RSS follows the view of the moment by 10-15 %; over six minutes and more the
        // trend is read from the minutes' readings: the last third against the first.
        const std::vector<int64_t>& m = r.minuteRssKiB;
        if (m.size() < 6) {
            EXPECT_LE(r.last.rssKiB, r.first.rssKiB * (1.0 + kGrowthMargin)) << "RSS grew";
            continue;
        }
        const size_t third = m.size() / 3;
        const int64_t early = Median({m.begin(), m.begin() + third});
        const int64_t late = Median({m.end() - third, m.end()});
        std::printf("soak level %d: median RSS of the first %zu minutes %.1f MiB, of the last "
                    "%zu %.1f MiB\n",
                    level, third, MiB(early), third, MiB(late));
        EXPECT_LE(late, early * (1.0 + kGrowthMargin)) << "RSS grew";
    }
}

} // namespace
