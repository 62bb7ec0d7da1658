// Fire and energy sprites: the muzzle flash, the explosion, the flamer's
// flame and the alien orb. All are drawn additively, so black is clear.
#include "paint_noise.h"
#include "textures.h"

namespace assetgen {

using namespace paint;

namespace {

// Black body ramp: dull red, orange, yellow, then white hot; t in [0, 1].
Color fire_ramp(float t) {
    t = clamp01(t);
    if (t < 0.35f) return mix(rgb(0.25f, 0.02f, 0.0f), rgb(1.0f, 0.35f, 0.03f), t / 0.35f);
    if (t < 0.7f) return mix(rgb(1.0f, 0.35f, 0.03f), rgb(1.0f, 0.8f, 0.25f), (t - 0.35f) / 0.35f);
    return mix(rgb(1.0f, 0.8f, 0.25f), rgb(1.0f, 1.0f, 0.92f), (t - 0.7f) / 0.3f);
}

// Six ragged petals round a white-hot core, with a few sparks.
Image paint_muzzle_flash() {
    constexpr uint32_t seed = 0x3f1a;
    return render(128, 128, 3, [](Vec2 p, float) {
        const float r = length(p), angle = std::atan2(p.y, p.x);
        const float ragged = 0.75f + 0.25f * noise2({angle * 3, r * 4}, seed);
        const float petals =
            std::max(std::pow(std::fabs(std::cos(angle * 3)), 6.0f),
                     0.55f * std::pow(std::fabs(std::cos(angle * 3 + kPi / 2)), 10.0f)) *
            ragged;
        const float reach = 0.25f + 0.7f * petals;
        const float body = 1 - smoothstep(reach * 0.4f, reach, r);
        const float core = std::exp(-r * r / 0.02f);
        const float sparks = smoothstep(0.8f, 0.95f, noise2(p * 18.0f, seed + 1)) * glow(r, 2);
        const float heat = clamp01(0.35f + 0.5f * body + core);
        Color c = light(fire_ramp(heat), clamp01(body * 0.9f + core));
        c = add(c, light(rgb(1.0f, 0.9f, 0.6f), sparks * 0.8f));
        return add(c, light(rgb(1.0f, 0.6f, 0.2f), 0.25f * glow(r, 6)));
    });
}

// A billowing fireball with a ragged rim of cooling flame.
Image paint_explosion() {
    constexpr uint32_t seed = 0xe4b1;
    return render(256, 256, 2, [](Vec2 p, float) {
        const float r = length(p), angle = std::atan2(p.y, p.x);
        const Vec2 ring{std::cos(angle) * 2.5f, std::sin(angle) * 2.5f};
        const float edge = 0.62f + 0.22f * fbm2(ring, 4, seed);
        const float billows = fbm2(p * 4.0f + Vec2{fbm2(p * 2.0f, 3, seed + 1), 0}, 5, seed + 2);
        const float inside = 1 - smoothstep(edge - 0.12f, edge, r + 0.1f * billows);
        const float heat = clamp01(1.0f - r / edge + 0.45f * billows);
        const Color fire = light(fire_ramp(heat), inside * clamp01(0.55f + 0.6f * heat));
        return add(fire, light(rgb(1.0f, 0.45f, 0.1f), 0.3f * glow(r, 3)));
    });
}

// Flame tongue: a round hot root licking up to a reddish tip.
Image paint_flame() {
    constexpr uint32_t seed = 0xf1a3;
    const Image flame = render(128, 128, 3, [](Vec2 p, float) {
        const Vec2 root{0, 0.42f};
        const float rise = root.y - p.y; // height above the root
        const float length = 1.25f, radius = 0.4f;
        const float wobble = 0.12f * fbm2({p.x * 3, rise * 4}, 3, seed) * clamp01(rise);
        const float x = p.x + wobble;
        float outside;
        if (rise <= 0) {
            outside = paint::length(Vec2{x, rise}) - radius;
        } else {
            const float halfWidth = radius * std::sqrt(std::max(0.0f, 1 - rise / length));
            outside = std::fabs(x) - halfWidth;
        }
        const float licks = 0.08f * fbm2({x * 6, rise * 7 - 2}, 4, seed + 1);
        const float body = 1 - smoothstep(-0.08f, 0.02f, outside + licks);
        const float heat = clamp01(0.8f * (1 - rise / length) - std::fabs(x) * 1.4f + 0.12f);
        const Color flame = light(fire_ramp(heat), body * clamp01(0.35f + heat));
        return add(flame,
                   light(rgb(1.0f, 0.4f, 0.05f), 0.2f * glow(paint::length(p - root) * 1.3f, 4)));
    });
    return fade_edges(flame, 6);
}

// Alien energy orb: a white core inside a shell of crackling filaments. Kept
// colourless, as the game tints it (cyan shots, orange blood spray).
Image paint_energy_orb() {
    constexpr uint32_t seed = 0x0eb1;
    return render(128, 128, 3, [](Vec2 p, float) {
        const float r = length(p), angle = std::atan2(p.y, p.x);
        const float core = std::exp(-r * r / 0.03f);
        const float shell = std::exp(-std::pow((r - 0.45f) / 0.06f, 2.0f));
        const Vec2 ring{std::cos(angle) * 3, std::sin(angle) * 3};
        const float filaments =
            std::pow(1 - std::fabs(fbm2(ring + Vec2{r * 6, r * 3}, 4, seed)), 8.0f) *
            smoothstep(0.75f, 0.2f, r);
        const float value = core + 0.6f * shell + 0.7f * filaments + 0.35f * glow(r, 5);
        return light(rgb(1, 1, 1), clamp01(value) * glow(r, 0));
    });
}

} // namespace

void add_fire_jobs(PictureJobs& jobs) {
    add_tga(jobs, "m_flash", paint_muzzle_flash);
    add_tga(jobs, "exp", paint_explosion);
    add_tga(jobs, "flam", paint_flame);
    add_tga(jobs, "evilball", paint_energy_orb);
}

} // namespace assetgen
