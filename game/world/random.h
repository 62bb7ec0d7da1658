// The game's one pseudo-random generator: every random choice of the simulation,
// the level loader, the drawing and the editor draws from it, in the order written.
#pragma once

#include <cstdint>

struct TRandom {
    uint32_t State = 0;
    bool SeedFixed = false; // --seed: every reseed repeats FixedSeed
    uint32_t FixedSeed = 0;
};

extern TRandom Rng;

// A whole number in 0 ... n - 1 from the next state (0 when n <= 0).
int32_t Random(int32_t n);
void SeedRandom(uint32_t seed);
// Seeds from the UTC time of day in milliseconds, unless a fixed seed was chosen
// (--seed), which every reseed then repeats so a run can be replayed exactly.
void SeedRandomFromClock();
void FixRandomSeed(uint32_t seed);
