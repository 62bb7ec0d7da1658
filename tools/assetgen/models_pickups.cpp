// Pickups and shots. The game draws "heal" and "slw" as models; the other
// pickups and every shot are drawn as glowing billboards and their models
// only show in the editor. The icon pickups ("spd", "slm", "shd", "mon",
// "pow_0" ... "pow_5") and "evilball" wear the art generator's picture of the
// same name, so their faces show the icon upright.
#include "models_build.h"

#include <string>

namespace models {
namespace {

using namespace geom;
using namespace skins;
using brush::Image;

// Pickups float at the height the game draws their glow (2).
constexpr float kFloat = 2.0f;

// A first-aid case with a handle, hovering.
Mesh medkit_mesh() {
    Mesh m;
    const Rect face = pixels(0, 0, 256, 192, 256), trim = pixels(0, 192, 256, 256, 256);
    put(m, chamfer_box({-0.55f, kFloat - 0.38f, -0.26f}, {0.55f, kFloat + 0.38f, 0.26f}, 0.08f),
        face);
    put(m, box({-0.25f, kFloat + 0.38f, -0.06f}, {-0.18f, kFloat + 0.55f, 0.06f}), trim);
    put(m, box({0.18f, kFloat + 0.38f, -0.06f}, {0.25f, kFloat + 0.55f, 0.06f}), trim);
    put(m, box({-0.25f, kFloat + 0.5f, -0.06f}, {0.25f, kFloat + 0.57f, 0.06f}), trim);
    return m;
}

Image medkit_picture() {
    Image img(256, 256, rgb(0xE8ECEF));
    brush::rounded_rect(img, 8, 8, 248, 184, 18, rgb(0xF4F6F8));
    brush::rect(img, 100, 30, 156, 162, rgb(0xE01820));
    brush::rect(img, 50, 68, 206, 124, rgb(0xE01820));
    brush::glow(img, 128, 96, 90, kRed, 0.25f);
    brush::rect(img, 0, 192, 256, 256, kIron);
    weather(img, 0.15f, 301);
    return img;
}

// An hourglass of brass and glass with violet sand: "slw" ends a boost.
Mesh hourglass_mesh() {
    Mesh m;
    const Rect brass = pixels(0, 0, 128, 256, 256), glass = pixels(128, 0, 256, 256, 256);
    const float y0 = kFloat - 0.7f;
    for (float y : {y0, y0 + 1.28f})
        put(m, cylinder(0.48f, 0.48f, 0.12f, 16), brass, translate(0, y, 0));
    put(m,
        lathe({{0, y0 + 0.12f},
               {0.38f, y0 + 0.14f},
               {0.36f, y0 + 0.4f},
               {0.07f, y0 + 0.7f},
               {0.36f, y0 + 1.0f},
               {0.38f, y0 + 1.26f},
               {0, y0 + 1.28f}},
              16),
        glass);
    for (int k = 0; k < 3; ++k)
        put(m, cylinder(0.04f, 0.04f, 1.16f, 6), brass,
            rot_y(float(k) * 120) * translate(0.43f, y0 + 0.12f, 0));
    return m;
}

Image hourglass_picture() {
    Image img(256, 256);
    metal_plates(img, 0, 0, 128, 256, 4, 1, kBrass, 311);
    for (int y = 0; y < 256; ++y)
        for (int x = 128; x < 256; ++x) {
            // Sand fills the lower bulb and runs from the upper one.
            const float v = float(y) / 256;
            const bool sand = v > 0.62f || (v > 0.3f && v < 0.45f);
            img.at(x, y) =
                sand ? mix(rgb(0xB040FF), rgb(0x5A10A0), v) : mix(rgb(0x90E8FF), kCyan, 0.3f);
        }
    brush::glow(img, 192, 200, 60, rgb(0xB040FF), 0.4f);
    return img;
}

// The icons are round badges with a glowing ring about 0.46 of the picture
// from its middle: a coin of radius r wears the badge on both faces, ring on
// its edge, and takes its rim colour from the top of that ring.
Mesh badge_coin(float r, float thickness) {
    Mesh m;
    const float half = thickness / 2, reach = r * 0.5f / 0.46f;
    const Mat stand = translate(0, kFloat, 0) * rot_x(90);
    Mesh faces = lathe({{0, -half}, {r, -half}}, 32);
    append(faces, lathe({{r, half}, {0, half}}, 32));
    // Standing up turns local +Z downwards, so the picture's top is at -Z.
    put(m, project_uv(faces, 0, -reach, reach, 2, reach, -reach), kWhole, stand);
    Mesh rim =
        lathe({{r, -half}, {r * 1.08f, -half * 0.6f}, {r * 1.08f, half * 0.6f}, {r, half}}, 32);
    put(m, rim, {0.495f, 0.05f, 0.505f, 0.06f}, stand);
    return m;
}

// ---- Shots, at the height they fly (4) ---------------------------------------

constexpr float kShot = 4.0f;

Mesh bolt_mesh() {
    Mesh m = sphere(0.08f, 8, 6);
    for (V3& p : m.pos) p = {p.x * 3, p.y + kShot, p.z};
    return m;
}

Mesh rocket_mesh() {
    Mesh m;
    const Rect body = pixels(0, 0, 256, 128, 256), fins = pixels(0, 128, 256, 256, 256);
    const Mat along = translate(-0.4f, kShot, 0) * rot_z(-90);
    put(m,
        lathe({{0, 0},
               {0.1f, 0},
               {0.1f, 0},
               {0.12f, 0.55f},
               {0.12f, 0.55f},
               {0.05f, 0.78f},
               {0, 0.82f}},
              10),
        body, along);
    for (int k = 0; k < 4; ++k)
        put(m, extrude({{0, 0}, {0.22f, 0}, {0.1f, 0.2f}, {0, 0.2f}}, 0.02f), fins,
            translate(-0.4f, kShot, 0) * rot_x(float(k) * 90) * translate(0, 0.1f, 0));
    return m;
}

Mesh blob_mesh(float r, uint32_t seed) {
    Mesh m = sphere(r, 12, 8);
    displace(m, {0, 0, 0}, [&](V3 p) {
        return r * 0.25f * (brush::value_noise(p.x + 3, p.z + 3, 4, seed) - 0.5f);
    });
    for (V3& p : m.pos) p.y += kShot;
    return m;
}

Image glow_picture(Colour core, Colour edge, uint32_t seed) {
    Image img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float n = brush::fbm(float(x) / 128, float(y) / 128, 4, 4, seed);
            img.at(x, y) = mix(edge, core, n);
        }
    return img;
}

Image rocket_picture() {
    Image img(256, 256, rgb(0xC8CCD0));
    brush::rect(img, 0, 0, 256, 24, kRed);
    brush::rect(img, 0, 90, 256, 128, kMortar);
    metal_plates(img, 0, 128, 256, 256, 1, 2, kIron, 321);
    return img;
}

void make_visible_pickups(Output& out) {
    save_static(out, "heal", medkit_mesh());
    save_skin(out, "heal", medkit_picture(), false);
    save_static(out, "slw", hourglass_mesh());
    save_skin(out, "slw", hourglass_picture(), false);
}

void make_icon_pickups(Output& out) {
    // Power-ups are thin coins, ammunition thick canisters.
    const Mesh coin = badge_coin(0.62f, 0.18f);
    for (const char* name : {"spd", "slm", "shd", "mon"}) save_static(out, name, coin);
    const Mesh canister = badge_coin(0.55f, 0.6f);
    for (int k = 0; k <= 5; ++k) save_static(out, "pow_" + std::to_string(k), canister);
}

void make_shots(Output& out) {
    save_static(out, "fireball0", bolt_mesh());
    save_skin(out, "fireball0", glow_picture(rgb(0xE8FFFF), kCyan, 331), false);
    save_static(out, "fireball1", rocket_mesh());
    save_skin(out, "fireball1", rocket_picture(), false);
    save_static(out, "fireball2", blob_mesh(0.35f, 332));
    save_skin(out, "fireball2", glow_picture(rgb(0xFFE080), kFire, 333), false);
    save_static(out, "fireball3", blob_mesh(0.26f, 334));
    save_skin(out, "fireball3", glow_picture(rgb(0xE0FFE0), kGreen, 335), false);
    Mesh orb = sphere(0.3f, 12, 8);
    for (V3& p : orb.pos) p.y += kShot;
    // The orb takes the white-hot middle of the art generator's glow.
    save_static(out, "evilball", in_rect(orb, {0.47f, 0.47f, 0.53f, 0.53f}));
}

} // namespace

std::vector<Job> pickup_jobs() {
    return {{"visible pickups", make_visible_pickups},
            {"icon pickups", make_icon_pickups},
            {"shots", make_shots}};
}

} // namespace models
