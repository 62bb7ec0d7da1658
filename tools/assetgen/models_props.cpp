// Props for dressing levels. Their names start with no role prefix, so the
// game gives each a box outline ("noway") of 1.1 times its box.
#include "models_build.h"

namespace models {
namespace {

using namespace geom;
using namespace skins;
using brush::Image;
using brush::Rng;

// ---- Cargo container crate (3 x 3 x 3) ----------------------------------------

Mesh cargo_mesh() {
    Mesh m;
    put(m, chamfer_box({-1.5f, 0, -1.5f}, {1.5f, 3, 1.5f}, 0.1f), pixels(0, 0, 512, 512, 512));
    return m;
}

Image cargo_picture() {
    Image img(512, 512);
    brush::Field height(512, 512);
    // Twelve ribs at a pitch of 42.7 pixels fill the width (12 * 42.7 = 512.4). Taking 8 pixels
    // off both sides leaves grooves of 16: the first rib ends at 34.7 and the next starts at 50.7.
    for (int rib = 0; rib < 12; ++rib)
        brush::raise_rect(height, float(rib) * 42.7f + 8, 20, float(rib + 1) * 42.7f - 8, 492, 8,
                          1);
    brush::fill(img, rgb(0x2A5A6A));
    brush::multiply_noise(img, 8, 0.3f, 501);
    // The base colour and grime must be there before the shading multiplies them. The rails,
    // lettering and stripes come later and stay flat; the rails cover the 20 rows at top and
    // bottom where no rib was raised.
    brush::relief(img, height, 1.2f);
    brush::rect(img, 0, 0, 512, 20, kIron);
    brush::rect(img, 0, 492, 512, 512, kIron);
    // Cells of 10 pixels make the lettering 350 wide, from x = 81 to 431. Alpha 0.85 lets the ribs
    // show through.
    brush::text(img, "MOON-7", 256, 200, 70, {0.92f, 0.9f, 0.8f, 0.85f});
    hazard(img, 40, 300, 472, 340, 16, kAmber, kMortar);
    weather(img, 0.5f, 502);
    return img;
}

// ---- Stone pillar with a brass capital and a neon ring (10 high) ---------------

Mesh pillar_mesh() {
    Mesh m;
    // These regions must match what pillar_picture paints: stone on the left half, brass and neon
    // in the two right quarters.
    const Rect stone = pixels(0, 0, 256, 512, 512), brass = pixels(256, 0, 512, 256, 512),
               neon = pixels(256, 256, 512, 512, 512);
    put(m, chamfer_box({-0.9f, 0, -0.9f}, {0.9f, 0.8f, 0.9f}, 0.08f), stone);
    std::vector<V2> flutes;
    for (int k = 0; k < 24; ++k) {
        // Alternating radii turn the 24 points into an outline with 12 ridges at 0.62 and 12
        // grooves at 0.56.
        const float a = 2 * kPi * float(k) / 24, r = k % 2 ? 0.56f : 0.62f;
        flutes.push_back({r * std::cos(a), r * std::sin(a)});
    }
    // The shaft fills the span from the plinth's top at 0.8 to the capital's foot at 9.0: 8.2 long
    // with its middle at 4.9. A change to one of these heights needs the others changed too.
    put(m, extrude(flutes, 8.2f, true), stone, translate(0, 4.9f, 0) * rot_x(-90));
    put(m, lathe({{0.62f, 9.0f}, {0.7f, 9.2f}, {0.95f, 9.5f}, {0.95f, 9.5f}, {0, 9.5f}}, 24),
        brass);
    put(m, chamfer_box({-1, 9.5f, -1}, {1, 10, 1}, 0.06f), brass);
    // A ring of radius 0.66 with a tube of 0.07 reaches in to 0.59, so it sinks into the ridges at
    // 0.62 and does not float around the shaft.
    put(m, torus(0.66f, 0.07f, 24, 8), neon, translate(0, 6.5f, 0));
    put(m, torus(0.66f, 0.07f, 24, 8), neon, translate(0, 1.3f, 0));
    return m;
}

Image pillar_picture() {
    Image img(512, 512);
    stone_blocks(img, 8, 2, kStone, 511);
    weather(img, 0.5f, 512);
    // Brass and neon are painted after the weathering, so it does not touch them.
    metal_plates(img, 256, 0, 512, 256, 2, 2, kBrass, 513);
    brush::rect(img, 256, 256, 512, 512, mix(kMagenta, kWhite, 0.55f));
    return img;
}

// ---- Alien plant in a brass pot, with glowing bulbs -----------------------------

Mesh plant_mesh() {
    Mesh m;
    // The profile climbs the outside of the pot, crosses the rim at 1.1 and dips to 1.0 in the
    // middle, the height at which the stems start.
    put(m,
        lathe({{0, 0.05f},
               {0.5f, 0.05f},
               {0.5f, 0.05f},
               {0.45f, 0},
               {0.45f, 0},
               {0.7f, 0.5f},
               {0.78f, 1.0f},
               {0.85f, 1.1f},
               {0.85f, 1.1f},
               {0.7f, 1.1f},
               {0.7f, 1.1f},
               {0, 1.0f}},
              16),
        pixels(0, 0, 256, 128, 256));
    // The fixed seed gives the same plant on every run. Each stem draws its angle, reach and rise
    // in that order, so an extra draw would change all the stems after it.
    Rng rng(541);
    for (int k = 0; k < 7; ++k) {
        // 51 degrees is about a seventh of a circle; the jitter of up to 10 either way leaves
        // neighbouring stems at least 31 degrees apart.
        const float a = radians(float(k) * 51 + rng.range(-10, 10));
        const float reach = rng.range(0.9f, 1.6f), rise = rng.range(1.4f, 2.6f);
        std::vector<V3> path;
        std::vector<float> radius;
        for (int i = 0; i <= 7; ++i) {
            const float t = float(i) / 7;
            // The sine peaks at t = 0.71, so the stem arches and droops at its tip: with a rise of
            // 2 it stands at about 2.85 there and ends at about 2.32.
            const float out = reach * t, up = 1.0f + rise * std::sin(t * 2.2f) - 0.3f * t * t;
            path.push_back({std::cos(a) * out, up, std::sin(a) * out});
            radius.push_back(0.09f * (1 - t) + 0.02f);
        }
        put(m, tube(path, radius, 6, false), pixels(0, 128, 128, 256, 256));
        // The bulb sits on the last path point, and its radius of 0.15 swallows the stem's tip of
        // 0.02.
        put(m, sphere(0.15f, 10, 6), pixels(128, 128, 256, 256, 256), translate(path.back()));
    }
    return m;
}

Image plant_picture() {
    Image img(256, 256);
    metal_plates(img, 0, 0, 256, 128, 1, 4, kBrass, 551);
    star_band(img, 40, 88, kBrassDark, kCyan);
    for (int y = 128; y < 256; ++y)
        for (int x = 0; x < 128; ++x)
            img.at(x, y) = mix(rgb(0x0A3A3A), rgb(0x2A8A6A), float(y - 128) / 128);
    brush::rect(img, 128, 128, 256, 256, mix(kCyan, kWhite, 0.5f));
    return img;
}

// ---- Statue: a giant magic lamp on a plinth, a wisp of smoke from its spout ----

Mesh statue_mesh() {
    Mesh m;
    const Rect stone = pixels(0, 0, 256, 512, 512), gold = pixels(256, 0, 512, 384, 512),
               smoke = pixels(256, 384, 512, 512, 512);
    put(m, chamfer_box({-1.4f, 0, -0.9f}, {1.4f, 1.6f, 0.9f}, 0.1f), stone);
    put(m, chamfer_box({-1.55f, 1.6f, -1.05f}, {1.55f, 1.8f, 1.05f}, 0.05f), stone);
    // Lamp body, long along X, spout to +X and handle to -X.
    put(m,
        lathe({{0, 1.8f},
               {0.35f, 1.8f},
               {0.35f, 1.8f},
               {0.3f, 1.95f},
               {0.9f, 2.3f},
               {1.0f, 2.6f},
               {0.7f, 2.95f},
               {0.3f, 3.05f},
               {0.3f, 3.05f},
               {0.28f, 3.3f},
               {0.1f, 3.55f},
               {0, 3.65f}},
              24),
        gold, scale(1.35f, 1, 0.8f));
    std::vector<V3> spout;
    std::vector<float> spoutR;
    for (int i = 0; i <= 6; ++i) {
        const float t = float(i) / 6;
        // The spout starts at x = 0.9, inside the body, which the scaling stretches to 1.35 along
        // X, so the joint is hidden. It ends at (2.1, 3.35).
        spout.push_back({0.9f + 1.2f * t, 2.45f + 0.9f * t * t, 0});
        spoutR.push_back(0.28f * (1 - t) + 0.07f);
    }
    put(m, tube(spout, spoutR, 10, true), gold);
    std::vector<V3> handle;
    for (int i = 0; i <= 8; ++i) {
        const float a = radians(-60 + float(i) * 150 / 8);
        handle.push_back({-1.3f - 0.45f * std::cos(a), 2.6f + 0.45f * std::sin(a), 0});
    }
    put(m, tube(handle, std::vector<float>(handle.size(), 0.08f), 8, true), gold);
    // Smoke curling up from the spout: the jinn's way out.
    std::vector<V3> wisp;
    std::vector<float> wispR;
    for (int i = 0; i <= 16; ++i) {
        const float t = float(i) / 16;
        // At t = 0 the cosine's 0.5 cancels the -0.5, which puts the wisp at (2.1, 3.4, 0), just
        // above the spout's mouth. Nine radians make it wind about 1.4 times on its way up.
        wisp.push_back(
            {2.1f + 0.5f * std::sin(t * 9), 3.4f + 3.2f * t, 0.5f * std::cos(t * 9) - 0.5f});
        // The factor 3.1 stays just short of pi, so the sine never turns negative: the smoke
        // swells from 0.06 to 0.36 and thins to 0.07.
        wispR.push_back(0.06f + 0.3f * std::sin(t * 3.1f));
    }
    put(m, tube(wisp, wispR, 10, true), smoke);
    return m;
}

Image statue_picture() {
    Image img(512, 512);
    stone_blocks(img, 6, 2, kStone, 561);
    star_band(img, 200, 260, kStoneDark, kBrass);
    metal_plates(img, 256, 0, 512, 384, 1, 1, mix(kBrass, rgb(0xFFD870), 0.4f), 562);
    for (int k = 0; k < 5; ++k)
        star_band(img, 40 + float(k) * 70, 70 + float(k) * 70, kBrassDark, rgb(0xFFE090));
    // The noise coordinates span exactly one unit each way over this 256 x 128 region, so the
    // smoke pattern meets itself at the region's edges.
    for (int y = 384; y < 512; ++y)
        for (int x = 256; x < 512; ++x)
            img.at(x, y) = mix(rgb(0x6A7AFF), rgb(0xC0E8FF),
                               brush::fbm(float(x) / 256, float(y) / 128, 4, 3, 563));
    return img;
}

// ---- Neon sign on two posts: a crescent moon and the town's name ----------------

Mesh neon_sign_mesh() {
    Mesh m;
    const Rect face = pixels(0, 0, 512, 256, 512), post = pixels(0, 256, 512, 512, 512);
    // The posts run up to the board's top at 5.6. They are 0.24 thick and the board 0.3, so they
    // vanish inside it.
    for (float x : {-2.6f, 2.6f})
        put(m, cylinder(0.12f, 0.12f, 5.6f, 10), post, translate(x, 0, 0));
    put(m, chamfer_box({-3, 3.1f, -0.15f}, {3, 5.6f, 0.15f}, 0.06f), face);
    return m;
}

Image neon_sign_picture() {
    Image img(512, 512, rgb(0x08060E));
    brush::rounded_rect(img, 6, 6, 506, 250, 16, rgb(0x100C1C));
    // The crescent: a disc with a disc taken out, traced in neon.
    for (int k = 0; k < 40; ++k) {
        // Each step ends at the angle where the next begins, which keeps the arc unbroken over 40
        // * 6 = 240 degrees. Steps are about 6.5 pixels long while a halo reaches 20, so
        // neighbouring halos add up; changing the step count changes the brightness.
        const float a0 = radians(60 + float(k) * 6), a1 = radians(60 + float(k + 1) * 6);
        brush::neon(img, 90 + 62 * std::cos(a0), 128 + 62 * std::sin(a0), 90 + 62 * std::cos(a1),
                    128 + 62 * std::sin(a1), 5, kAmber);
    }
    for (int k = 0; k < 24; ++k) {
        const float a0 = radians(100 + float(k) * 6.7f), a1 = radians(100 + float(k + 1) * 6.7f);
        brush::neon(img, 118 + 50 * std::cos(a0), 118 + 50 * std::sin(a0), 118 + 50 * std::cos(a1),
                    118 + 50 * std::sin(a1), 5, kAmber);
    }
    // At size 46 the eight letters are about 309 pixels wide, from x = 176 to 484, which keeps
    // them right of the crescent and inside the panel.
    brush::neon_text(img, "MOONRISE", 330, 100, 46, kMagenta);
    brush::neon_text(img, "TRAIL", 330, 172, 40, kCyan);
    metal_plates(img, 0, 256, 512, 512, 1, 4, kIron, 571);
    return img;
}

// ---- Street lamp with a lantern head --------------------------------------------

Mesh lamppost_mesh() {
    Mesh m;
    const Rect iron = pixels(0, 0, 128, 256, 256), lamp = pixels(128, 0, 256, 256, 256);
    put(m,
        lathe({{0, 0},
               {0.4f, 0},
               {0.4f, 0},
               {0.4f, 0.2f},
               {0.2f, 0.5f},
               {0.14f, 1.0f},
               {0.12f, 7.2f},
               {0, 7.2f}},
              12),
        iron);
    // The arm curves out from the top of the pole; the lantern hangs from its end.
    std::vector<V3> arm;
    for (int i = 0; i <= 8; ++i) {
        const float a = radians(float(i) * 90 / 8);
        // The arm leaves the pole level at height 6.6, inside the pole's 7.2, and ends at (0.8,
        // 7.1).
        arm.push_back({0.8f * std::sin(a), 6.6f + 0.5f * (1 - std::cos(a)), 0});
    }
    put(m, tube(arm, std::vector<float>(arm.size(), 0.07f), 8, true), iron);
    // The rod spans the 0.7 from the arm's end at 7.1 down to 6.4, just inside the lantern's top
    // at 6.45. Arm, rod and lantern share the offset of 0.8 and must move together.
    put(m, cylinder(0.02f, 0.02f, 0.7f, 6), iron, translate(0.8f, 6.4f, 0));
    put(m,
        lathe({{0, 5.3f},
               {0.12f, 5.35f},
               {0.3f, 5.5f},
               {0.3f, 5.5f},
               {0.3f, 6.1f},
               {0.3f, 6.1f},
               {0.4f, 6.2f},
               {0.1f, 6.4f},
               {0, 6.45f}},
              6, false),
        lamp, translate(0.8f, 0, 0));
    return m;
}

Image lamppost_picture() {
    Image img(256, 256);
    metal_plates(img, 0, 0, 128, 256, 4, 1, scaled(kIron, 0.8f), 581);
    brush::rect(img, 128, 0, 256, 256, kBrassDark);
    brush::rect(img, 138, 60, 246, 200, mix(kAmber, kWhite, 0.5f));
    // Centred on the bright pane: (138 + 246) / 2 = 192 and (60 + 200) / 2 = 130.
    brush::glow(img, 192, 130, 90, kAmber, 0.5f);
    return img;
}

void make_large_props(Output& out) {
    save_static(out, "crate1", cargo_mesh());
    // The skin takes the same name as its mesh, and false stores it as a JPEG without alpha.
    save_skin(out, "crate1", cargo_picture(), false);
    save_static(out, "pillar1", pillar_mesh());
    save_skin(out, "pillar1", pillar_picture(), false);
    save_static(out, "statue1", statue_mesh());
    save_skin(out, "statue1", statue_picture(), false);
    save_static(out, "neon1", neon_sign_mesh());
    save_skin(out, "neon1", neon_sign_picture(), false);
}

void make_small_props(Output& out) {
    save_static(out, "plant1", plant_mesh());
    save_skin(out, "plant1", plant_picture(), false);
    save_static(out, "lamppost1", lamppost_mesh());
    save_skin(out, "lamppost1", lamppost_picture(), false);
}

} // namespace

// The two entries may run at the same time; the builders here keep their meshes, pictures and Rng
// in local variables.
std::vector<Job> prop_jobs() {
    return {{"large props", make_large_props}, {"small props", make_small_props}};
}

} // namespace models
