// Deterministic randomness for the painters: integer hashes, a seeded generator
// and gradient noise. Nothing here reads the clock or shares state, so painters
// may run on any thread and still give the same bytes.
#pragma once

#include "paint_math.h"

#include <cstdint>

namespace paint {

inline uint32_t hash1(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
inline uint32_t hash3(uint32_t x, uint32_t y, uint32_t z) {
    return hash1(x ^ hash1(y ^ hash1(z + 0x9e3779b9U)));
}
// [0, 1)
inline float hashToUnit(uint32_t h) {
    return float(h >> 8) * (1.0f / 16777216.0f);
}

// One generator per asset, seeded by the asset's own number.
class Rng {
  public:
    explicit Rng(uint32_t seed) : state_(uint64_t(seed) * 0x9e3779b97f4a7c15ULL + 1) {}
    uint32_t next() {
        state_ += 0x9e3779b97f4a7c15ULL;
        uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return uint32_t((z ^ (z >> 31)) >> 32);
    }
    float unit() { return hashToUnit(next()); }                         // [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); } // [lo, hi)

  private:
    uint64_t state_;
};

// Gradient noise in about [-1, 1].
float noise2(Vec2 p, uint32_t seed);
float noise3(Vec3 p, uint32_t seed);
// Gradient noise that repeats every `period` units on both axes (period >= 1).
float noise2Tiled(Vec2 p, int period, uint32_t seed);

// Sums of octaves (each twice the frequency and `gain` of the amplitude),
// normalised back to about [-1, 1].
float fbm2(Vec2 p, int octaves, uint32_t seed, float gain = 0.5f);
float fbm3(Vec3 p, int octaves, uint32_t seed, float gain = 0.5f);
float fbm2Tiled(Vec2 p, int period, int octaves, uint32_t seed, float gain = 0.5f);

} // namespace paint
