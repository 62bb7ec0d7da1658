// The seeded random numbers of the painters and the synthesiser: splitmix64,
// in which every seed, even 0, gives a well-mixed sequence. Each asset seeds
// its own generator, so its bytes never depend on what ran before or beside it.
#pragma once

#include <cstdint>

namespace assetgen {

struct SplitMix {
    explicit SplitMix(uint64_t seed) : state(seed) {}
    uint32_t next() {
        state += 0x9E3779B97F4A7C15ull;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    }
    float uniform() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); } // [0, 1)
    float bipolar() { return uniform() * 2.0f - 1.0f; }                                // [-1, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }             // [lo, hi)
    int below(int n) { return static_cast<int>((static_cast<uint64_t>(next()) * n) >> 32); }
    uint64_t state;
};

} // namespace assetgen
