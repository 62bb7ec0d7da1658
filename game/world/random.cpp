/*
 * Steps one 32-bit state that wraps on overflow, and scales it to the range asked for.
 */
#include "random.h"

#include <sys/time.h>

#include <ctime>

TRandom Rng;

int32_t Random(int32_t n) {
    Rng.State = Rng.State * 134775813u + 1u;
    // Tested after the step, so even a call with n <= 0 advances the sequence.
    if (n <= 0) return 0;
    // Takes the high half of the product: state 0x80000000 with n = 6 gives 3.
    return static_cast<int32_t>((static_cast<uint64_t>(Rng.State) * static_cast<uint32_t>(n)) >>
                                32);
}

void SeedRandom(uint32_t seed) {
    Rng.State = seed;
}

void SeedRandomFromClock() {
    if (Rng.SeedFixed) {
        Rng.State = Rng.FixedSeed;
        return;
    }
    timeval now;
    gettimeofday(&now, nullptr);
    std::tm utc;
    const time_t seconds = now.tv_sec;
    gmtime_r(&seconds, &utc);
    const uint32_t ms = static_cast<uint32_t>(now.tv_usec / 1000);
    Rng.State =
        ((static_cast<uint32_t>(utc.tm_hour) * 60 + utc.tm_min) * 60 + utc.tm_sec) * 1000 + ms;
}

void FixRandomSeed(uint32_t seed) {
    Rng.SeedFixed = true;
    Rng.FixedSeed = seed;
    Rng.State = seed;
}
