// HUD and menu pictures: the crosshair (also the spinning mouse pointer), the
// "GO!" and "WELL DONE" banners, the title logo and the website emblem. All
// are drawn additively, so they are light on transparent black.
#include "paint_lettering.h"
#include "paint_noise.h"
#include "paint_shapes.h"
#include "textures.h"

namespace assetgen {

using namespace paint;

namespace {

const Color kCyan = rgb(0.3f, 0.95f, 1.0f);
const Color kMagenta = rgb(1.0f, 0.25f, 0.8f);
const Color kGold = rgb(1.0f, 0.78f, 0.4f);

// Glow around a shape, from its signed distance (in the shader's units).
float glow_around(float distance, float reach) {
    return std::exp(-std::max(distance, 0.0f) / reach);
}

// Four arcs round a gap-ringed centre, ticks on the axes and a warm dot: it
// reads as a sight at rest and visibly turns as the mouse pointer.
Image paint_crosshair() {
    return render(64, 64, 4, [](Vec2 p, float pixel) {
        float arcs = 1e9f;
        for (int i = 0; i < 4; ++i) {
            const float mid = kPi / 4 + i * kPi / 2;
            arcs = std::min(arcs, sd_arc(p, {0, 0}, 0.6f, mid - 0.5f, mid + 0.5f, 0.05f));
        }
        const float ticks = std::min({sd_segment(p, {0.42f, 0}, {0.9f, 0}, 0.045f),
                                      sd_segment(p, {-0.42f, 0}, {-0.9f, 0}, 0.045f),
                                      sd_segment(p, {0, 0.42f}, {0, 0.9f}, 0.045f),
                                      sd_segment(p, {0, -0.42f}, {0, -0.9f}, 0.045f)});
        const float dot = sd_circle(p, {0, 0}, 0.08f);
        Color c =
            light(kCyan, 0.35f * glow_around(std::min(arcs, ticks), 0.08f) * glow(length(p), 0));
        c = add(c, light(kCyan, fill(arcs, pixel)));
        c = add(c, light(rgb(0.85f, 1.0f, 1.0f), fill(ticks, pixel)));
        c = add(c, light(rgb(1.0f, 0.7f, 0.3f), fill(dot, pixel) + 0.4f * glow_around(dot, 0.05f)));
        return c;
    });
}

// A banner line: bold slanted white letters with a soft halo and speed lines
// running in from both sides. The game tints it green or red.
Image paint_banner(const std::u32string& text) {
    constexpr int width = 512, height = 128;
    Lettering l;
    if (!letter("DejaVu Sans", "Bold", text, 96, 4, 7, l)) return {};
    const float scale = std::min(1.0f, 430.0f / float(l.mask.width));
    const float textHalf = float(l.mask.width) * scale * 0.5f - 20;
    Image banner = render_pixels(width, height, 2, [&](float x, float y) {
        const float cx = width * 0.5f, cy = height * 0.5f + 4;
        const float body = letter_at(l, l.mask, x, y, cx, cy, scale, 0.18f);
        const float halo = letter_at(l, l.halo, x, y, cx, cy, scale, 0.18f);
        // Brighter at the top of the letters, so the tint still shows shape.
        const float shade = mix(1.0f, 0.72f, clamp01((y - 20) / 90));
        Color c = light(rgb(1, 1, 1), 0.5f * halo);
        c = over(c, light(rgb(shade, shade, shade), body));
        const float side = std::fabs(x - cx) - textHalf;
        if (side > 0) {
            float lines = 0;
            for (int i = -1; i <= 1; ++i) {
                const float lineY = cy + i * 22.0f - 6;
                const float reach = 180 - std::abs(i) * 50;
                lines +=
                    std::exp(-std::pow((y - lineY) / 1.6f, 2.0f)) * (1 - clamp01(side / reach));
            }
            c = add(c, light(rgb(0.9f, 0.9f, 0.9f), lines * smoothstep(0, 12, side) * 0.8f));
        }
        return c;
    });
    return fade_edges(std::move(banner), 24);
}

// The title "Moonrise Trail": serif capitals in moonlit gold over a rising
// crescent, a neon horizon line and the second word in wide-spaced cyan.
// Painted at the 2.56 : 1 shape the menu shows it in.
Image paint_title() {
    constexpr int width = 640, height = 250;
    Lettering moonrise, trail;
    if (!letter("DejaVu Serif", "Bold", U"MOONRISE", 92, 6, 5, moonrise) ||
        !letter("DejaVu Sans", "Bold", U"TRAIL", 44, 26, 6, trail))
        return {};
    const Image magentaHalo = blur(moonrise.mask, 16);
    const float fit = std::min(1.0f, 560.0f / float(moonrise.mask.width));
    const Image shown = render_pixels(width, height, 2, [&](float x, float y) {
        const Vec2 p{x, y};
        // The crescent rising behind the first word.
        const Vec2 moonCentre{320, 92};
        const float moon =
            subtract(sd_circle(p, moonCentre, 72), sd_circle(p, moonCentre + Vec2{24, -14}, 64));
        Color c = light(rgb(0.55f, 0.65f, 1.0f), 0.3f * glow_around(moon, 30));
        c = add(c, light(rgb(0.85f, 0.9f, 1.0f), fill(moon, 1.5f) * 0.85f));

        // Neon horizon between the words, magenta fading into cyan.
        const float along = clamp01((x - 90) / 460);
        const float lineFade = std::sin(along * kPi);
        const float line = std::exp(-std::pow((y - 160) / 1.8f, 2.0f)) * lineFade;
        c = add(c, light(mix(kMagenta, kCyan, along),
                         line + 0.3f * std::exp(-std::fabs(y - 160) / 6) * lineFade));

        const float word = letter_at(moonrise, moonrise.mask, x, y, 320, 110, fit);
        const float edge = letter_at(moonrise, moonrise.halo, x, y, 320, 110, fit);
        const float wide = letter_at(moonrise, magentaHalo, x, y, 320, 110, fit);
        c = add(c, light(kMagenta, 0.35f * wide));
        c = add(c, light(kCyan, 0.5f * edge * (1 - word)));
        const float gilt = clamp01((y - 70) / 80);
        c = over(c, light(mix(rgb(1.0f, 0.97f, 0.9f), kGold, gilt), word));

        const float second = letter_at(trail, trail.mask, x, y, 322, 204);
        const float secondHalo = letter_at(trail, trail.halo, x, y, 322, 204);
        c = add(c, light(kCyan, 0.55f * secondHalo));
        return over(c, light(rgb(0.75f, 0.97f, 1.0f), second));
    });
    return fade_edges(resize(shown, 512, 256), 8);
}

// Signed distance of a genie's oil lamp facing right, about 100 x 60 pixels.
float sd_oil_lamp(Vec2 p) {
    float d = sd_ellipse(p, {70, 82}, {36, 15});
    d = unite(d, sd_ellipse(p, {70, 66}, {15, 8}));
    d = unite(d, sd_circle(p, {70, 56}, 4.5f));
    d = unite(d, sd_box(p, {70, 100}, {13, 4}, 2));
    d = unite(d, sd_segment(p, {66, 96}, {74, 96}, 3));
    // The spout narrows from the body to its tip.
    for (int i = 0; i < 6; ++i) {
        const float t0 = i / 6.0f, t1 = (i + 1) / 6.0f;
        const Vec2 a{98 + 32 * t0, 80 - 18 * t0 * t0 - 4 * t0},
            b{98 + 32 * t1, 80 - 18 * t1 * t1 - 4 * t1};
        d = unite(d, sd_segment(p, a, b, 7.5f - 5.0f * t1));
    }
    return unite(d, sd_arc(p, {36, 80}, 11, kPi / 2, 3 * kPi / 2, 3));
}

// The website emblem: the lamp, a curl of smoke turning into a crescent,
// and the game's name.
Image paint_emblem() {
    constexpr int width = 430, height = 128;
    Lettering name, tagline;
    if (!letter("DejaVu Sans", "Bold", U"MOONRISE TRAIL", 30, 2, 3, name) ||
        !letter("DejaVu Sans", "Book", U"ON THE WEB", 17, 9, 3, tagline))
        return {};
    const float fit = std::min(1.0f, 265.0f / float(name.mask.width));
    const Image shown = render_pixels(width, height, 3, [&](float x, float y) {
        const Vec2 p{x, y};
        const float lamp = sd_oil_lamp(p);
        Color c = light(kGold, 0.4f * glow_around(lamp, 7));
        const float rim = std::fabs(lamp + 2.0f) - 1.2f;
        c = add(c, light(kGold * 0.75f, fill(lamp, 1.2f)));
        c = add(c, light(rgb(1.0f, 0.95f, 0.8f), 0.8f * fill(rim, 1.2f)));

        // Smoke from the spout, curling up into a small crescent.
        float smoke = 1e9f;
        Vec2 prev{130, 58};
        for (int i = 1; i <= 16; ++i) {
            const float t = i / 16.0f;
            const Vec2 next{130 + 16 * std::sin(t * 5.0f) - 8 * t, 58 - 46 * t};
            smoke = std::min(smoke, sd_segment(p, prev, next, 2.6f - 1.6f * t));
            prev = next;
        }
        const float crescent = subtract(sd_circle(p, {118, 14}, 11), sd_circle(p, {123, 10}, 9.5f));
        c = add(c, light(kCyan, 0.8f * fill(smoke, 1.5f) + 0.3f * glow_around(smoke, 5)));
        c = add(c, light(rgb(0.85f, 0.92f, 1.0f),
                         fill(crescent, 1.2f) + 0.35f * glow_around(crescent, 6)));

        const float word = letter_at(name, name.mask, x, y, 292, 52, fit);
        c = add(c, light(kMagenta, 0.4f * letter_at(name, name.halo, x, y, 292, 52, fit)));
        c = over(c, light(mix(rgb(1, 0.97f, 0.9f), kGold, clamp01((y - 40) / 25)), word));
        const float small = letter_at(tagline, tagline.mask, x, y, 292, 88, fit);
        return over(c, light(kCyan, small));
    });
    return fade_edges(resize(shown, 256, 64), 4);
}

} // namespace

void add_banner_jobs(PictureJobs& jobs) {
    add_tga(jobs, "cross", paint_crosshair);
    add_tga(jobs, "go", [] { return paint_banner(U"GO!"); });
    add_tga(jobs, "well", [] { return paint_banner(U"WELL DONE"); });
    add_tga(jobs, "menu", paint_title);
    add_tga(jobs, "logo2", paint_emblem);
}

} // namespace assetgen
