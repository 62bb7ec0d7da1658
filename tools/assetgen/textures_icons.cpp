// Icons of the pickups, shown in the HUD and the shop and used as the pickup
// models' skins: the six guns' ammunition, shield, boost, slow time, money
// and the teleport. Neon glyphs on black (they are drawn additively), each
// on a faint ring in its own colour so the set reads as one family.
#include "paint_shapes.h"
#include "textures.h"

namespace assetgen {

using namespace paint;

namespace {

constexpr int kIconSize = 64;

// Solid shape in `colour` with a glow round it.
Color neon(Color dst, Color colour, float d, float pixel, float strength = 1) {
    dst = add(dst, light(colour, 0.35f * strength * std::exp(-std::max(d, 0.0f) / 0.07f)));
    return over(dst, light(colour, strength * fill(d, pixel)));
}

Color badge(Vec2 p, float pixel, Color colour) {
    const float r = length(p);
    Color c = light(colour, 0.12f * glow(r, 2));
    return add(c, light(colour, 0.45f * fill(std::fabs(r - 0.86f) - 0.025f, pixel)));
}

Image icon(Color colour, std::function<Color(Color, Vec2, float)> glyph) {
    return render(kIconSize, kIconSize, 4, [colour, glyph](Vec2 p, float pixel) {
        // Glows fade out before the edge: the icon is drawn as a square quad.
        const float edge = 1 - smoothstep(0.9f, 1.0f, std::max(std::fabs(p.x), std::fabs(p.y)));
        return glyph(badge(p, pixel, colour), p, pixel) * edge;
    });
}

float sd_bolt(Vec2 p, Vec2 centre, float size) {
    const Vec2 q = (p - centre) * (1 / size);
    return size * sd_polygon(q, {{0.1f, -1},
                                 {-0.45f, 0.1f},
                                 {-0.02f, 0.1f},
                                 {-0.2f, 1},
                                 {0.45f, -0.15f},
                                 {0.02f, -0.15f}});
}

// Blaster: an energy cell lying on its side, three charge bars lit.
Image paint_blaster_ammo() {
    const Color amber = rgb(1.0f, 0.65f, 0.15f);
    return icon(amber, [amber](Color c, Vec2 p, float px) {
        const float cell = std::fabs(sd_box(p, {-0.06f, 0}, {0.5f, 0.3f}, 0.1f)) - 0.05f;
        const float cap = sd_box(p, {0.54f, 0}, {0.06f, 0.13f}, 0.03f);
        c = neon(c, amber, std::min(cell, cap), px);
        for (int i = 0; i < 3; ++i)
            c = neon(c, rgb(1.0f, 0.92f, 0.55f),
                     sd_box(p, {-0.34f + i * 0.27f, 0}, {0.09f, 0.17f}, 0.03f), px);
        return c;
    });
}

// Impulse Gun: three pulses racing out of a magazine.
Image paint_impulse_ammo() {
    const Color cyan = rgb(0.3f, 0.95f, 1.0f);
    return icon(cyan, [cyan](Color c, Vec2 p, float px) {
        for (int i = 0; i < 3; ++i) {
            const float x = -0.42f + i * 0.3f;
            const float chevron = std::min(sd_segment(p, {x, -0.4f}, {x + 0.25f, 0}, 0.07f),
                                           sd_segment(p, {x + 0.25f, 0}, {x, 0.4f}, 0.07f));
            c = neon(c, i == 2 ? rgb(0.85f, 1, 1) : cyan, chevron, px, 0.6f + 0.2f * i);
        }
        return c;
    });
}

// Pump Gun: three red shells lying in a stack, brass bases to the left.
Image paint_pump_ammo() {
    const Color red = rgb(1.0f, 0.25f, 0.2f);
    return icon(red, [red](Color c, Vec2 p, float px) {
        for (int i = -1; i <= 1; ++i) {
            const float y = i * 0.3f, left = -0.5f + std::abs(i) * 0.1f;
            const float shell = sd_box(p, {left + 0.52f, y}, {0.38f, 0.11f}, 0.06f);
            const float base = sd_box(p, {left + 0.08f, y}, {0.08f, 0.13f}, 0.02f);
            c = neon(c, red, shell, px);
            c = neon(c, rgb(1.0f, 0.8f, 0.35f), base, px);
            const float shine = sd_segment(p, {left + 0.25f, y}, {left + 0.78f, y}, 0.015f);
            c = add(c, light(rgb(1, 0.7f, 0.6f), 0.6f * fill(shine, px)));
        }
        return c;
    });
}

// Rocket launcher: a rocket flying right on its flame.
Image paint_rocket_ammo() {
    const Color orange = rgb(1.0f, 0.5f, 0.15f);
    return icon(orange, [](Color c, Vec2 p, float px) {
        c = neon(c, rgb(1.0f, 0.75f, 0.25f), sd_ellipse(p, {-0.58f, 0}, {0.25f, 0.1f}), px, 0.8f);
        const float hull = unite(sd_box(p, {-0.05f, 0}, {0.38f, 0.13f}, 0.05f),
                                 sd_ellipse(p, {0.36f, 0}, {0.25f, 0.13f}));
        const float fins =
            unite(sd_polygon(p, {{-0.15f, -0.13f}, {-0.45f, -0.32f}, {-0.4f, -0.13f}}),
                  sd_polygon(p, {{-0.15f, 0.13f}, {-0.45f, 0.32f}, {-0.4f, 0.13f}}));
        c = neon(c, rgb(0.95f, 0.95f, 1.0f), hull, px);
        c = neon(c, rgb(1.0f, 0.2f, 0.25f), fins, px);
        return over(c, light(rgb(0.3f, 0.9f, 1.0f), fill(sd_circle(p, {0.18f, 0}, 0.055f), px)));
    });
}

// Flamer: a fuel bottle on its side jetting a flame to the right.
Image paint_flamer_ammo() {
    const Color red = rgb(1.0f, 0.35f, 0.1f);
    return icon(red, [red](Color c, Vec2 p, float px) {
        const float bottle = std::fabs(sd_box(p, {-0.2f, 0}, {0.38f, 0.24f}, 0.2f)) - 0.045f;
        const float nozzle = sd_box(p, {0.27f, 0}, {0.1f, 0.07f}, 0.02f);
        c = neon(c, red, unite(bottle, nozzle), px);
        c = neon(c, rgb(1.0f, 0.6f, 0.2f), sd_box(p, {-0.2f, 0}, {0.2f, 0.05f}, 0.02f), px, 0.7f);
        const float jet =
            unite_smooth(sd_circle(p, {0.42f, 0}, 0.07f),
                         sd_polygon(p, {{0.42f, -0.07f}, {0.72f, 0}, {0.42f, 0.07f}}), 0.03f);
        c = neon(c, rgb(1.0f, 0.7f, 0.2f), jet - 0.02f, px);
        return over(
            c, light(rgb(1, 0.95f, 0.7f), fill(sd_ellipse(p, {0.47f, 0}, {0.09f, 0.035f}), px)));
    });
}

// Plasma Gun: a plasma cell, an orb inside orbiting sparks.
Image paint_plasma_ammo() {
    const Color violet = rgb(0.85f, 0.35f, 1.0f);
    return icon(violet, [violet](Color c, Vec2 p, float px) {
        const float orbit = std::fabs(sd_ellipse(rotate(p, 0.5f), {0, 0}, {0.62f, 0.24f})) - 0.03f;
        const float orbit2 =
            std::fabs(sd_ellipse(rotate(p, -0.5f), {0, 0}, {0.62f, 0.24f})) - 0.03f;
        c = neon(c, violet, std::min(orbit, orbit2), px, 0.8f);
        const float r = length(p);
        c = add(c, light(rgb(1.0f, 0.6f, 1.0f), std::exp(-r * r / 0.05f)));
        c = neon(c, rgb(1, 0.9f, 1), sd_circle(p, {0, 0}, 0.16f), px);
        c = neon(c, rgb(0.4f, 0.95f, 1), sd_circle(p, {0.54f, -0.29f}, 0.05f), px);
        return neon(c, rgb(0.4f, 0.95f, 1), sd_circle(p, {-0.54f, -0.29f}, 0.05f), px);
    });
}

// Shield: a round buckler with a hexagon boss and a crescent.
Image paint_shield() {
    const Color green = rgb(0.3f, 1.0f, 0.6f);
    return icon(green, [green](Color c, Vec2 p, float px) {
        const float buckler = sd_circle(p, {0, 0}, 0.6f);
        c = add(c, light(green, 0.2f * fill(buckler, px)));
        c = neon(c, green, std::fabs(buckler) - 0.05f, px);
        std::vector<Vec2> hexagon;
        for (int i = 0; i < 6; ++i)
            hexagon.push_back(Vec2{std::cos(i * kPi / 3), std::sin(i * kPi / 3)} * 0.36f);
        c = neon(c, green * 0.85f, std::fabs(sd_polygon(p, hexagon)) - 0.03f, px, 0.8f);
        const float crest =
            subtract(sd_circle(p, {-0.03f, 0}, 0.2f), sd_circle(p, {0.06f, 0}, 0.17f));
        return neon(c, rgb(0.8f, 1.0f, 0.9f), crest, px);
    });
}

// Boost: a lightning bolt trailing speed lines.
Image paint_boost() {
    const Color yellow = rgb(1.0f, 0.85f, 0.2f);
    return icon(yellow, [yellow](Color c, Vec2 p, float px) {
        for (int i = -1; i <= 1; ++i) {
            const float y = i * 0.22f;
            c = neon(c, yellow * 0.8f,
                     sd_segment(p, {-0.62f + std::abs(i) * 0.1f, y}, {-0.3f, y}, 0.035f), px, 0.7f);
        }
        return neon(c, rgb(1, 0.97f, 0.7f), sd_bolt(p, {0.1f, 0}, 0.55f), px);
    });
}

// Slow Time: an hourglass with its sand half run through.
Image paint_slow_time() {
    const Color pink = rgb(1.0f, 0.35f, 0.65f);
    return icon(pink, [pink](Color c, Vec2 p, float px) {
        const float glass = std::fabs(sd_polygon(p, {{-0.34f, -0.55f},
                                                     {0.34f, -0.55f},
                                                     {0.05f, 0},
                                                     {0.34f, 0.55f},
                                                     {-0.34f, 0.55f},
                                                     {-0.05f, 0}})) -
                            0.035f;
        const float frames = std::min(sd_box(p, {0, -0.6f}, {0.44f, 0.05f}, 0.02f),
                                      sd_box(p, {0, 0.6f}, {0.44f, 0.05f}, 0.02f));
        c = neon(c, pink, unite(glass, frames), px);
        const float topSand = sd_polygon(p, {{-0.2f, -0.3f}, {0.2f, -0.3f}, {0, -0.05f}});
        const float pile = sd_polygon(p, {{-0.28f, 0.5f}, {0.28f, 0.5f}, {0, 0.25f}});
        const float stream = sd_segment(p, {0, -0.05f}, {0, 0.3f}, 0.015f);
        return neon(c, rgb(1.0f, 0.85f, 0.5f), std::min({topSand, pile, stream}), px, 0.9f);
    });
}

// Money: a gold coin stamped with a crescent and a star.
Image paint_money() {
    const Color gold = rgb(1.0f, 0.8f, 0.25f);
    return icon(gold, [gold](Color c, Vec2 p, float px) {
        const float coin = sd_circle(p, {0, 0}, 0.58f);
        c = add(c, light(gold, 0.3f * fill(coin, px)));
        c = neon(c, gold, std::fabs(coin) - 0.05f, px);
        c = neon(c, gold * 0.8f, std::fabs(sd_circle(p, {0, 0}, 0.45f)) - 0.015f, px, 0.7f);
        const float crescent =
            subtract(sd_circle(p, {-0.06f, 0}, 0.3f), sd_circle(p, {0.06f, -0.05f}, 0.26f));
        c = neon(c, rgb(1, 0.95f, 0.75f), crescent, px);
        return neon(c, rgb(1, 0.95f, 0.75f), sd_star(p, {0.16f, -0.04f}, 5, 0.11f, 0.045f), px);
    });
}

// Teleport: a vortex of rings narrowing into a bright eye.
Image paint_teleport() {
    const Color cyan = rgb(0.35f, 0.95f, 1.0f);
    return icon(cyan, [cyan](Color c, Vec2 p, float px) {
        for (int i = 0; i < 4; ++i) {
            const float s = 1.0f - 0.22f * i;
            const float ring = std::fabs(sd_ellipse(p, {0, 0}, {0.68f * s, 0.3f * s})) - 0.03f;
            c = neon(c, mix(cyan, rgb(0.85f, 0.5f, 1.0f), i / 3.0f), ring, px, 0.55f + 0.15f * i);
        }
        return add(c, light(rgb(0.9f, 1, 1), std::exp(-(p.x * p.x + 4 * p.y * p.y) / 0.02f)));
    });
}

} // namespace

void add_icon_jobs(PictureJobs& jobs) {
    add_tga(jobs, "pow_0", paint_blaster_ammo);
    add_tga(jobs, "pow_1", paint_impulse_ammo);
    add_tga(jobs, "pow_2", paint_pump_ammo);
    add_tga(jobs, "pow_3", paint_rocket_ammo);
    add_tga(jobs, "pow_4", paint_flamer_ammo);
    add_tga(jobs, "pow_5", paint_plasma_ammo);
    add_tga(jobs, "shd", paint_shield);
    add_tga(jobs, "spd", paint_boost);
    add_tga(jobs, "slm", paint_slow_time);
    add_tga(jobs, "mon", paint_money);
    add_tga(jobs, "a_tel", paint_teleport);
}

} // namespace assetgen
