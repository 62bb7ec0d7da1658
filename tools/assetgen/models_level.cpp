// The level pieces on the 10-unit grid: floors, walls, doors, wall lifts,
// glass, the stacked wall segments, roofs, ceiling lamps and edge rails.
// Walls and doors run along X, centred on the origin, standing on y = 0.
#include "models_build.h"

namespace models {
namespace {

using namespace geom;
using namespace skins;
using brush::Image;

constexpr float kHalf = 5; // half a grid cell

// ---- Skins ------------------------------------------------------------------

// The wall picture: cornice at the top, a frieze of stars, dressed stone,
// a dark plinth at the foot. The wall models map their trims onto these bands.
constexpr float kCorniceRows = 28, kFriezeRows = 72, kPlinthRows = 470;

Image wall_picture(uint32_t seed, Colour inlay) {
    Image img(512, 512);
    stone_blocks(img, 8, 4, kStone, seed);
    weather(img, 0.5f, seed + 1);
    Image trim(512, 512);
    metal_plates(trim, 0, 0, 512, int(kCorniceRows), 1, 8, kBrassDark, seed + 2);
    for (int y = 0; y < int(kCorniceRows); ++y)
        for (int x = 0; x < 512; ++x) img.at(x, y) = trim.at(x, y);
    star_band(img, kCorniceRows, kFriezeRows, kStoneDark, inlay);
    brush::rect(img, 0, kPlinthRows, 512, 512, kStoneDark);
    brush::rect(img, 0, kPlinthRows, 512, kPlinthRows + 4, scaled(kStone, 1.3f));
    brush::multiply_noise(img, 8, 0.25f, seed + 3);
    return img;
}

// A facade storey for the tall walls around a level: stone with two arched
// windows lit from inside.
Image facade_picture(uint32_t seed, bool roundWindow) {
    Image img(512, 512);
    stone_blocks(img, 8, 4, scaled(kStone, 0.9f), seed);
    weather(img, 0.6f, seed + 1);
    const float centres[2] = {140, 372};
    for (float cx : centres) {
        if (roundWindow) {
            brush::disc(img, cx, 230, 86, kStoneDark);
            brush::disc(img, cx, 230, 70, mix(kAmber, kFire, 0.3f));
            brush::glow(img, cx, 230, 80, kAmber, 0.5f);
            for (int k = 0; k < 4; ++k) {
                const float a = float(k) * 3.14159f / 4;
                brush::line(img, cx - 70 * std::cos(a), 230 - 70 * std::sin(a),
                            cx + 70 * std::cos(a), 230 + 70 * std::sin(a), 6, kMortar);
            }
            continue;
        }
        // Pointed arch: a tall rectangle under a disc, with a lattice.
        brush::rect(img, cx - 66, 200, cx + 66, 420, kStoneDark);
        brush::disc(img, cx, 200, 66, kStoneDark);
        brush::rect(img, cx - 52, 200, cx + 52, 410, mix(kAmber, kFire, 0.35f));
        brush::disc(img, cx, 200, 52, mix(kAmber, kWhite, 0.2f));
        brush::glow(img, cx, 300, 110, kAmber, 0.35f);
        for (float x = cx - 52; x <= cx + 52; x += 26) brush::line(img, x, 150, x, 410, 4, kMortar);
        for (float y = 226; y <= 410; y += 46) brush::line(img, cx - 52, y, cx + 52, y, 4, kMortar);
        brush::rect(img, cx - 76, 418, cx + 76, 436, scaled(kStone, 1.2f));
    }
    star_band(img, 0, 40, kStoneDark, kCyan);
    return img;
}

Image floor_picture(uint32_t seed, bool ornament) {
    Image img(512, 512);
    stone_blocks(img, 2, 2, scaled(kStone, 0.8f), seed);
    weather(img, 0.35f, seed + 1);
    // Brass inlay along the tile's edge and across its middle.
    for (float p : {3.0f, 256.0f, 509.0f}) {
        brush::rect(img, 0, p - 3, 512, p + 3, kBrassDark);
        brush::rect(img, p - 3, 0, p + 3, 512, kBrassDark);
    }
    if (ornament) {
        // A small brass star where the seams cross: the tiles are mixed at
        // random, so the detail must not make a pattern of its own.
        brush::disc(img, 256, 256, 46, scaled(kStoneDark, 0.9f));
        skins::star(img, 256, 256, 40, kBrassDark);
        skins::star(img, 256, 256, 26, kBrass);
        brush::disc(img, 256, 256, 7, mix(kCyan, kWhite, 0.3f));
    }
    brush::multiply_noise(img, 4, 0.2f, seed + 4);
    return img;
}

Image foundation_picture(uint32_t seed) {
    Image img(512, 512);
    stone_blocks(img, 5, 3, scaled(kStoneDark, 0.9f), seed);
    weather(img, 0.9f, seed + 1);
    // Old pipes running down the shaft, with a leak glowing green.
    for (float x : {96.0f, 410.0f}) {
        brush::rect(img, x - 14, 0, x + 14, 512, kIron);
        brush::rect(img, x - 14, 0, x - 8, 512, scaled(kSteel, 0.9f));
        for (float y = 40; y < 512; y += 150)
            brush::rect(img, x - 20, y, x + 20, y + 14, kBrassDark);
    }
    brush::line(img, 300, 120, 306, 512, 5, mix(kGreen, kBlack, 0.4f));
    brush::glow(img, 300, 130, 40, kGreen, 0.4f);
    return img;
}

Image ceiling_picture(uint32_t seed) {
    Image img(512, 512, kIron);
    metal_plates(img, 0, 0, 512, 512, 4, 4, scaled(kIron, 0.9f), seed);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const float cx = 64 + 128 * float(i), cy = 64 + 128 * float(j);
            brush::disc(img, cx, cy, 6, mix(kCyan, kWhite, 0.5f));
            brush::glow(img, cx, cy, 30, kCyan, 0.5f);
        }
    return img;
}

// Door skin: frame metal on the left half, the door leaf on the right.
Image door_picture(uint32_t seed, bool open) {
    Image img(512, 512);
    metal_plates(img, 0, 0, 256, 512, 6, 2, kSteel, seed);
    hazard(img, 0, 470, 256, 512, 14, kAmber, kMortar);
    const Colour status = open ? kGreen : kRed;
    brush::rect(img, 100, 20, 156, 40, scaled(status, 0.8f));
    brush::glow(img, 128, 30, 50, status, 0.6f);
    metal_plates(img, 256, 0, 512, 512, 4, 1, scaled(kBrass, 0.8f), seed + 1);
    // The leaf: a carved star and a light strip along its closing edge.
    skins::star(img, 384, 200, 80, kBrassDark);
    skins::star(img, 384, 200, 60, scaled(kBrass, 1.1f));
    brush::disc(img, 384, 200, 20, mix(kCyan, kWhite, 0.3f));
    brush::neon(img, 500, 20, 500, 492, 6, open ? kGreen : kCyan);
    brush::rect(img, 270, 330, 500, 344, kBrassDark);
    brush::rect(img, 270, 420, 500, 434, kBrassDark);
    return img;
}

// Wall lift skin: iron for the posts and beam on the left quarter, the gate
// on the rest (bars of old iron, or a slatted shutter).
Image lift_picture(uint32_t seed, bool shutter, bool open) {
    Image img(512, 512);
    metal_plates(img, 0, 0, 128, 512, 8, 1, kIron, seed);
    hazard(img, 0, 0, 128, 60, 12, kAmber, kMortar);
    const Colour status = open ? kGreen : kRed;
    brush::disc(img, 64, 90, 14, status);
    brush::glow(img, 64, 90, 40, status, 0.6f);
    if (shutter) {
        metal_plates(img, 128, 0, 512, 512, 10, 1, kSteel, seed + 1);
        hazard(img, 128, 450, 512, 512, 18, kAmber, kMortar);
    } else {
        metal_plates(img, 128, 0, 512, 512, 3, 2, mix(kIron, kWood, 0.3f), seed + 1);
        brush::multiply_noise(img, 16, 0.4f, seed + 2);
    }
    return img;
}

// ---- Geometry ---------------------------------------------------------------

Rect band(float y0, float y1) {
    return pixels(0, y0, 512, y1, 512);
}

// A wall slab with its cornice and plinth, one cell wide.
Mesh wall_mesh() {
    Mesh m;
    Mesh slab = box({-kHalf, 0, -0.5f}, {kHalf, 10, 0.5f});
    tessellate(slab, 2);
    put(m, slab);
    put(m, box({-kHalf, 9.45f, -0.7f}, {kHalf, 10, 0.7f}), band(0, kCorniceRows));
    put(m, box({-kHalf, 0, -0.62f}, {kHalf, 0.45f, 0.62f}), band(kPlinthRows, 512));
    return m;
}

// A plain segment of the stacked walls (shafts and tall walls), one cell wide.
Mesh segment_mesh(float thickness) {
    Mesh m = box({-kHalf, 0, -thickness}, {kHalf, 10, thickness});
    tessellate(m, 2);
    return m;
}

Mesh floor_mesh() {
    Mesh m = box({-kHalf, -0.4f, -kHalf}, {kHalf, 0, kHalf});
    tessellate(m, 2);
    return m;
}

Mesh roof_mesh(float y) {
    Mesh m = box({-kHalf, y, -kHalf}, {kHalf, y + 0.5f, kHalf});
    tessellate(m, 1);
    return m;
}

// A door frame, with its two sliding leaves closed (or slid into the jambs).
// The opening is 6 wide and 8 high.
Mesh door_mesh(bool open) {
    Mesh m;
    const Rect frame = pixels(0, 0, 256, 512, 512);
    const Rect leaf = pixels(256, 0, 512, 512, 512);
    const Rect leafMirrored{leaf.u1, leaf.v0, leaf.u0, leaf.v1};
    put(m, chamfer_box({-kHalf, 0, -0.7f}, {-3, 10, 0.7f}, 0.12f), frame);
    put(m, chamfer_box({3, 0, -0.7f}, {kHalf, 10, 0.7f}, 0.12f), frame);
    put(m, chamfer_box({-3, 8, -0.6f}, {3, 10, 0.6f}, 0.1f), frame);
    if (!open) {
        put(m, box({-3, 0, -0.18f}, {0, 8, 0.18f}), leafMirrored);
        put(m, box({0, 0, -0.18f}, {3, 8, 0.18f}), leaf);
    } else {
        // Only the leaves' closing edges show at the jambs.
        put(m, box({-3.15f, 0, -0.18f}, {-2.95f, 8, 0.18f}), leafMirrored);
        put(m, box({2.95f, 0, -0.18f}, {3.15f, 8, 0.18f}), leaf);
    }
    return m;
}

// Wall lift: two posts and a lintel one cell wide and 10 high, with a gate
// that fills the opening (closed) or has sunk into the floor, leaving its top
// edge as a threshold (open).
Mesh lift_mesh(bool shutter, bool open) {
    Mesh m;
    const Rect iron = pixels(0, 0, 128, 512, 512);
    const Rect gate = pixels(128, 0, 512, 512, 512);
    put(m, chamfer_box({-kHalf, 0, -0.6f}, {-4.5f, 10, 0.6f}, 0.08f), iron);
    put(m, chamfer_box({4.5f, 0, -0.6f}, {kHalf, 10, 0.6f}, 0.08f), iron);
    put(m, chamfer_box({-kHalf, 9.3f, -0.6f}, {kHalf, 10, 0.6f}, 0.08f), iron);
    const float y0 = open ? -9.0f : 0;
    if (shutter) {
        Mesh slab = box({-4.5f, y0, -0.3f}, {4.5f, y0 + 9.3f, 0.3f});
        tessellate(slab, 1);
        put(m, slab, gate);
        return m;
    }
    for (int i = 0; i < 8; ++i) {
        const float x = -3.9f + float(i) * (7.8f / 7);
        put(m, box({x - 0.14f, y0, -0.14f}, {x + 0.14f, y0 + 9.3f, 0.14f}), gate);
    }
    for (float y : {0.2f, 3.4f, 6.6f, 9.1f})
        put(m, box({-4.5f, y0 + y - 0.2f, -0.22f}, {4.5f, y0 + y + 0.2f, 0.22f}), gate);
    return m;
}

Mesh glass_mesh() {
    Mesh m;
    put(m, box({-kHalf, 0, -0.25f}, {-4.75f, 10, 0.25f}));
    put(m, box({4.75f, 0, -0.25f}, {kHalf, 10, 0.25f}));
    put(m, box({-4.75f, 0, -0.25f}, {4.75f, 0.4f, 0.25f}));
    put(m, box({-4.75f, 9.6f, -0.25f}, {4.75f, 10, 0.25f}));
    put(m, box({-4.75f, 4.9f, -0.12f}, {4.75f, 5.1f, 0.12f}));
    Mesh pane = box({-4.75f, 0.4f, -0.06f}, {4.75f, 9.6f, 0.06f});
    tessellate(pane, 2);
    put(m, pane);
    return m;
}

// The rail along an open tile edge: it runs along local Z (the game turns it
// across the edge); the game hangs a green and a red lamp at z = -2 and +2.
Mesh border_mesh() {
    Mesh m;
    for (float z : {-3.35f, 3.35f}) {
        put(m, cylinder(0.15f, 0.12f, 1.05f, 10), kWhole, translate(0, 0, z));
        put(m, sphere(0.17f, 10, 6), kWhole, translate(0, 1.08f, z));
    }
    for (float y : {0.45f, 0.9f})
        put(m, cylinder(0.07f, 0.07f, 6.7f, 8), kWhole, translate(0, y, 3.35f) * rot_x(-90));
    for (float z : {-2.0f, 2.0f})
        put(m, cylinder(0.12f, 0.09f, 0.22f, 10), kWhole, translate(0, 0.9f, z));
    return m;
}

// A ceiling girder across the cell with a brass lantern hanging from it; the
// game draws the lantern's glow at height 9.5.
Mesh rooflamp_mesh() {
    Mesh m;
    const Rect iron = pixels(0, 0, 256, 128, 256);
    put(m, box({-kHalf, 10.75f, -0.12f}, {kHalf, 10.85f, 0.12f}), iron);
    put(m, box({-kHalf, 10.35f, -0.12f}, {kHalf, 10.45f, 0.12f}), iron);
    put(m, box({-kHalf, 10.45f, -0.04f}, {kHalf, 10.75f, 0.04f}), iron);
    put(m, cylinder(0.03f, 0.03f, 0.35f, 6), iron, translate(0, 10.0f, 0));
    const std::vector<V2> lantern = {{0, 8.7f},      {0.08f, 8.75f}, {0.1f, 8.9f},   {0.42f, 9.0f},
                                     {0.42f, 9.0f},  {0.46f, 9.1f},  {0.46f, 9.9f},  {0.46f, 9.9f},
                                     {0.36f, 10.0f}, {0.3f, 10.15f}, {0.12f, 10.3f}, {0, 10.38f}};
    put(m, lathe(lantern, 8, false), pixels(0, 128, 256, 256, 256));
    return m;
}

Image rooflamp_picture(uint32_t seed) {
    Image img(256, 256);
    metal_plates(img, 0, 0, 256, 128, 2, 4, kIron, seed);
    // The lantern, unrolled: brass frames between glowing pierced panes.
    brush::rect(img, 0, 128, 256, 256, kBrass);
    for (int i = 0; i < 8; ++i) {
        const float cx = 16 + 32 * float(i);
        brush::rect(img, cx - 12, 158, cx + 12, 232, mix(kAmber, kWhite, 0.45f));
        skins::star(img, cx, 195, 9, kBrassDark);
        brush::glow(img, cx, 195, 28, kAmber, 0.4f);
    }
    brush::multiply_noise(img, 8, 0.2f, seed + 1);
    return img;
}

// ---- Jobs -------------------------------------------------------------------

void make_walls(Output& out) {
    save_static(out, "wall1", wall_mesh());
    save_skin(out, "wall1", wall_picture(101, kCyan), false);
    save_static(out, "up1", segment_mesh(0.5f));
    save_skin(out, "up1", facade_picture(102, false), false);
    save_static(out, "up2", segment_mesh(0.45f));
    save_skin(out, "up2", facade_picture(103, true), false);
    save_static(out, "down1", segment_mesh(0.5f));
    save_skin(out, "down1", foundation_picture(104), false);
}

void make_floors(Output& out) {
    save_static(out, "floor1", floor_mesh());
    save_skin(out, "floor1", floor_picture(111, false), false);
    save_static(out, "floor2", floor_mesh());
    save_skin(out, "floor2", floor_picture(112, true), false);
    save_static(out, "roof1", roof_mesh(60));
    save_skin(out, "roof1", ceiling_picture(113), false);
    save_static(out, "roof2", roof_mesh(0));
    save_skin(out, "roof2", ceiling_picture(114), false);
}

void make_doors(Output& out) {
    save_static(out, "door1", door_mesh(false));
    save_skin(out, "door1", door_picture(121, false), false);
    save_static(out, "dooropen1", door_mesh(true));
    save_skin(out, "dooropen1", door_picture(121, true), false);
}

void make_lifts(Output& out) {
    save_static(out, "walllift1", lift_mesh(false, false));
    save_skin(out, "walllift1", lift_picture(131, false, false), false);
    save_static(out, "wallliftopen1", lift_mesh(false, true));
    save_skin(out, "wallliftopen1", lift_picture(131, false, true), false);
    save_static(out, "walllift2", lift_mesh(true, false));
    save_skin(out, "walllift2", lift_picture(132, true, false), false);
    save_static(out, "wallliftopen2", lift_mesh(true, true));
    save_skin(out, "wallliftopen2", lift_picture(132, true, true), false);
}

void make_fittings(Output& out) {
    save_static(out, "glass1", glass_mesh());
    // Glass reflects (sphere-mapped) and lets some light through when blended.
    Image glass = chrome(rgb(0x2A7A96), kCyan, 0.5f, 141);
    for (brush::Colour& c : glass.px) c.a = 0.45f;
    save_skin(out, "glass1", glass, true);
    save_static(out, "border1", border_mesh());
    save_skin(out, "border1", chrome(rgb(0x8090A8), kCyan, 0.2f, 142), false);
    save_static(out, "rooflamp", rooflamp_mesh());
    save_skin(out, "rooflamp", rooflamp_picture(143), false);
}

} // namespace

std::vector<Job> level_jobs() {
    return {{"walls", make_walls},
            {"floors", make_floors},
            {"doors", make_doors},
            {"lifts", make_lifts},
            {"fittings", make_fittings}};
}

} // namespace models
