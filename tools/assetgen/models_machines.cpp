// Machinery props: a control console, a pipe run, a waste drum and a gas
// tank. Like every prop, their names carry no role prefix.
#include "models_build.h"

namespace models {
namespace {

using namespace geom;
using namespace skins;
using brush::Image;
using brush::Rng;

// ---- Control console with glowing screens --------------------------------------

Mesh console_mesh() {
    Mesh m;
    // These pixel boxes must match where console_picture paints the plates, the screen and the
    // keys; moving one without the other puts the wrong paint on a part.
    const Rect body = pixels(0, 0, 256, 256, 512), screen = pixels(256, 0, 512, 256, 512),
               keys = pixels(0, 256, 512, 512, 512);
    put(m, chamfer_box({-1.3f, 0, -0.5f}, {1.3f, 1.0f, 0.5f}, 0.06f), body);
    // Sloping desk top, the keyboard facing +Z.
    Mesh desk = extrude({{-0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.25f}, {-0.5f, 1.45f}}, 2.6f);
    // The profile is drawn in XY. The quarter turn brings its +X end to the front, so the low edge
    // at 1.25 faces +Z and the high edge at 1.45 lies at the back.
    put(m, desk, keys, rot_y(-90));
    // The screen leans back over the desk.
    put(m, chamfer_box({-1.2f, 0, -0.08f}, {1.2f, 1.4f, 0.08f}, 0.04f), body,
        translate(0, 1.45f, -0.45f) * rot_x(-12));
    // The panel repeats the housing's transform, then moves 0.085 along its tilted Z. The housing
    // is 0.08 deep on that side, so the picture stands 0.005 in front of it.
    put(m, panel(-1.1f, 0.1f, 1.1f, 1.3f), screen,
        translate(0, 1.45f, -0.45f) * rot_x(-12) * translate(0, 0, 0.085f));
    return m;
}

Image console_picture() {
    Image img(512, 512);
    metal_plates(img, 0, 0, 256, 256, 2, 2, kIron, 521);
    // The screen: a radar sweep and lines of readout.
    brush::rect(img, 256, 0, 512, 256, rgb(0x031410));
    brush::ring(img, 330, 128, 60, 3, kGreen);
    brush::ring(img, 330, 128, 35, 2, scaled(kGreen, 0.7f));
    brush::line(img, 330, 128, 372, 86, 3, kGreen);
    brush::glow(img, 330, 128, 70, kGreen, 0.3f);
    // The seed is fixed so that the row lengths repeat from run to run and save() can see that the
    // bytes haven't changed. The longest row ends at 500, inside the image.
    Rng rng(522);
    for (int row = 0; row < 9; ++row)
        brush::rect(img, 410, 40 + float(row) * 20, 410 + rng.range(30, 90), 48 + float(row) * 20,
                    kCyan);
    // Keys and lamps along the desk.
    metal_plates(img, 0, 256, 512, 512, 1, 4, kSteel, 523);
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 4; ++j) {
            // Red is tested before amber, so key 0,0, which passes both tests, is red. Key i = 2,
            // j = 1 gives 17 % 5 = 2 and 3 % 3 = 0, so it is amber.
            const Colour c = (i * 7 + j * 3) % 5 == 0 ? kRed : (i + j) % 3 == 0 ? kAmber : kCyan;
            brush::rounded_rect(img, 16 + float(i) * 31, 300 + float(j) * 48, 40 + float(i) * 31,
                                330 + float(j) * 48, 4, scaled(c, 0.9f));
        }
    return img;
}

// ---- Pipe run with a valve wheel (8 long) --------------------------------------

Mesh pipes_mesh() {
    Mesh m;
    const Rect pipe = pixels(0, 0, 512, 128, 512), bracket = pixels(0, 128, 256, 512, 512),
               gauge = pixels(256, 128, 512, 384, 512);
    // One index picks a pipe from all three arrays. The pipes stay between z -0.51 and 0.46 and
    // below y 2.25, so they pass inside the brackets, which reach 0.6 either way and stand 2.4
    // high.
    const float heights[3] = {0.5f, 1.25f, 1.95f}, radii[3] = {0.36f, 0.26f, 0.3f},
                depths[3] = {0.1f, -0.25f, 0.15f};
    // The cylinder grows up from y 0; rot_z(-90) lays it along +X, and the shift by -4 centres its
    // length of 8.
    for (int k = 0; k < 3; ++k)
        put(m, cylinder(radii[k], radii[k], 8, 18, true), pipe,
            translate(-4, heights[k], depths[k]) * rot_z(-90));
    for (float x : {-2.8f, 2.8f})
        put(m, chamfer_box({x - 0.2f, 0, -0.6f}, {x + 0.2f, 2.4f, 0.6f}, 0.05f), bracket);
    // Valve wheel on the top pipe.
    const Mat wheel = translate(0.8f, 2.6f, 0.15f);
    put(m, cylinder(0.08f, 0.08f, 0.35f, 8), bracket, translate(0.8f, 2.2f, 0.15f));
    put(m, torus(0.35f, 0.05f, 20, 6), kWhole, wheel);
    // Each bar spans the whole wheel, from -0.35 to 0.35, so four bars 45 degrees apart give eight
    // spokes.
    for (int k = 0; k < 4; ++k)
        put(m, cylinder(0.03f, 0.03f, 0.7f, 6), bracket,
            wheel * rot_y(float(k) * 45) * translate(-0.35f, 0, 0) * rot_z(-90));
    // A round gauge on the bottom pipe.
    Mesh dial = lathe({{0.25f, 0.12f}, {0, 0.12f}}, 20);
    // X and Z are projected so that the painted dial lies flat on the disc. rot_x(90) then turns
    // the face to +Z at 0.57, in front of the pipe's 0.46.
    put(m, project_uv(dial, 0, -0.25f, 0.25f, 2, -0.25f, 0.25f), gauge,
        translate(-1.5f, 0.5f, 0.45f) * rot_x(90));
    put(m, cylinder(0.27f, 0.27f, 0.12f, 20, false), bracket,
        translate(-1.5f, 0.5f, 0.45f) * rot_x(90));
    return m;
}

Image pipes_picture() {
    Image img(512, 512);
    metal_plates(img, 0, 0, 512, 128, 1, 4, kSteel, 531);
    for (float x : {60.0f, 300.0f}) brush::rect(img, x, 0, x + 40, 128, rgb(0xB02A20));
    // The noise covers the whole image, so it has to come before the brackets and the dial, which
    // are painted over it.
    brush::multiply_noise(img, 32, 0.35f, 532);
    metal_plates(img, 0, 128, 256, 512, 3, 1, kIron, 533);
    brush::disc(img, 384, 256, 124, rgb(0xE8E4D8));
    brush::ring(img, 384, 256, 118, 8, kIron);
    for (int k = 0; k <= 8; ++k) {
        const float a = radians(150 + float(k) * 30);
        brush::line(img, 384 + 90 * std::cos(a), 256 + 90 * std::sin(a), 384 + 108 * std::cos(a),
                    256 + 108 * std::sin(a), 5, kMortar);
    }
    brush::line(img, 384, 256, 450, 210, 6, kRed);
    return img;
}

// ---- Toxic waste drum -------------------------------------------------------------

Mesh drum_mesh() {
    Mesh m;
    const Rect side = pixels(0, 0, 256, 192, 256), lid = pixels(0, 192, 256, 256, 256);
    put(m, cylinder(0.55f, 0.55f, 1.5f, 18, false), side);
    Mesh top = lathe({{0.55f, 1.5f}, {0.5f, 1.52f}, {0.5f, 1.52f}, {0, 1.52f}}, 18);
    put(m, top, lid);
    for (float y : {0.3f, 1.2f}) put(m, torus(0.56f, 0.035f, 18, 6), lid, translate(0, y, 0));
    return m;
}

Image drum_picture() {
    Image img(256, 256, rgb(0x2C4A78));
    brush::multiply_noise(img, 8, 0.35f, 591);
    brush::rect(img, 0, 70, 256, 120, mix(kGreen, kWhite, 0.2f));
    brush::glow(img, 128, 95, 120, kGreen, 0.25f);
    for (int k = 0; k < 3; ++k) {
        const float a = radians(-90 + float(k) * 120);
        brush::disc(img, 64 + 16 * std::cos(a), 95 + 16 * std::sin(a), 11, kMortar);
        brush::disc(img, 192 + 16 * std::cos(a), 95 + 16 * std::sin(a), 11, kMortar);
    }
    // Weathering comes before the steel strip, which therefore stays plain.
    weather(img, 0.4f, 592);
    brush::rect(img, 0, 192, 256, 256, kSteel);
    return img;
}

// ---- Gas tank on saddles (4 long) ---------------------------------------------------

Mesh tank_mesh() {
    Mesh m;
    const Rect shell = pixels(0, 0, 512, 192, 512, 256), iron = pixels(0, 192, 512, 256, 512, 256);
    std::vector<V2> profile;
    // The profile is a lower cap about y -1.1, then an upper cap about 1.1, both of radius 0.9.
    // The straight wall is the step from one loop to the next, and the poles land at -2 and 2.
    for (int i = 0; i <= 6; ++i) {
        const float a = radians(-90 + float(i) * 15);
        // The pole's radius is set to 0 outright, since the cosine of a rounded 90 degrees isn't
        // exactly zero. For i = 2 the angle is -60, giving radius 0.45 and y -1.88.
        profile.push_back({i == 0 ? 0.0f : 0.9f * std::cos(a), -1.1f + 0.9f * std::sin(a)});
    }
    for (int i = 0; i <= 6; ++i) {
        const float a = radians(float(i) * 15);
        profile.push_back({i == 6 ? 0.0f : 0.9f * std::cos(a), 1.1f + 0.9f * std::sin(a)});
    }
    put(m, lathe(profile, 20), shell, translate(0, 1.3f, 0) * rot_z(-90));
    for (float x : {-1.1f, 1.1f})
        put(m, chamfer_box({x - 0.15f, 0, -0.8f}, {x + 0.15f, 1.0f, 0.8f}, 0.04f), iron);
    put(m, cylinder(0.12f, 0.12f, 0.3f, 10), iron, translate(0.3f, 2.15f, 0));
    put(m, torus(0.16f, 0.04f, 12, 6), iron, translate(0.3f, 2.47f, 0));
    return m;
}

Image tank_picture() {
    Image img(512, 256, rgb(0xD8D4CC));
    brush::rect(img, 0, 60, 512, 100, rgb(0xB02828));
    brush::text(img, "GAS", 256, 140, 40, rgb(0xB02828));
    weather(img, 0.45f, 601);
    metal_plates(img, 0, 192, 512, 256, 1, 4, kIron, 602);
    return img;
}

// Mesh and skin go out under one base name, the drum as barrel1. A mesh that fails to encode is
// noted in out, and the remaining props are still built.
void make_machines(Output& out) {
    save_static(out, "console1", console_mesh());
    save_skin(out, "console1", console_picture(), false);
    save_static(out, "pipes1", pipes_mesh());
    save_skin(out, "pipes1", pipes_picture(), false);
    save_static(out, "tank1", tank_mesh());
    save_skin(out, "tank1", tank_picture(), false);
    save_static(out, "barrel1", drum_mesh());
    save_skin(out, "barrel1", drum_picture(), false);
}

} // namespace

std::vector<Job> machine_jobs() {
    return {{"machines", make_machines}};
}

} // namespace models
