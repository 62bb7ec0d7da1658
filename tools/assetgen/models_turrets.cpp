// The two turrets. They never walk: their ".walk" is a base whose sensors turn
// and pulse through the 16 frames, their ".top" the gun housing that the game
// turns towards the player.
//  enemy3: an amber sentinel on a tripod, twin cannons.
//  enemy4: a violet bunker with a six-barrelled rotary gun.
#include "models_enemies.h"

namespace models {

using namespace geom;

namespace {

// ---- enemy3: sentinel ----------------------------------------------------------------

struct Sentinel {
    // Kept as two figures because each is saved as its own model with its own poses.
    Figure base, head;
    int stand, collar;
    int housing, barrels;
};

// Builds both figures with the guns along +x. The bone positions given here are repeated in the
// poses of make_sentinel, so a change to one needs the same change there.
Sentinel build_sentinel() {
    Sentinel s;
    Figure& b = s.base;
    s.stand = b.bone(-1, {0, 0, 0});
    b.attach(s.stand, cylinder(0.38f, 0.3f, 2.7f, 12));
    for (int k = 0; k < 3; ++k) {
        const Mat around = rot_y(float(k) * 120 + 60);
        // The box hangs below its origin, so the 38 degree tilt swings the leg outwards about its
        // top end. The move and the turn around the post come after.
        b.attach(s.stand, chamfer_box({-0.12f, -1.9f, -0.12f}, {0.12f, 0, 0.12f}, 0.04f),
                 around * translate(0.2f, 2.0f, 0) * rot_z(38));
        b.attach(s.stand, cylinder(0.3f, 0.22f, 0.12f, 10), around * translate(1.45f, 0, 0));
    }
    s.collar = b.bone(s.stand, {0, 2.35f, 0});
    b.attach(s.collar, torus(0.62f, 0.1f, 18, 6));
    for (int k = 0; k < 2; ++k) {
        const Mat arm = rot_y(float(k) * 180);
        b.attach(s.collar, box({0.6f, -0.05f, -0.05f}, {1.1f, 0.05f, 0.05f}), arm);
        // A shallow dish, its rim at 0.16 and its centre at 0.06. Tipping it by 70 degrees makes
        // it face outwards, 20 degrees above level.
        b.attach(s.collar,
                 lathe({{0.05f, 0}, {0.3f, 0.1f}, {0.35f, 0.16f}, {0.35f, 0.16f}, {0, 0.06f}}, 10),
                 arm * translate(1.1f, 0, 0) * rot_z(-70));
    }
    Figure& h = s.head;
    // Sits at the top of the 2.7 high stand, although the two belong to different figures.
    s.housing = h.bone(-1, {0, 2.7f, 0});
    h.attach(s.housing, chamfer_box({-0.85f, 0, -0.75f}, {0.8f, 1.3f, 0.75f}, 0.25f));
    h.attach(s.housing, sphere(0.3f, 12, 8), translate(0.82f, 0.45f, 0));
    h.attach(s.housing, torus(0.32f, 0.05f, 14, 6), translate(0.8f, 0.45f, 0) * rot_z(90));
    h.attach(s.housing,
             chamfer_box({-1.2f, 0.2f, -0.35f}, {-0.8f, 1.0f, 0.35f}, 0.08f)); // counterweight
    // A bone of their own lets the barrels slide in recoil while still following the housing.
    s.barrels = h.bone(s.housing, {0.7f, 1.05f, 0});
    for (float z : {-0.32f, 0.32f}) {
        h.attach(s.barrels, cylinder(0.14f, 0.12f, 1.7f, 10), translate(0, 0, z) * rot_z(-90));
        // Muzzle sleeves run from 1.55 to 1.8, covering the barrel ends at 1.7.
        h.attach(s.barrels, cylinder(0.18f, 0.18f, 0.25f, 10), translate(1.55f, 0, z) * rot_z(-90));
    }
    return s;
}

} // namespace

void make_sentinel(Output& out) {
    const Sentinel s = build_sentinel();
    // The callback returns one matrix per bone, in the order the bones were made. With 16 frames
    // the collar steps 22.5 degrees and ends at 337.5, so the wrap to frame 0 is one more equal
    // step.
    save_figure(out, "enemy3.walk", s.base, kEnemyFrames, [&](int frame) {
        // The sensor collar turns once round over the cycle.
        return std::vector<Mat>{Mat{}, translate(0, 2.35f, 0) *
                                           rot_y(360.0f * float(frame) / kEnemyFrames)};
    });
    save_figure(out, "enemy3.top", s.head, kEnemyFrames, [&](int frame) {
        const float phase = cycle(frame, kEnemyFrames);
        const Mat housing = translate(0, 2.7f, 0) * rot_z(2 * std::sin(phase));
        // The barrels kick back twice per cycle and run out again.
        const float sinceShot = float(frame % 8) / 8;
        // The kick is 0.25 at frame 0, about 0.12 at frame 1 and 0.01 at frame 4, then jumps back
        // to full at frame 8.
        const float kick = 0.25f * std::exp(-6 * sinceShot);
        // The housing matrix is multiplied in by hand, so the barrels nod with it and recoil along
        // their own tilted axis.
        return std::vector<Mat>{housing, housing * translate(0.7f - kick, 1.05f, 0)};
    });
    // The fixed seed places the lamps and skyline, so the picture comes out the same on every run.
    save_skin(out, "enemy3", skins::chrome(brush::rgb(0xFFA020), brush::rgb(0xFFF0A0), 0.25f, 731),
              false);
}

namespace {

// ---- enemy4: bastion -----------------------------------------------------------------

struct Bastion {
    Figure base, top;
    int bunker, ring;
    int dome, rotor;
};

// Same split as the sentinel: ring and dome both sit at 1.95, just above the bunker's flat top at
// 1.9, and make_bastion repeats these offsets.
Bastion build_bastion() {
    Bastion s;
    Figure& b = s.base;
    s.bunker = b.bone(-1, {0, 0, 0});
    b.attach(s.bunker, lathe({{0, 0},
                              {1.95f, 0},
                              {1.95f, 0},
                              {1.95f, 0.3f},
                              {1.7f, 1.5f},
                              {1.7f, 1.5f},
                              {1.3f, 1.9f},
                              {1.3f, 1.9f},
                              {0, 1.9f}},
                             6, false));
    // The slabs stand at 30, 90 and so on to 330 degrees. Their 12 degree lean matches the wall
    // profile, which draws in 0.25 over a rise of 1.2.
    for (int k = 0; k < 6; ++k)
        b.attach(s.bunker, chamfer_box({1.55f, 0.5f, -0.35f}, {1.9f, 1.1f, 0.35f}, 0.05f),
                 rot_y(30 + float(k) * 60) * rot_z(12));
    s.ring = b.bone(s.bunker, {0, 1.95f, 0});
    b.attach(s.ring, torus(1.2f, 0.1f, 24, 6));
    for (int k = 0; k < 3; ++k)
        b.attach(s.ring, cylinder(0.06f, 0.02f, 1.1f, 6),
                 rot_y(float(k) * 120) * translate(1.2f, 0, 0) * rot_z(10));
    Figure& t = s.top;
    s.dome = t.bone(-1, {0, 1.95f, 0});
    t.attach(s.dome,
             lathe({{1.15f, 0}, {1.15f, 0.4f}, {1.0f, 0.95f}, {0.6f, 1.35f}, {0, 1.5f}}, 20),
             scale(1.1f, 1, 1));
    // Multiplying the angle by z mirrors the tilt, so both side plates lean inwards at the top.
    for (float z : {-1.0f, 1.0f})
        t.attach(s.dome, chamfer_box({-0.6f, 0.2f, -0.12f}, {1.1f, 1.5f, 0.12f}, 0.06f),
                 translate(0, 0, z * 1.05f) * rot_x(z * -12));
    t.attach(s.dome, cylinder(0.4f, 0.4f, 0.5f, 14), translate(0.9f, 1.05f, 0) * rot_z(-90));
    // Starts where the 0.5 long mount ends, 0.9 + 0.5 = 1.4, with the bone's x axis as the spin
    // axis.
    s.rotor = t.bone(s.dome, {1.4f, 1.05f, 0});
    for (int k = 0; k < 6; ++k) {
        // Each barrel is moved off the axis first and then turned around it. Centres end up 0.24
        // apart, leaving 0.08 between barrels of radius 0.08.
        const Mat round = rot_x(float(k) * 60) * translate(0, 0.24f, 0);
        t.attach(s.rotor, cylinder(0.08f, 0.08f, 1.5f, 8), round * rot_z(-90));
    }
    t.attach(s.rotor, torus(0.26f, 0.05f, 14, 6), translate(1.2f, 0, 0) * rot_z(90));
    t.attach(s.rotor, torus(0.26f, 0.05f, 14, 6), translate(0.3f, 0, 0) * rot_z(90));
    return s;
}

} // namespace

void make_bastion(Output& out) {
    const Bastion s = build_bastion();
    save_figure(out, "enemy4.walk", s.base, kEnemyFrames, [&](int frame) {
        return std::vector<Mat>{Mat{}, translate(0, 1.95f, 0) *
                                           rot_y(-360.0f * float(frame) / kEnemyFrames)};
    });
    // At 15 degrees a frame, 16 frames make 240 degrees, or four barrel spacings, so the wrap
    // shows no jump. Another speed must also end on a multiple of 60.
    save_figure(out, "enemy4.top", s.top, kEnemyFrames, [&](int frame) {
        const Mat dome = translate(0, 1.95f, 0);
        // The barrels spin a sixth of a turn every four frames, so the cycle loops.
        return std::vector<Mat>{dome,
                                dome * translate(1.4f, 1.05f, 0) * rot_x(15.0f * float(frame))};
    });
    save_skin(out, "enemy4", skins::chrome(brush::rgb(0xB040FF), brush::rgb(0xFF60D0), 0.5f, 741),
              false);
}

} // namespace models
