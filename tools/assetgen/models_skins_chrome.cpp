// The chrome pictures of sphere-mapped models: what a mirror ball would show
// standing in the game's night town.
#include "models_skins.h"
#include "paint_math.h"

#include <algorithm>
#include <cmath>

namespace skins {

using namespace brush;
using paint::clamp01;

Image chrome(Colour tint, Colour accent, float rainbow, uint32_t seed, int size) {
    Image img(size, size);
    Rng rng(seed);
    // Lamps and a low moon, placed by direction (azimuth, elevation).
    struct Light {
        float azimuth, elevation, radius;
        Colour c;
    };
    std::vector<Light> lights;
    // The moon, low and just beside the viewer, so surfaces facing the camera
    // catch its light: the highlight that makes chrome read as chrome.
    lights.push_back({0.35f, 0.3f, 0.2f, rgb(0xFFF4D8)});
    for (int i = 0; i < 7; ++i)
        lights.push_back({rng.range(-3.1f, 3.1f), rng.range(-0.1f, 0.5f), rng.range(0.03f, 0.07f),
                          mix(accent, rgb(0xFFFFFF), rng.range(0.2f, 0.6f))});
    const uint32_t skyline = seed * 31 + 7;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The mirror ball's normal at this texel (the engine puts the top
            // row at t = 1, and sphere mapping puts upward reflections at high t).
            float a = (float(x) + 0.5f) / float(size) * 2 - 1;
            float b = 1 - (float(y) + 0.5f) / float(size) * 2;
            const float rr = a * a + b * b;
            if (rr > 0.999f) {
                const float s = std::sqrt(0.999f / rr);
                a *= s;
                b *= s;
            }
            const float nz = std::sqrt(std::max(0.0f, 1 - a * a - b * b));
            const float rx = 2 * nz * a, ry = 2 * nz * b, rz = 2 * nz * nz - 1;
            // The town lies a little below eye level, so the glow over it is what
            // surfaces facing the viewer reflect.
            const float elevation = std::asin(std::clamp(ry, -1.0f, 1.0f)) + 0.3f;
            const float azimuth = std::atan2(rx, rz);
            const float u = azimuth / (2 * 3.14159265f) + 0.5f;
            Colour c;
            // Buildings along the horizon, dark against the glow, with lit windows.
            const float roof =
                0.02f + 0.12f * std::pow(value_noise(u, 0, 24, skyline), 2.0f) *
                            (value_noise(u, 0.5f, 96, skyline) > 0.35f ? 1.0f : 0.4f);
            const Colour bright = mix(tint, rgb(0xFFFFFF), 0.6f);
            if (elevation > 0 && elevation > roof) {
                // Sky: a white-hot glow just over the town, fading to the tint high up.
                const float t = clamp01(elevation / 1.4f);
                c = mix(bright, scaled(tint, 0.3f), std::pow(t, 0.45f));
                const float above = (elevation - roof) / 0.06f;
                if (above < 1) c = mix(rgb(0xFFFFFF), c, above);
                if (white_noise(x, y, seed) > 0.996f && t > 0.3f) c = mix(c, rgb(0xFFFFFF), 0.8f);
            } else if (elevation > -0.02f) {
                c = scaled(tint, 0.3f);
                const float wx = u * 400, wy = elevation * 60;
                if (white_noise(int(wx), int(wy + 10), seed + 3) > 0.6f) c = mix(c, accent, 0.9f);
            } else {
                // Wet ground: the tint going dark, streaked with reflected light.
                const float d = clamp01(-elevation / 1.3f);
                c = mix(scaled(tint, 0.55f), scaled(tint, 0.08f), std::pow(d, 0.4f));
                const float streak = value_noise(u * 3, d, 48, seed + 5);
                c = mix(c, accent, 0.45f * std::pow(streak, 3.0f) * (1 - d));
            }
            // Tall neon strips around the town: the sharp streaks chrome needs.
            for (int k = 0; k < 5; ++k) {
                const float at = -2.6f + 1.3f * float(k) + 0.3f * std::sin(float(seed + k));
                const float da =
                    std::fabs(std::remainder(azimuth - at, 2 * 3.14159265f)) * std::cos(elevation);
                if (da < 0.05f && elevation > -0.4f && elevation < 0.9f)
                    c = mix(c, k % 2 ? accent : mix(tint, rgb(0xFFFFFF), 0.6f),
                            clamp01((0.05f - da) / 0.02f));
            }
            for (const Light& l : lights) {
                const float da = std::remainder(azimuth - l.azimuth, 2 * 3.14159265f);
                const float d =
                    std::hypot(da * std::cos(elevation), elevation - l.elevation) / l.radius;
                if (d < 1)
                    c = mix(c, l.c, clamp01((1 - d) * 3));
                else if (d < 4)
                    add(c, l.c, 0.25f * (4 - d) / 3 * (4 - d) / 3);
            }
            // An oily rainbow towards the rim, where the surface turns away.
            const float rim = std::pow(1 - nz, 1.5f) * rainbow;
            if (rim > 0) {
                const float h = (1 - nz) * 6.2831853f * 1.5f + float(seed % 7);
                const Colour rainbow{0.5f + 0.5f * std::cos(h), 0.5f + 0.5f * std::cos(h - 2.094f),
                                     0.5f + 0.5f * std::cos(h + 2.094f), 1};
                c = mix(c, mix(rainbow, tint, 0.3f), clamp01(rim));
            }
            c.a = 1;
            img.at(x, y) = c;
        }
    return img;
}

} // namespace skins
