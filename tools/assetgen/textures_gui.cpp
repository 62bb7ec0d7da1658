// The GUI skin: window background, corner ornament and button background.
#include "paint_noise.h"
#include "paint_shapes.h"
#include "textures.h"

namespace assetgen {

using namespace paint;

namespace {

// Window background, stretched over every window at alpha 200: deep indigo
// with a faint eight-pointed star lattice and a thin neon border. Dark enough
// for the green captions and bright buttons drawn on it.
Image paint_window() {
    constexpr uint32_t seed = 0x6b6b;
    constexpr float tile = 64;
    return render_pixels(256, 256, 2, [](float x, float y) {
        const float down = y / 256;
        Color c = mix(rgb(0.07f, 0.055f, 0.17f), rgb(0.02f, 0.02f, 0.07f), down);
        c = c * (0.9f + 0.1f * fbm2({x / 50, y / 50}, 4, seed));

        // The lattice: in every tile a star of two squares and a ring round it.
        const Vec2 q{std::fmod(x, tile) - tile / 2, std::fmod(y, tile) - tile / 2};
        const float square = sd_box(q, {0, 0}, {15, 15});
        const float turned = sd_box(rotate(q, kPi / 4), {0, 0}, {15, 15});
        const float star = std::fabs(unite(square, turned)) - 0.7f;
        const float ring = sd_ring(q, {0, 0}, 27, 0.6f);
        const float corner =
            sd_circle(Vec2{std::fabs(q.x), std::fabs(q.y)}, {tile / 2, tile / 2}, 3);
        const float pattern =
            std::max({fill(star, 1.2f), 0.6f * fill(ring, 1.2f), fill(corner, 1.2f)});
        c = paint_over(c, rgb(0.2f, 0.16f, 0.42f), 0.35f * pattern);

        // Vignette and the border: a cyan line inside a dark rim, a faint
        // magenta line further in.
        const float edge = std::min({x, y, 256 - x, 256 - y});
        c = c * (0.75f + 0.25f * smoothstep(0, 40, edge));
        c = paint_over(c, rgb(0.25f, 0.8f, 1.0f), std::exp(-std::pow((edge - 4) / 1.1f, 2.0f)));
        c = paint_over(c, rgb(0.8f, 0.25f, 0.7f),
                       0.5f * std::exp(-std::pow((edge - 9) / 0.8f, 2.0f)));
        c.a = 1;
        return c;
    });
}

// Corner ornament that turns over the windows' top corners: an eight-pointed
// gold star round a cyan ring and a magenta jewel, with a ring of beads.
Image paint_ornament() {
    return render(128, 128, 3, [](Vec2 p, float pixel) {
        const float r = length(p);
        const float star = sd_star(p, {0, 0}, 8, 0.88f, 0.55f);
        const float starLine = std::fabs(star + 0.04f) - 0.035f;
        const float inner = sd_star(p, {0, 0}, 8, 0.5f, 0.34f, kPi / 8);
        const float ring = sd_ring(p, {0, 0}, 0.3f, 0.03f);
        const float jewel = sd_circle(p, {0, 0}, 0.14f);
        float beads = 1e9f;
        for (int i = 0; i < 16; ++i) {
            const float a = i * kPi / 8 + kPi / 16;
            beads = std::min(beads, sd_circle(p, Vec2{std::cos(a), std::sin(a)} * 0.68f, 0.035f));
        }
        Color c = light(rgb(1.0f, 0.7f, 0.3f),
                        0.25f * std::exp(-std::max(star, 0.0f) / 0.06f) * glow(r, 0));
        c = add(c, light(rgb(0.45f, 0.3f, 0.1f), 0.5f * fill(star, pixel)));
        c = add(c, light(rgb(1.0f, 0.8f, 0.4f), fill(starLine, pixel)));
        c = add(c, light(rgb(0.9f, 0.55f, 0.2f), 0.6f * fill(std::fabs(inner) - 0.02f, pixel)));
        c = add(c, light(rgb(0.3f, 0.95f, 1.0f), fill(ring, pixel)));
        c = add(c, light(rgb(1.0f, 0.85f, 0.5f), fill(beads, pixel)));
        const float sparkle = std::exp(-length(p - Vec2{-0.05f, -0.05f}) / 0.03f);
        return add(c, light(rgb(1.0f, 0.25f, 0.75f), fill(jewel, pixel) * 0.9f + sparkle));
    });
}

// Button background, added onto the window: a rounded bar of cyan light,
// brightest where its black caption sits, with a glossy top band.
Image paint_button() {
    // The glow fades out before the picture's edge, so stretched buttons show no frame.
    return fade_edges(
        render_pixels(256, 64, 3,
                      [](float x, float y) {
                          const Vec2 p{x, y};
                          const float bar = sd_box(p, {128, 32}, {124, 28}, 18);
                          const float across = clamp01((y - 4) / 56);
                          Color base =
                              mix(rgb(0.55f, 0.95f, 1.0f), rgb(0.1f, 0.45f, 0.75f), across);
                          const float gloss = std::exp(-std::pow((y - 14) / 5.0f, 2.0f)) * 0.35f;
                          base = base + rgb(gloss, gloss, gloss);
                          const float rim = std::exp(-std::pow((bar + 2.5f) / 1.3f, 2.0f));
                          Color c = light(rgb(0.3f, 0.8f, 1.0f),
                                          0.35f * std::exp(-std::max(bar, 0.0f) / 3));
                          c = over(c, light(base, fill(bar, 1.0f)));
                          return add(c, light(rgb(0.85f, 1.0f, 1.0f), 0.6f * rim));
                      }),
        4);
}

} // namespace

void add_gui_jobs(PictureJobs& jobs) {
    add_jpeg(jobs, "g_bk", paint_window);
    add_tga(jobs, "g_dec", paint_ornament);
    add_tga(jobs, "g_but", paint_button);
    add_shopkeeper_job(jobs);
}

} // namespace assetgen
