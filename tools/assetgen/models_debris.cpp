// Debris: blood stains, rubble, the crates a blast throws about, gore and an
// alien egg cluster.
#include "models_build.h"

namespace models {
namespace {

using namespace geom;
using namespace skins;
using brush::Image;
using brush::Rng;

// A stain on the floor: a square just above it, shaped by the skin's alpha.
Mesh stain_mesh() {
    Mesh m = panel(-1.3f, -1.3f, 1.3f, 1.3f);
    tessellate(m, 1);
    Mesh flat;
    // The square is built upright, so it is laid flat first and then lifted. The 0.04 keeps it
    // from flickering against a floor at height 0.
    put(flat, m, kWhole, translate(0, 0.04f, 0) * rot_x(-90));
    return flat;
}

Image stain_picture() {
    // The empty background is dark red with zero alpha, not black, so filtering at the stain's
    // edge blends towards red and leaves no dark rim.
    Image img(256, 256, {0.35f, 0.02f, 0.02f, 0});
    Rng rng(401);
    const Colour blood{0.42f, 0.02f, 0.03f, 0.92f};
    brush::disc(img, 128, 128, 54, blood, 6);
    for (int k = 0; k < 26; ++k) {
        // The three draws happen in this order, and changing it changes the picture. The last
        // factor makes far drops smaller: 0.97 at distance 30 but 0.34 at 112. Even the farthest,
        // largest drop ends near 117, inside the half width of 128.
        const float a = rng.range(0, 6.2832f), d = rng.range(30, 112),
                    r = rng.range(3, 16) * (1.2f - d / 130);
        brush::disc(img, 128 + d * std::cos(a), 128 + d * std::sin(a), r, blood, 2);
        brush::line(img, 128, 128, 128 + d * 0.9f * std::cos(a), 128 + d * 0.9f * std::sin(a),
                    r * 0.8f, blood);
    }
    // Darker where it pooled, wet highlights where it is thin.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            brush::Colour& p = img.at(x, y);
            const float n = brush::fbm(float(x) / 256, float(y) / 256, 8, 4, 402);
            // Only red is varied. Alpha stays as painted, since it gives the stain its outline.
            p = {p.r * (0.6f + 0.6f * n), p.g, p.b, p.a};
        }
    return img;
}

// A rough rock, flat-shaded.
Mesh rock_mesh(float r, uint32_t seed) {
    Mesh m = sphere(r, 9, 6);
    // Dividing by r makes the noise pattern independent of the rock's size, so a seed gives the
    // same shape at any radius. Subtracting 0.5 lets the surface move inwards as well as outwards.
    displace(m, {0, 0, 0}, [&](V3 p) {
        return r * 0.5f *
               (brush::value_noise(p.x / r * 0.5f + 0.5f, p.z / r * 0.5f + p.y / r * 0.3f + 0.5f, 3,
                                   seed) -
                0.5f);
    });
    // The lowest point must be known before any vertex moves, hence two passes. The second rests
    // the rock on height 0 and squashes it; facet comes last so that flat shading follows the
    // final shape.
    float bottom = 1e9f;
    for (V3& p : m.pos) bottom = std::min(bottom, p.y);
    for (V3& p : m.pos) p = {p.x, (p.y - bottom) * 0.7f, p.z * 0.9f};
    facet(m);
    return m;
}

Image rock_picture(uint32_t seed) {
    Image img(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const float u = float(x) / 256, v = float(y) / 256;
            const float n = brush::fbm(u, v, 4, 6, seed), c = brush::cells(u, v, 10, seed + 1);
            img.at(x, y) = mix(scaled(kStone, 0.9f), scaled(kStone, 1.7f), n * (0.6f + c));
        }
    return img;
}

// The wooden cargo crate a blast leaves behind.
Mesh crate_mesh(float half) {
    // Stands on height 0. The bevel grows with the crate: half 0.8 gives a side of 1.6 and a bevel
    // of 0.048.
    return chamfer_box({-half, 0, -half}, {half, 2 * half, half}, half * 0.06f);
}

Image crate_picture(uint32_t seed) {
    Image img(256, 256);
    brush::Field height(256, 256);
    // Five planks share 256 rows, 51.2 each. Two pixels are left off at both edges, so neighbours
    // are parted by a groove of four: plank 1 spans 53.2 to 100.4.
    for (int plank = 0; plank < 5; ++plank)
        brush::raise_rect(height, 0, float(plank) * 51.2f + 2, 256, float(plank + 1) * 51.2f - 2, 3,
                          1);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const float u = float(x) / 256, v = float(y) / 256;
            // Scaling u by 0.1 draws the noise out into long fibres along the plank. The integer
            // division changes the seed every 51 rows, so the grain doesn't run on from plank to
            // plank.
            const float grain = brush::value_noise(u * 0.1f, v, 64, seed + (y / 51));
            img.at(x, y) = scaled(kWood, 0.75f + 0.5f * grain);
        }
    // The relief is applied before the corners are painted, so the steel covers the grooves.
    // Weathering comes last and ages wood, steel and lettering alike.
    brush::relief(img, height, 2);
    // Steel corners and a stencil.
    for (float x : {0.0f, 216.0f})
        for (float y : {0.0f, 216.0f}) brush::rect(img, x, y, x + 40, y + 40, kSteel);
    brush::text(img, "CARGO", 128, 128, 34, {0.85f, 0.8f, 0.7f, 0.75f});
    weather(img, 0.35f, seed + 1);
    return img;
}

