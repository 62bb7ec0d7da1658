/*
 * One global 32-bit state drives a linear congruential generator; seeding replaces that state, and
 * once a seed is fixed, seeding from the clock restores it instead.
 */
#include "random.h"

#include <sys/time.h>

#include <ctime>

uint32_t RandomState = 0;

namespace {
bool g_seedFixed = false;
uint32_t g_fixedSeed = 0;
} // namespace

int32_t Random(int32_t n) {
    RandomState = RandomState * 134775813u + 1u;
    // The state has already advanced, so this call still uses up one number of the sequence.
    if (n <= 0) return 0;
    // The high half of the 64-bit product lies in 0 ... n - 1: state 0x80000000 with n = 10 gives
    // 5.
    return static_cast<int32_t>((static_cast<uint64_t>(RandomState) * static_cast<uint32_t>(n)) >>
                                32);
}

void SeedRandom(uint32_t seed) {
    RandomState = seed;
}

void SeedRandomFromClock() {
    if (g_seedFixed) {
        RandomState = g_fixedSeed;
        return;
    }
    timeval now;
    gettimeofday(&now, nullptr);
    std::tm utc;
    const time_t seconds = now.tv_sec;
    gmtime_r(&seconds, &utc);
    const uint32_t ms = static_cast<uint32_t>(now.tv_usec / 1000);
    RandomState =
        ((static_cast<uint32_t>(utc.tm_hour) * 60 + utc.tm_min) * 60 + utc.tm_sec) * 1000 + ms;
}

void FixRandomSeed(uint32_t seed) {
    g_seedFixed = true;
    g_fixedSeed = seed;
    RandomState = seed;
}
