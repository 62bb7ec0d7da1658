/*
 * Builds smooth pseudo-random fields by hashing the corners of a unit grid into gradients and
 * blending the corner values across each cell. The plain and tiled 2D forms share one cell routine
 * and differ only in whether corner numbers wrap before hashing. The fbm sums call these at
 * doubling frequency and divide by the summed amplitudes.
 */
#include "paint_noise.h"

namespace paint {

namespace {

// Slope and curvature are both 0 at t = 0 and t = 1, so neighbouring cells meet without a visible
// crease.
inline float fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// A unit-ish gradient picked by hash from 8 directions (2D) or 12 edges (3D).
inline float grad2(uint32_t h, float x, float y) {
    static constexpr float dirs[8][2] = {{1, 0},
                                         {-1, 0},
                                         {0, 1},
                                         {0, -1},
                                         {0.7071f, 0.7071f},
                                         {-0.7071f, 0.7071f},
                                         {0.7071f, -0.7071f},
                                         {-0.7071f, -0.7071f}};
    const float* d = dirs[h & 7];
    return d[0] * x + d[1] * y;
}
inline float grad3(uint32_t h, float x, float y, float z) {
    switch (h % 12) {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x + z;
    case 5:
        return -x + z;
    case 6:
        return x - z;
    case 7:
        return -x - z;
    case 8:
        return y + z;
    case 9:
        return -y + z;
    case 10:
        return y - z;
    default:
        return -y - z;
    }
}

// The % operator keeps the sign of i, hence the second step: with period 4, -1 gives -1, then 3.
inline int wrap(int i, int period) {
    return ((i % period) + period) % period;
}

// A period of 0 turns wrapping off. The result is 0 wherever both coordinates are whole, because
// the one corner that counts there has a zero offset.
float noise2_cells(Vec2 p, int period, uint32_t seed) {
    const float fx = std::floor(p.x), fy = std::floor(p.y);
    const int ix = int(fx), iy = int(fy);
    const float x = p.x - fx, y = p.y - fy;
    // Only the hashed corner number wraps; the offset to the corner stays unwrapped, so both sides
    // of a seam see the same gradient from the right distance.
    auto corner = [&](int dx, int dy) {
        int cx = ix + dx, cy = iy + dy;
        if (period > 0) cx = wrap(cx, period), cy = wrap(cy, period);
        return grad2(hash3(uint32_t(cx), uint32_t(cy), seed), x - dx, y - dy);
    };
    const float u = fade(x), v = fade(y);
    return 1.4142f * mix(mix(corner(0, 0), corner(1, 0), u), mix(corner(0, 1), corner(1, 1), u), v);
}

} // namespace

float noise2(Vec2 p, uint32_t seed) {
    return noise2_cells(p, 0, seed);
}

float noise2_tiled(Vec2 p, int period, uint32_t seed) {
    return noise2_cells(p, period, seed);
}

float noise3(Vec3 p, uint32_t seed) {
    const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    const int ix = int(fx), iy = int(fy), iz = int(fz);
    const float x = p.x - fx, y = p.y - fy, z = p.z - fz;
    auto corner = [&](int dx, int dy, int dz) {
        // hash3 takes three inputs, so the seed is folded into y and z.
        const uint32_t h = hash3(uint32_t(ix + dx), uint32_t(iy + dy) ^ (seed * 0x27d4eb2dU),
                                 uint32_t(iz + dz) + seed);
        return grad3(h, x - dx, y - dy, z - dz);
    };
    const float u = fade(x), v = fade(y), w = fade(z);
    const float z0 =
        mix(mix(corner(0, 0, 0), corner(1, 0, 0), u), mix(corner(0, 1, 0), corner(1, 1, 0), u), v);
    const float z1 =
        mix(mix(corner(0, 0, 1), corner(1, 0, 1), u), mix(corner(0, 1, 1), corner(1, 1, 1), u), v);
    return 0.9f * mix(z0, z1, w);
}

float fbm2(Vec2 p, int octaves, uint32_t seed, float gain) {
    float sum = 0, amplitude = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave gets its own seed, so its pattern is not a shrunken copy of the one before.
        sum += amplitude * noise2(p, seed + uint32_t(i) * 101);
        total += amplitude;
        amplitude *= gain;
        p = p * 2.0f;
    }
    return sum / total;
}

float fbm3(Vec3 p, int octaves, uint32_t seed, float gain) {
    float sum = 0, amplitude = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * noise3(p, seed + uint32_t(i) * 101);
        total += amplitude;
        amplitude *= gain;
        p = p * 2.0f;
    }
    return sum / total;
}

float fbm2_tiled(Vec2 p, int period, int octaves, uint32_t seed, float gain) {
    float sum = 0, amplitude = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * noise2_tiled(p, period, seed + uint32_t(i) * 101);
        total += amplitude;
        amplitude *= gain;
        p = p * 2.0f;
        // The period doubles with the coordinates: a tile 4 units wide spans 8 in the second
        // octave and must wrap there.
        period *= 2;
    }
    return sum / total;
}

} // namespace paint