Mesh ammo_crate_mesh() {
    Mesh m;
    // The skin is split at row 192, sides above and metal below. ammo_crate_picture paints to the
    // same split, so both must change together.
    const Rect side = pixels(0, 0, 256, 192, 256), metal = pixels(0, 192, 256, 256, 256);
    put(m, chamfer_box({-0.7f, 0, -0.5f}, {0.7f, 0.95f, 0.5f}, 0.05f), side);
    // The handle reaches from 0.68 to 0.76 while the crate's side is at 0.7, so it is sunk a
    // little and leaves no gap.
    for (float x : {-0.72f, 0.72f})
        put(m, box({x - 0.04f, 0.55f, -0.22f}, {x + 0.04f, 0.65f, 0.22f}), metal);
    return m;
}

Image ammo_crate_picture() {
    Image img(256, 256);
    metal_plates(img, 0, 0, 256, 192, 2, 1, rgb(0x4A5A38), 411);
    hazard(img, 0, 150, 256, 186, 12, kAmber, kMortar);
    brush::text(img, "AMMO", 128, 70, 40, rgb(0xE8E0C0));
    metal_plates(img, 0, 192, 256, 256, 1, 2, kSteel, 412);
    weather(img, 0.3f, 413);
    return img;
}

// A chunk of meat with a bone through it.
Mesh meat_mesh() {
    Mesh m;
    Mesh lump = sphere(0.42f, 12, 8);
    displace(lump, {0, 0, 0}, [](V3 p) {
        return 0.1f * (brush::value_noise(p.x + 2, p.z + p.y + 2, 4, 421) - 0.5f);
    });
    // Stretching to 1.3 makes the lump about 0.55 long on either side of its centre. The bone
    // below runs from -0.65 to 0.65, so its ends stick out.
    put(m, lump, pixels(0, 0, 256, 192, 256), translate(0, 0.3f, 0) * scale(1.3f, 0.75f, 1));
    const Rect bone = pixels(0, 192, 256, 256, 256);
    put(m, cylinder(0.07f, 0.07f, 1.3f, 8), bone, translate(-0.65f, 0.32f, 0.05f) * rot_z(-90));
    for (float x : {-0.7f, 0.7f})
        for (float z : {-0.04f, 0.12f}) put(m, sphere(0.1f, 8, 6), bone, translate(x, 0.32f, z));
    return m;
}

