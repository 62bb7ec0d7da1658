// Markers and machines: the teleport pad, exit sign, fire source, detonator,
// blast spot, boss sigil, and the generators. The "a_" markers are only seen
// in the editor (the game hides them while a level is played), so they are
// built to be recognised at a glance from above.
#include "models_build.h"

namespace models {
namespace {

using namespace geom;
using namespace skins;
using brush::Image;
using brush::Rng;

// ---- Teleport pad (skin: the teleport glyph painted by the art generator) ----

Mesh teleport_mesh() {
    Mesh m;
    // The glyph lies on the pad's top; the rim takes a sliver of its middle.
    const Rect middle{0.48f, 0.48f, 0.52f, 0.52f};
    // The rim ends at radius 2.6 and height 0.2, where the top disc starts, and both use 32
    // segments, so the edges meet without a gap.
    Mesh rim = lathe({{3.2f, 0},
                      {3.2f, 0.25f},
                      {3.0f, 0.35f},
                      {3.0f, 0.35f},
                      {2.7f, 0.35f},
                      {2.7f, 0.35f},
                      {2.6f, 0.2f}},
                     32);
    put(m, rim, middle);
    Mesh top = lathe({{2.6f, 0.2f}, {0, 0.2f}}, 32);
    put(m, project_uv(top, 0, -2.6f, 2.6f, 2, -2.6f, 2.6f));
    for (int k = 0; k < 3; ++k)
        put(m, cylinder(0.18f, 0.08f, 0.9f, 8), middle,
            rot_y(float(k) * 120) * translate(2.9f, 0.3f, 0));
    return m;
}

// ---- Exit sign ---------------------------------------------------------------

Mesh exit_sign_mesh() {
    Mesh m;
    const Rect panel = pixels(0, 0, 256, 128, 256), post = pixels(0, 128, 256, 256, 256);
    put(m, cylinder(0.5f, 0.45f, 0.15f, 12), post);
    put(m, cylinder(0.1f, 0.1f, 4.1f, 8), post);
    put(m, chamfer_box({-1.3f, 3.9f, -0.08f}, {1.3f, 5.1f, 0.08f}, 0.05f), panel);
    return m;
}

Image exit_sign_picture() {
    Image img(256, 256, kMortar);
    brush::rect(img, 0, 0, 256, 128, rgb(0x0A1410));
    brush::rounded_rect(img, 6, 6, 250, 122, 10, rgb(0x102018));
    brush::neon_text(img, "EXIT", 110, 64, 64, kGreen);
    brush::neon(img, 196, 64, 236, 64, 6, kGreen);
    brush::neon(img, 236, 64, 220, 48, 6, kGreen);
    brush::neon(img, 236, 64, 220, 80, 6, kGreen);
    metal_plates(img, 0, 128, 256, 256, 2, 2, kIron, 201);
    return img;
}

// ---- Fire source: an iron brazier with glowing coals -------------------------

Mesh brazier_mesh() {
    Mesh m;
    const Rect iron = pixels(0, 0, 256, 128, 256), coals = pixels(0, 128, 256, 256, 256);
    // The profile climbs the outside of the bowl to the rim at 1.45, then goes down the inside to
    // a bed at 1.1, where the coals lie.
    put(m,
        lathe({{0.25f, 0.9f},
               {0.75f, 1.05f},
               {0.95f, 1.45f},
               {0.95f, 1.45f},
               {0.85f, 1.45f},
               {0.85f, 1.45f},
               {0.65f, 1.1f},
               {0, 1.1f}},
              14),
        iron);
    // The legs stand at radius 0.55 and lean in to about 0.31 at the top. The tilt drops one
    // bottom edge by about 0.0125, and the lift of 0.02 keeps it above the floor.
    for (int k = 0; k < 3; ++k)
        put(m, box({-0.06f, 0, -0.06f}, {0.06f, 1.15f, 0.06f}), iron,
            rot_y(float(k) * 120) * translate(0.55f, 0.02f, 0) * rot_z(12));
    Rng rng(211);
    for (int k = 0; k < 7; ++k) {
        Mesh coal = sphere(0.22f, 7, 5);
        facet(coal);
        // Angle and radius are separate declarators, so they are drawn in this order on any
        // compiler; as two arguments of one call their order would be open.
        const float a = rng.range(0, 360), r = rng.range(0, 0.5f);
        // The flattening is applied first, then the move. A coal reaches from 1.118 to 1.382,
        // above the bed and below the rim; scaling after the move would shrink its height above
        // the ground too.
        put(m, coal, coals,
            translate(r * std::cos(radians(a)), 1.25f, r * std::sin(radians(a))) *
                scale(1, 0.6f, 1));
    }
    return m;
}

Image brazier_picture() {
    Image img(256, 256);
    metal_plates(img, 0, 0, 256, 128, 1, 3, kIron, 221);
    brush::multiply_noise(img, 16, 0.5f, 222);
    for (int y = 128; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const float n = brush::cells(float(x) / 256, float(y) / 128, 8, 223);
            // Low noise gives fire and high noise the dark crust. n = 0.25 mixes at 0.55; from
            // about 0.45 up, the min holds the factor at 1.
            img.at(x, y) = mix(kFire, rgb(0x1A0A04), std::min(1.0f, n * 2.2f));
        }
    return img;
}

// ---- Detonator: plunger box with wires ---------------------------------------

Mesh detonator_mesh() {
    Mesh m;
    const Rect body = pixels(0, 0, 256, 160, 256), metal = pixels(0, 160, 256, 256, 256);
    put(m, chamfer_box({-0.55f, 0, -0.4f}, {0.55f, 0.75f, 0.4f}, 0.06f), body);
    put(m, cylinder(0.05f, 0.05f, 0.7f, 8), metal, translate(0, 0.75f, 0));
    put(m, cylinder(0.07f, 0.07f, 0.9f, 8), metal, translate(-0.45f, 1.45f, 0) * rot_z(-90));
    // The wires leave the side of the box and fall to y 0.03, their own radius, so they lie on the
    // floor. Their z grows from 0.15 to 0.3 and then 0.45, which spreads them apart.
    for (float z : {-0.15f, 0.15f})
        put(m,
            tube({{0.55f, 0.3f, z}, {0.9f, 0.2f, z}, {1.2f, 0.03f, z * 2}, {2.0f, 0.03f, z * 3}},
                 {0.03f, 0.03f, 0.03f, 0.03f}, 6, true),
            metal);
    return m;
}

Image detonator_picture() {
    Image img(256, 256, kAmber);
    hazard(img, 0, 0, 256, 40, 14, kAmber, kMortar);
    brush::text(img, "TNT", 128, 100, 56, kMortar);
    brush::rect(img, 0, 150, 256, 160, kMortar);
    metal_plates(img, 0, 160, 256, 256, 1, 2, kSteel, 231);
    brush::rect(img, 0, 224, 128, 256, kRed);
    weather(img, 0.4f, 232);
    return img;
}

// ---- Blast spot: explosive drums on a painted ring ----------------------------

Mesh blast_mesh() {
    Mesh m;
    const Rect drum = pixels(0, 0, 256, 128, 256), ring = pixels(0, 128, 256, 256, 256);
    Mesh floorRing = lathe({{1.9f, 0.02f}, {1.5f, 0.02f}}, 32);
    put(m, project_uv(floorRing, 0, -1.9f, 1.9f, 2, -1.9f, 1.9f), ring);
    for (const V3& p : {V3{-0.45f, 0, -0.3f}, V3{0.5f, 0, -0.2f}, V3{0, 0, 0.5f}})
        put(m, cylinder(0.42f, 0.42f, 1.25f, 14), drum, translate(p));
    // The fourth drum lies along +Z. Its axis is at 1.67, the standing drums' height of 1.25 plus
    // its own radius of 0.42, so it rests on their tops.
    put(m, cylinder(0.42f, 0.42f, 1.25f, 14), drum, translate(0.05f, 1.67f, 0) * rot_x(90));
    return m;
}

Image blast_picture() {
    Image img(256, 256, rgb(0xA01818));
    for (float y : {10.0f, 62.0f, 114.0f}) brush::rect(img, 0, y - 4, 256, y + 4, rgb(0x501010));
    for (float x : {64.0f, 192.0f}) {
        brush::disc(img, x, 62, 26, kAmber);
        brush::text(img, "X", x, 62, 30, kMortar);
    }
    weather(img, 0.4f, 241);
    // The stripes are drawn on a spare image of the same size, and its lower half is copied in
    // after the weathering, so the ring's paint stays unworn.
    Image ring(256, 256);
    hazard(ring, 0, 0, 256, 256, 16, kAmber, kMortar);
    for (int y = 128; y < 256; ++y)
        for (int x = 0; x < 256; ++x) img.at(x, y) = ring.at(x, y);
    return img;
}

// ---- Boss sigil: a glowing circle on the floor between four obelisks --------

Mesh sigil_mesh() {
    Mesh m;
    Mesh disc = lathe({{3.0f, 0.03f}, {0, 0.03f}}, 40);
    put(m, project_uv(disc, 0, -3, 3, 2, -3, 3), pixels(0, 0, 256, 256, 512, 256));
    // Four segments make a square obelisk. The two turns add up to quarter turns, 90 degrees for k
    // = 0 and 180 for k = 1, so all four face the same way while standing at the corners.
    for (int k = 0; k < 4; ++k) {
        Mesh obelisk = lathe({{0.32f, 0}, {0.25f, 1.8f}, {0.25f, 1.8f}, {0, 2.3f}}, 4, false);
        put(m, obelisk, pixels(256, 0, 512, 256, 512, 256),
            rot_y(45 + float(k) * 90) * translate(3.3f, 0, 0) * rot_y(45));
    }
    return m;
}

Image sigil_picture() {
    Image img(512, 256, rgb(0x120608));
    const Colour red = rgb(0xFF2A10);
    brush::ring(img, 128, 128, 118, 6, red);
    brush::ring(img, 128, 128, 96, 3, red);
    // Steps of 144 degrees, two fifths of a turn, join every second point, so the strokes form a
    // star. The fifth ends 720 degrees past the start and closes it.
    for (int k = 0; k < 5; ++k) {
        const float a0 = radians(-90 + float(k) * 144), a1 = radians(-90 + float(k + 1) * 144);
        brush::neon(img, 128 + 94 * std::cos(a0), 128 + 94 * std::sin(a0), 128 + 94 * std::cos(a1),
                    128 + 94 * std::sin(a1), 4, red);
    }
    for (int k = 0; k < 12; ++k) {
        const float a = radians(float(k) * 30);
        // The factor 7 scatters the letters: k = 1 gives H, and k = 4 gives 28 % 26 = 2, so C. 7
        // and 26 share no factor, so none of the twelve repeats. Radius 107 is midway between the
        // two rings.
        brush::text(img, std::string(1, char('A' + (k * 7) % 26)), 128 + 107 * std::cos(a),
                    128 + 107 * std::sin(a), 12, red);
    }
    brush::glow(img, 128, 128, 120, red, 0.35f);
    Image stone(512, 256);
    stone_blocks(stone, 6, 2, kStoneDark, 251);
    for (int y = 0; y < 256; ++y)
        for (int x = 256; x < 512; ++x) img.at(x, y) = stone.at(x, y);
    // This stroke must follow the copy of the stone, which would paint over it.
    brush::neon(img, 384, 40, 384, 220, 5, red);
    return img;
}

// ---- Generators: one shape, running (hot) or switched off (cold) -------------

Mesh generator_mesh() {
    Mesh m;
    put(m,
        lathe(
            {{0, 0}, {2.1f, 0}, {2.1f, 0}, {2.1f, 0.35f}, {1.7f, 0.65f}, {1.7f, 0.65f}, {0, 0.65f}},
            8, false));
    // The column starts at 0.6, inside the base, whose top is at 0.65, and ends at 5.2, where the
    // cap takes over with the same radius and segments.
    put(m, cylinder(0.85f, 0.85f, 4.6f, 20, false), kWhole, translate(0, 0.6f, 0));
    for (float y : {1.5f, 2.5f, 3.5f, 4.5f})
        put(m, torus(1.0f, 0.16f, 24, 10), kWhole, translate(0, y, 0));
    put(m, lathe({{0.85f, 5.2f}, {0.8f, 5.5f}, {0.5f, 5.85f}, {0, 5.95f}}, 20), kWhole);
    for (int k = 0; k < 4; ++k)
        put(m, chamfer_box({0.8f, 0.65f, -0.08f}, {1.75f, 4.2f, 0.08f}, 0.04f), kWhole,
            rot_y(45 + float(k) * 90));
    return m;
}

// This is the one model here saved without a skin.
void make_teleport(Output& out) {
    save_static(out, "a_tel", teleport_mesh());
}

void make_signs(Output& out) {
    save_static(out, "a_can", exit_sign_mesh());
    save_skin(out, "a_can", exit_sign_picture(), false);
    save_static(out, "a_fire", brazier_mesh());
    save_skin(out, "a_fire", brazier_picture(), false);
    save_static(out, "a_det", detonator_mesh());
    save_skin(out, "a_det", detonator_picture(), false);
    save_static(out, "a_boom", blast_mesh());
    save_skin(out, "a_boom", blast_picture(), false);
    save_static(out, "a_boss", sigil_mesh());
    save_skin(out, "a_boss", sigil_picture(), false);
}

// Both generators share one mesh, built once; only the arguments to chrome differ.
void make_generators(Output& out) {
    const Mesh generator = generator_mesh();
    save_static(out, "gen1", generator);
    save_skin(out, "gen1", chrome(rgb(0xFF8A2A), kAmber, 0.35f, 261), false);
    save_static(out, "gen2", generator);
    save_skin(out, "gen2", chrome(rgb(0x2A5A50), kGreen, 0.15f, 262), false);
}

} // namespace

// These three jobs may run at the same time on one Output, which locks its own state. The strings
// name jobs, not files.
std::vector<Job> marker_jobs() {
    return {{"teleport", make_teleport}, {"signs", make_signs}, {"generators", make_generators}};
}

} // namespace models
