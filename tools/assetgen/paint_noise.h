// Deterministic randomness for the painters: integer hashes and gradient
// noise. Nothing here reads the clock or shares state, so painters may run on
// any thread and still give the same bytes.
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
inline float hash_to_unit(uint32_t h) {
    return float(h >> 8) * (1.0f / 16777216.0f);
}

// Gradient noise in about [-1, 1].
float noise2(Vec2 p, uint32_t seed);
float noise3(Vec3 p, uint32_t seed);
// Gradient noise that repeats every `period` units on both axes (period >= 1).
float noise2_tiled(Vec2 p, int period, uint32_t seed);

// Sums of octaves (each twice the frequency and `gain` of the amplitude),
// normalised back to about [-1, 1].
float fbm2(Vec2 p, int octaves, uint32_t seed, float gain = 0.5f);
float fbm3(Vec3 p, int octaves, uint32_t seed, float gain = 0.5f);
float fbm2_tiled(Vec2 p, int period, int octaves, uint32_t seed, float gain = 0.5f);

} // namespace paint