Image meat_picture() {
    Image img(256, 256);
    // Flesh stops at row 192; the strip below is plain bone colour, matching the rectangles in
    // meat_mesh. Above 0.62 the noise switches sharply to fat instead of blending.
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) {
            const float u = float(x) / 256, v = float(y) / 256;
            const float marbling = brush::fbm(u, v, 6, 5, 431);
            img.at(x, y) =
                marbling > 0.62f ? rgb(0xE8C8B0) : mix(rgb(0x6A0A0C), rgb(0xB02020), marbling);
        }
    brush::rect(img, 0, 192, 256, 256, rgb(0xE8E0CC));
    return img;
}

// Alien eggs on a fleshy base, with feelers: an oily, iridescent sheen.
Mesh alien_mesh() {
    Mesh m;
    Mesh base = sphere(1.3f, 16, 8);
    // Flattens the ball into a mound with a level foot: the top at 1.3 comes down to about 0.66,
    // and points below about -0.57 are clamped to the ground.
    for (V3& p : base.pos) p = {p.x, std::max(0.0f, p.y * 0.35f + 0.2f), p.z};
    put(m, base);
    const V3 eggs[3] = {{0.35f, 0.3f, 0.1f}, {-0.45f, 0.25f, 0.35f}, {-0.1f, 0.25f, -0.5f}};
    const float heights[3] = {1.9f, 1.4f, 1.2f};
    for (int k = 0; k < 3; ++k) {
        Mesh egg = sphere(0.5f, 16, 10);
        displace(egg, {0, 0, 0}, [&](V3 p) {
            return 0.06f * (brush::value_noise(p.x + 5, p.y + 5, 6, 441 + k) - 0.5f);
        });
        // The egg's radius is 0.5, so after scaling its half height is heights[k] * 0.5. Lifting
        // by the same amount sets its lower end at eggs[k].y: the first egg runs from about 0.3 to
        // 2.2.
        put(m, egg, kWhole,
            translate(eggs[k].x, eggs[k].y + heights[k] * 0.5f, eggs[k].z) *
                scale(0.9f, heights[k], 0.9f));
    }
    for (int k = 0; k < 5; ++k) {
        const float a = radians(float(k) * 72 + 20);
        std::vector<V3> path;
        std::vector<float> radius;
        for (int i = 0; i <= 6; ++i) {
            const float t = float(i) / 6;
            // The feeler leaves the base at 0.9 and ends 2.0 from the middle. The sine covers
            // almost half a wave, so it rises from 0.35 to about 0.85 and comes back down near the
            // tip.
            path.push_back({std::cos(a) * (0.9f + 1.1f * t), 0.35f + std::sin(t * 3.1f) * 0.5f,
                            std::sin(a) * (0.9f + 1.1f * t)});
            radius.push_back(0.14f * (1 - t) + 0.02f);
        }
        put(m, tube(path, radius, 8, true));
    }
    return m;
}

// Mesh and skin are saved under the same name, here and in the functions below, and have to be
// renamed as a pair.
void make_stains(Output& out) {
    save_static(out, "blood1", stain_mesh());
    save_skin(out, "blood1", stain_picture(), true);
    save_static(out, "meat", meat_mesh());
    save_skin(out, "meat", meat_picture(), false);
}

void make_rubble(Output& out) {
    save_static(out, "stone", rock_mesh(0.5f, 451));
    save_skin(out, "stone", rock_picture(452), false);
    save_static(out, "box1", crate_mesh(0.8f));
    save_skin(out, "box1", crate_picture(453), false);
    save_static(out, "box2", ammo_crate_mesh());
    save_skin(out, "box2", ammo_crate_picture(), false);
}

void make_alien(Output& out) {
    save_static(out, "alien1", alien_mesh());
    save_skin(out, "alien1", chrome(rgb(0x5A2A7A), rgb(0x7AFF90), 0.9f, 461), false);
}

} // namespace

std::vector<Job> debris_jobs() {
    return {{"stains", make_stains}, {"rubble", make_rubble}, {"alien", make_alien}};
}

} // namespace models
