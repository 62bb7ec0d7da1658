// The shopkeeper: a friendly brass merchant robot in a genie's turban, smiling
// from its face screen and holding out a coin. Shown large in the shop,
// added onto the window, so its background is black.
#include "paint_noise.h"
#include "paint_shapes.h"
#include "textures.h"

namespace assetgen {

using namespace paint;

namespace {

using Shape = float (*)(Vec2);

const Color kBrass = rgb(0.85f, 0.62f, 0.32f);
const Color kCyan = rgb(0.3f, 0.95f, 1.0f);
const Vec3 kLight = normalize({-0.5f, -0.6f, 0.65f}); // from the upper left (y runs down)

// Lighting of a shape as if it were a cushion `depth` pixels thick: its
// outline curves away, its middle faces the viewer.
struct Lit {
    float cover, diffuse, rimRight;
};
Lit cushion(Shape shape, Vec2 p, float depth) {
    const float d = shape(p);
    auto height = [&](Vec2 q) { return depth * std::sqrt(clamp01(-shape(q) / depth)); };
    const float gx = (height(p + Vec2{1, 0}) - height(p - Vec2{1, 0})) * 0.5f;
    const float gy = (height(p + Vec2{0, 1}) - height(p - Vec2{0, 1})) * 0.5f;
    const Vec3 n = normalize({-gx, -gy, 1});
    return {fill(d, 1.0f), std::max(0.0f, dot(n, kLight)), std::max(0.0f, n.x)};
}

Color metal(Color base, const Lit& lit) {
    const float spec = std::pow(lit.diffuse, 24.0f) * 0.6f;
    Color c = base * (0.3f + 0.75f * lit.diffuse) + rgb(spec, spec, spec * 0.9f);
    c = c + kCyan * (0.45f * std::pow(lit.rimRight, 3.0f));
    c.a = 1;
    return c;
}

float body(Vec2 p) {
    return sd_polygon(p, {{26, 262}, {56, 198}, {200, 198}, {230, 262}}) - 6;
}
float vest(Vec2 p) {
    return sd_polygon(p, {{92, 200}, {164, 200}, {146, 262}, {110, 262}});
}
float neck(Vec2 p) {
    return sd_box(p, {128, 186}, {20, 14}, 4);
}
float head(Vec2 p) {
    return sd_box(p, {128, 130}, {60, 46}, 26);
}
float ears(Vec2 p) {
    return std::min(sd_circle(p, {66, 132}, 13), sd_circle(p, {190, 132}, 13));
}
float screen(Vec2 p) {
    return sd_box(p, {128, 136}, {44, 30}, 15);
}
float turban(Vec2 p) {
    return unite_smooth(sd_ellipse(p, {128, 80}, {72, 33}), sd_ellipse(p, {128, 54}, {40, 24}), 8);
}
float hand(Vec2 p) {
    return sd_circle(p, {204, 222}, 17);
}
float coin(Vec2 p) {
    return sd_circle(p, {204, 200}, 15);
}

Image paint_shopkeeper() {
    constexpr uint32_t seed = 0x5b07;
    // The bust fades out at the bottom like a picture in a locket.
    return fade_edges(
        render_pixels(
            256, 256, 3,
            [](float x, float y) {
                const Vec2 p{x, y};
                const float fromCentre = length(p - Vec2{128, 128}) / 128;
                Color c = light(rgb(0.35f, 0.15f, 0.6f), 0.4f * glow(fromCentre, 3));

                // Body with a magenta vest trimmed in gold.
                const Lit torso = cushion(body, p, 30);
                c = over(c, metal(kBrass * 0.8f, torso) * torso.cover);
                const float inVest = fill(vest(p), 1.0f) * torso.cover;
                c = over(c, metal(rgb(0.6f, 0.1f, 0.45f), torso) * inVest);
                c = add(c, light(rgb(1.0f, 0.8f, 0.4f),
                                 fill(std::fabs(vest(p)) - 1.5f, 1.0f) * torso.cover));

                const Lit throat = cushion(neck, p, 10);
                const float rings = 0.8f + 0.2f * std::cos(y * 1.4f);
                c = over(c, metal(rgb(0.5f, 0.4f, 0.3f) * rings, throat) * throat.cover);

                const Lit side = cushion(ears, p, 8);
                c = over(c, metal(kBrass, side) * side.cover);
                const float earRing =
                    std::min(sd_ring(p, {66, 132}, 6, 1.5f), sd_ring(p, {190, 132}, 6, 1.5f));
                c = add(c, light(kCyan, fill(earRing, 1.0f)));

                const Lit face = cushion(head, p, 28);
                c = over(c, metal(kBrass, face) * face.cover);

                // The face screen: dark glass with faint scan lines, smiling eyes,
                // a smile and rosy cheeks, all in light.
                const float glass = fill(screen(p), 1.0f);
                const float scan = 0.85f + 0.15f * std::sin(y * 2.2f);
                c = over(c, Color{0.03f, 0.07f, 0.12f, 1} * (glass * scan));
                const float eyes =
                    std::min(sd_arc(p, {107, 136}, 10, kPi + 0.35f, 2 * kPi - 0.35f, 3.2f),
                             sd_arc(p, {149, 136}, 10, kPi + 0.35f, 2 * kPi - 0.35f, 3.2f));
                const float smile = sd_arc(p, {128, 140}, 17, 0.45f, kPi - 0.45f, 2.6f);
                const float features = std::min(eyes, smile);
                c = add(c, light(kCyan, glass * (fill(features, 1.0f) +
                                                 0.5f * std::exp(-std::max(features, 0.0f) / 4))));
                const float cheeks = std::exp(-length(p - Vec2{97, 152}) / 6) +
                                     std::exp(-length(p - Vec2{159, 152}) / 6);
                c = add(c, light(rgb(1.0f, 0.3f, 0.6f), glass * 0.5f * cheeks));
                c = add(c, light(rgb(1, 1, 1), 0.25f * glass *
                                                   fill(std::fabs(screen(p) + 3) - 0.8f, 1.0f) *
                                                   clamp01((150 - y) / 40)));

                // Turban of violet silk wound in folds, a gold-set gem and a plume.
                const Lit wrap = cushion(turban, p, 26);
                const float folds = 0.75f + 0.25f * std::sin((y - 80) / 4.5f + x / 26 +
                                                             0.6f * noise2({x / 30, y / 30}, seed));
                Color silk = metal(rgb(0.3f, 0.22f, 0.85f) * folds, wrap);
                c = over(c, silk * wrap.cover);
                float plume = 1e9f;
                Vec2 prev{128, 72};
                for (int i = 1; i <= 12; ++i) {
                    const float t = i / 12.0f;
                    const Vec2 next{128 + 34 * t - 6 * t * t, 72 - 56 * t + 14 * t * t * t};
                    plume = std::min(plume, sd_segment(p, prev, next, 6.5f * (1 - t) + 1.0f));
                    prev = next;
                }
                c = over(c, light(rgb(1.0f, 0.35f, 0.7f), fill(plume, 1.0f)));
                c = add(c, light(rgb(1.0f, 0.8f, 0.95f),
                                 0.6f * fill(std::fabs(plume + 2) - 0.7f, 1.0f)));
                const float setting = sd_circle(p, {128, 86}, 12);
                const float gem = sd_star(p, {128, 86}, 4, 9, 5);
                c = over(c, light(rgb(1.0f, 0.8f, 0.4f), fill(setting, 1.0f)));
                c = over(c, light(rgb(0.2f, 1.0f, 0.8f), fill(gem, 1.0f)));
                c = add(c, light(rgb(0.6f, 1.0f, 0.9f), 0.5f * std::exp(-std::max(gem, 0.0f) / 4)));

                // A coin held out in a brass hand, stamped with a crescent.
                const Lit palm = cushion(hand, p, 10);
                c = over(c, metal(kBrass * 0.85f, palm) * palm.cover);
                const Lit piece = cushion(coin, p, 6);
                c = over(c, metal(rgb(1.0f, 0.82f, 0.3f), piece) * piece.cover);
                const float crescent =
                    subtract(sd_circle(p, {204, 200}, 7), sd_circle(p, {207, 198}, 6));
                c = over(c, light(rgb(0.6f, 0.4f, 0.1f), fill(crescent, 1.0f) * piece.cover));
                const float glint = std::exp(-length(p - Vec2{196, 192}) / 2.5f);
                return add(c, light(rgb(1, 1, 0.9f), glint));
            }),
        28);
}

} // namespace

void add_shopkeeper_job(PictureJobs& jobs) {
    add_tga(jobs, "shp_bot", paint_shopkeeper);
}

} // namespace assetgen
