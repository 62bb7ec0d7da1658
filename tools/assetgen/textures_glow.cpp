// Glow sprites. The game tints most of them (lamps green, red, orange or white;
// light pools, sky glows), so they are painted as white light with soft
// falloff reaching nothing at the border; only "uni" carries its own colours.
#include "paint_noise.h"
#include "textures.h"

namespace assetgen {

using namespace paint;

namespace {

Color white(float strength) {
    return light(rgb(1, 1, 1), clamp01(strength));
}

// Round spark and smoke puff: additive particles, dark smoke and screen glows.
Image paint_light() {
    return render(128, 128, 2, [](Vec2 p, float) {
        const float r = length(p);
        return white(glow(r, 5) * 0.9f + 0.1f * std::exp(-r * r / 0.01f));
    });
}

// Lamp: a hot core, a wide halo and the horizontal streak of a neon lens.
Image paint_lamp() {
    return render(256, 256, 2, [](Vec2 p, float) {
        const float r = length(p);
        const float core = std::exp(-r * r / 0.004f);
        const float halo = 0.8f * glow(r, 10);
        const float ring = 0.05f * std::exp(-std::pow((r - 0.5f) / 0.05f, 2.0f)) * glow(r, 0);
        const float streak =
            0.25f * std::exp(-std::fabs(p.y) / 0.012f) * glow(std::fabs(p.x), 3) * glow(r, 0);
        return white(core + halo + ring + streak);
    });
}

// A far sun: corona and eight long rays (the sky tints it deep blue and teal).
Image paint_sun() {
    return render(256, 256, 2, [](Vec2 p, float) {
        const float r = length(p), angle = std::atan2(p.y, p.x);
        const float core = std::exp(-r * r / 0.01f);
        const float corona = 0.6f * glow(r, 12);
        const float rays = std::pow(std::fabs(std::cos(angle * 4)), 80.0f) * 0.3f +
                           std::pow(std::fabs(std::cos(angle * 4 + kPi / 4)), 120.0f) * 0.15f;
        return white(core + corona + rays * glow(r, 6));
    });
}

// The universe beyond: a tilted spiral galaxy with a golden bulge, blue arms,
// pink star-forming knots and dark dust lanes.
Image paint_galaxy() {
    constexpr uint32_t seed = 0x9a1a;
    return render(256, 256, 2, [](Vec2 p, float) {
        const Vec2 q = rotate(p * 1.2f, -0.45f);
        const Vec2 disc{q.x, q.y / 0.5f}; // seen at a slant
        const float r = length(disc), angle = std::atan2(disc.y, disc.x);
        if (r >= 1) return Color{};
        const float spiral = angle - 2.6f * std::log(r + 0.02f);
        const float arms = std::pow(0.5f + 0.5f * std::cos(2 * spiral), 3.0f);
        const float mottled = 0.6f + 0.4f * fbm2(disc * 6.0f, 4, seed);
        const float fade = glow(r, 4);
        const float dust = smoothstep(0.1f, 0.5f, fbm2(disc * 9.0f + Vec2{3, 1}, 4, seed + 1)) *
                           std::pow(0.5f + 0.5f * std::cos(2 * spiral + 0.6f), 2.0f);
        const float knots = smoothstep(0.55f, 0.8f, fbm2(disc * 22.0f, 3, seed + 2)) * arms;
        const float bulge = std::exp(-r * r / 0.012f) + 0.35f * std::exp(-r * r / 0.06f);
        Color c = light(rgb(0.45f, 0.55f, 1.0f), arms * mottled * fade * 0.75f);
        c = add(c, light(rgb(1.0f, 0.4f, 0.85f), knots * fade * 0.8f));
        c = c * (1 - 0.7f * dust * smoothstep(0.05f, 0.3f, r));
        c = add(c, light(rgb(1.0f, 0.85f, 0.6f), bulge));
        c = add(c, light(rgb(0.6f, 0.5f, 1.0f), 0.12f * glow(r, 2)));
        return c;
    });
}

// Light shaft under a ceiling lamp, painted as seen: narrow at the lamp on
// top, widening and fading towards the floor. Every edge fades out, as the
// quad is seen from any side.
Image paint_shaft() {
    constexpr uint32_t seed = 0xf1a5;
    Image shaft = render(256, 128, 2, [](Vec2 p, float) {
        const float down = (p.y + 0.5f); // 0 at the lamp, 1 at the floor
        const float halfWidth = 0.07f + 0.8f * down;
        const float across = std::fabs(p.x) / halfWidth;
        const float cone = 1 - smoothstep(0.55f, 1.0f, across);
        const float motes = 0.85f + 0.15f * noise2({p.x / halfWidth * 6, down * 3}, seed);
        const float strength = (1 - 0.75f * down) * smoothstep(0.0f, 0.06f, down) *
                               (1 - smoothstep(0.85f, 1.0f, down));
        return white(cone * strength * motes * (1 - smoothstep(0.9f, 1.0f, std::fabs(p.x))));
    });
    return fade_edges(std::move(shaft), 6);
}

// Lens flare: four long spikes, four short ones and a tight core.
Image paint_flare() {
    return render(128, 128, 2, [](Vec2 p, float) {
        const float r = length(p);
        const float along = std::exp(-std::fabs(p.y) / 0.015f) * glow(std::fabs(p.x), 1) +
                            std::exp(-std::fabs(p.x) / 0.015f) * glow(std::fabs(p.y), 1);
        const Vec2 d = rotate(p, kPi / 4);
        const float diagonal = (std::exp(-std::fabs(d.y) / 0.01f) * glow(std::fabs(d.x) * 2, 1) +
                                std::exp(-std::fabs(d.x) / 0.01f) * glow(std::fabs(d.y) * 2, 1));
        return white(std::exp(-r * r / 0.006f) + 0.3f * glow(r, 10) + 0.7f * along +
                     0.35f * diagonal);
    });
}

// Blob shadow and light pool: a soft disc (the game tints it black or with
// the lamp's colour).
Image paint_shadow() {
    return render(128, 128, 2, [](Vec2 p, float) {
        const float r = length(p);
        return light(rgb(1, 1, 1), std::pow(1 - smoothstep(0.15f, 0.98f, r), 1.3f));
    });
}

// Swirling cloud wisps that wrap round seamlessly, for the shield bubble. The
// bubble's blend mode adds the texture's colour and ignores its alpha, so the
// picture is opaque and its darkness is what lets the scene show through.
Image paint_clouds() {
    constexpr uint32_t seed = 0xc10d;
    constexpr int period = 4;
    return render_pixels(256, 256, 1, [](float x, float y) {
        const Vec2 p{x / 64.0f, y / 64.0f}; // four noise cells across
        const Vec2 warp{fbm2_tiled(p, period, 4, seed),
                        fbm2_tiled(p + Vec2{1.7f, 9.2f}, period, 4, seed)};
        const Vec2 swirled = p + Vec2{warp.y, -warp.x} * 1.2f;
        // Bright filaments along the ridges over a faint body, with dark gaps
        // between, so the bubble swirls rather than glows evenly.
        const float n = fbm2_tiled(swirled, period, 5, seed + 1);
        const float filaments = std::pow(1 - std::fabs(n), 7.0f);
        const float body = smoothstep(0.0f, 0.6f, 0.5f + 0.5f * n);
        const float v = clamp01(0.8f * filaments + 0.3f * body);
        Color c = mix(rgb(0.6f, 0.85f, 1.0f), rgb(1, 1, 1), filaments) * v;
        c.a = 1;
        return c;
    });
}

} // namespace

void add_glow_jobs(PictureJobs& jobs) {
    add_tga(jobs, "light", paint_light);
    add_tga(jobs, "lamp", paint_lamp);
    add_tga(jobs, "sun", paint_sun);
    add_tga(jobs, "uni", paint_galaxy);
    add_tga(jobs, "flash", paint_shaft);
    add_tga(jobs, "flash2", paint_flare);
    add_tga(jobs, "shadow", paint_shadow);
    add_jpeg(jobs, "clouds", paint_clouds);
}

} // namespace assetgen
