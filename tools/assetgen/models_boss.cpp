// enemy6, the boss: a twelve-unit colossus of black and crimson chrome, with
// horns, spiked shoulders, a glowing reactor on its back and claws the length
// of a man. It carries no gun: it tramples and rends.
#include "models_enemies.h"

namespace models {

using namespace geom;

namespace {

// The hip's rest height. Thigh and shin together reach 6.1, while the hip is 5.3 above an ankle at
// 0.3, so about 0.8 of slack is left for the bent knee and the stride.
constexpr float kHip = 5.6f;
constexpr float kThigh = 3.1f, kShin = 3.0f;

// Legs and body are two figures with separate skeletons, so their bone numbers count separately
// and must index only their own world list. In the pairs, side 0 lies at negative z and side 1 at
// positive z.
struct Colossus {
    Figure legs, body;
    int pelvis, thigh[2], shin[2], foot[2];
    int chest, head, upperArm[2], forearm[2];
};

// side is -1 or 1 and mirrors the horn in z. The path runs from (-0.2, 0.2, 0.45) to (-0.8, 1.3,
// 1.35) for side 1, sweeping up, out and back. The radius shrinks from 0.28 to 0.02, so the tip
// never collapses to nothing.
Mesh horn(float side) {
    std::vector<V3> path;
    std::vector<float> radius;
    for (int i = 0; i <= 8; ++i) {
        const float t = float(i) / 8;
        path.push_back(
            {-0.2f - 0.6f * t * t, 0.2f + 1.4f * t - 0.3f * t * t, side * (0.45f + 0.9f * t)});
        radius.push_back(0.26f * (1 - t) + 0.02f);
    }
    return tube(path, radius, 8, true);
}

Colossus build_colossus() {
    Colossus c;
    Figure& l = c.legs;
    c.pelvis = l.bone(-1, {0, kHip, 0});
    l.attach(c.pelvis, chamfer_box({-1.0f, -0.7f, -1.4f}, {1.0f, 0.6f, 1.4f}, 0.25f));
    // Read the transforms from the right: a plate is tilted, pushed 1.05 outward, then turned
    // about the pelvis, which puts the four plates 90 degrees apart.
    for (int k = 0; k < 4; ++k) // armour skirt
        l.attach(c.pelvis, chamfer_box({-0.1f, -1.4f, -0.5f}, {0.1f, 0, 0.5f}, 0.05f),
                 rot_y(float(k) * 90) * translate(1.05f, -0.2f, 0) * rot_z(-10));
    for (int side = 0; side < 2; ++side) {
        const float z = side ? 1.5f : -1.5f;
        c.thigh[side] = l.bone(c.pelvis, {0, 0, z});
        c.shin[side] = l.bone(c.thigh[side], {0, -kThigh, 0});
        c.foot[side] = l.bone(c.shin[side], {0, -kShin, 0});
        l.attach(c.thigh[side], sphere(0.75f, 14, 8));
        // The profile gives radius and distance along the bone. It ends at kThigh, which is also
        // the knee's offset and the length used for posing, so these have to change together.
        l.attach(c.thigh[side], limb({{0.75f, 0}, {0.8f, 1.2f}, {0.5f, kThigh}}, 12));
        l.attach(c.shin[side], sphere(0.55f, 12, 8));
        l.attach(c.shin[side],
                 chamfer_box({0.1f, -2.2f, -0.45f}, {0.75f, 0.2f, 0.45f}, 0.12f)); // greave
        l.attach(c.shin[side], limb({{0.5f, 0}, {0.45f, 1.5f}, {0.35f, kShin}}, 12));
        // The ankle sits 0.3 above the ground, so the shin's end never dips into it.
        l.attach(c.foot[side], chamfer_box({-0.7f, -0.3f, -0.65f}, {0.9f, 0.2f, 0.65f}, 0.15f));
        for (int claw = -1; claw <= 1; ++claw)
            l.attach(c.foot[side], cylinder(0.17f, 0, 0.9f, 6),
                     translate(0.8f, -0.05f, float(claw) * 0.42f) * rot_z(-80));
    }
    Figure& b = c.body;
    c.chest = b.bone(-1, {0, kHip, 0});
    b.attach(
        c.chest,
        lathe(
            {{0, 0}, {0.9f, 0}, {1.1f, 0.8f}, {1.7f, 2.4f}, {1.75f, 3.4f}, {1.2f, 4.1f}, {0, 4.2f}},
            16),
        translate(0.2f, 0.3f, 0) * scale(1, 1, 1.25f));
    b.attach(c.chest, chamfer_box({0.9f, 1.4f, -1.0f}, {1.95f, 3.6f, 1.0f}, 0.3f)); // breastplate
    // The reactor on its back, ringed, with spines.
    b.attach(c.chest, cylinder(0.7f, 0.7f, 2.6f, 16), translate(-1.5f, 1.6f, 0));
    for (float y : {2.0f, 2.8f, 3.6f})
        b.attach(c.chest, torus(0.78f, 0.12f, 18, 6), translate(-1.5f, y, 0));
    for (int k = 0; k < 4; ++k)
        b.attach(c.chest, cylinder(0.22f, 0, 1.4f, 6),
                 translate(-1.4f, 4.1f, -0.9f + 0.6f * float(k)) * rot_z(35));
    c.head = b.bone(c.chest, {1.0f, 4.5f, 0});
    b.attach(c.head, chamfer_box({-0.6f, -0.3f, -0.65f}, {0.8f, 0.8f, 0.65f}, 0.25f));
    b.attach(c.head, chamfer_box({0.3f, -0.6f, -0.5f}, {1.1f, 0.0f, 0.5f}, 0.15f)); // jaw
    // z serves as the horn's side and, times 0.3, as the eye's offset.
    for (float z : {-1.0f, 1.0f}) {
        b.attach(c.head, horn(z), translate(0, 0.6f, 0));
        b.attach(c.head, sphere(0.13f, 8, 6), translate(0.8f, 0.35f, z * 0.3f)); // eyes
    }
    for (int side = 0; side < 2; ++side) {
        const float z = side ? 2.3f : -2.3f;
        c.upperArm[side] = b.bone(c.chest, {0.3f, 3.7f, z});
        c.forearm[side] = b.bone(c.upperArm[side], {0, -2.4f, 0});
        b.attach(c.upperArm[side], sphere(0.95f, 14, 8), scale(1, 0.85f, 1)); // pauldron
        for (int k = 0; k < 3; ++k)
            b.attach(c.upperArm[side], cylinder(0.2f, 0, 0.9f, 6),
                     translate(-0.3f + 0.35f * float(k), 0.6f, 0) * rot_x(side ? 20.0f : -20.0f));
        b.attach(c.upperArm[side], limb({{0.6f, 0}, {0.62f, 1.0f}, {0.45f, 2.4f}}, 12));
        b.attach(c.forearm[side], limb({{0.45f, 0}, {0.62f, 1.3f}, {0.5f, 2.2f}}, 12));
        b.attach(c.forearm[side], cylinder(0.12f, 0, 1.6f, 6),
                 translate(-0.4f, -0.6f, 0) * rot_z(150)); // elbow blade
        for (int claw = -1; claw <= 1; ++claw)
            b.attach(c.forearm[side], cylinder(0.16f, 0, 1.7f, 6),
                     translate(0.15f, -2.25f, float(claw) * 0.3f) * rot_z(-160) *
                         rot_x(float(claw) * 12));
    }
    return c;
}

} // namespace

// Poses both figures by hand, without place_bones, and writes world matrices directly. The lift
// and the roll are the same expressions for pelvis and chest, which keeps the separate halves
// together at the waist; change one and the other must follow.
void make_colossus(Output& out) {
    const Colossus c = build_colossus();
    save_figure(out, "enemy6.walk", c.legs, kEnemyFrames, [&](int frame) {
        const float phase = cycle(frame, kEnemyFrames);
        std::vector<Mat> world(c.legs.skeleton.bones.size());
        const Mat pelvis =
            translate(0, kHip + hip_drop(phase, 0.35f), 0) * rot_x(5 * std::sin(phase));
        world[size_t(c.pelvis)] = pelvis;
        for (int side = 0; side < 2; ++side) {
            const float z = side ? 1.5f : -1.5f;
            // The ankle rests at 0.3, the depth of the foot block under its joint, so the sole
            // meets the ground. Adding kPi for one side puts the legs half a stride apart.
            const V3 foot =
                V3{0.4f, 0.3f, z * 1.1f} + foot_path(phase + (side ? kPi : 0), 3.6f, 1.3f);
            // Solves the leg from the moving hip to the wanted ankle; the last vector is the way
            // the knee points, here forward. The results are world matrices already, so they are
            // stored without multiplying by the pelvis.
            const LegPlacement leg =
                reach_leg(pelvis.point({0, 0, z}), foot, kThigh, kShin, {1, 0, 0});
            world[size_t(c.thigh[side])] = leg.thigh;
            world[size_t(c.shin[side])] = leg.shin;
            world[size_t(c.foot[side])] = leg.foot;
        }
        return world;
    });
    save_figure(out, "enemy6.top", c.body, kEnemyFrames, [&](int frame) {
        const float phase = cycle(frame, kEnemyFrames);
        std::vector<Mat> world(c.body.skeleton.bones.size());
        const Mat chest = translate(0, kHip + hip_drop(phase, 0.35f), 0) *
                          rot_x(5 * std::sin(phase)) * rot_y(-7 * std::sin(phase)) * rot_z(-6);
        world[size_t(c.chest)] = chest;
        // This offset and the arm offsets below repeat the joints given in build_colossus. The
        // pose doesn't read them from the skeleton, so a moved joint has to be moved here too.
        world[size_t(c.head)] =
            chest * translate(1.0f, 4.5f, 0) * rot_y(10 * std::sin(phase * 0.5f)) * rot_z(-8);
        for (int side = 0; side < 2; ++side) {
            // The half-turn goes to side 0 here but to side 1 for the legs, so an arm swings
            // against the leg on its own side. With swing between -22 and 22, the shoulder angle
            // runs from -2 to 42 degrees and the elbow from 41.8 to 68.2.
            const float swing = 22 * std::sin(phase + (side ? 0 : kPi));
            const Mat upper = chest * translate(0.3f, 3.7f, side ? 2.3f : -2.3f) *
                              rot_z(20 + swing) * rot_x(side ? 15.0f : -15.0f);
            world[size_t(c.upperArm[side])] = upper;
            world[size_t(c.forearm[side])] =
                upper * translate(0, -2.4f, 0) * rot_z(55 + 0.6f * swing);
        }
        return world;
    });
    save_skin(out, "enemy6", skins::chrome(brush::rgb(0x8A0A10), brush::rgb(0xFF5020), 0.4f, 761),
              false);
}

} // namespace models
