// The walking enemies. Each kind is a ".walk" (legs, along the walking
// heading) and a ".top" (body and weapon, turned to the player) with the same
// 16-frame stride, so one frame number drives both.
//  enemy1: a red stalker drone on bird legs, one cannon under its eye.
//  enemy2: a green four-legged mantis with a twin spitter.
//  enemy5: a pale, hunched alien brute with claws instead of a gun.
#include "models_enemies.h"

namespace models {
namespace {

using namespace geom;

// ---- enemy1: stalker drone ------------------------------------------------------

constexpr float kDroneHip = 2.9f;

// The legs and the pod are separate figures, so pelvis and pod are both roots, each in its own
// skeleton. Side 0 is at negative z.
struct Drone {
    Figure legs, body;
    int pelvis, thigh[2], shin[2], foot[2];
    int pod;
};

Drone build_drone() {
    Drone d;
    Figure& l = d.legs;
    d.pelvis = l.bone(-1, {0, kDroneHip, 0});
    l.attach(d.pelvis, chamfer_box({-0.45f, -0.3f, -0.6f}, {0.45f, 0.25f, 0.6f}, 0.08f));
    for (int side = 0; side < 2; ++side) {
        const float z = side ? 0.7f : -0.7f;
        d.thigh[side] = l.bone(d.pelvis, {0, 0, z});
        // The offsets 1.6 and 1.7 are the thigh and shin lengths. The meshes below are built to
        // them and make_drone passes the same numbers to reach_leg, so a new length has to be set
        // in all three places or the joints come apart.
        d.shin[side] = l.bone(d.thigh[side], {0, -1.6f, 0});
        d.foot[side] = l.bone(d.shin[side], {0, -1.7f, 0});
        l.attach(d.thigh[side], sphere(0.28f, 12, 8));
        l.attach(d.thigh[side], chamfer_box({-0.18f, -1.6f, -0.14f}, {0.18f, 0, 0.14f}, 0.05f));
        l.attach(d.shin[side], sphere(0.2f, 10, 6));
        // The cylinder grows upwards from its base, so it is moved down by its full length to span
        // knee to ankle.
        l.attach(d.shin[side], cylinder(0.1f, 0.1f, 1.7f, 8), translate(0, -1.7f, 0));
        l.attach(d.shin[side], cylinder(0.16f, 0.14f, 0.8f, 10), translate(0, -0.9f, 0.0f));
        l.attach(d.foot[side], sphere(0.14f, 8, 6));
        // The toe is tilted down first and then fanned out by -35, 0 or 35 degrees about the
        // ankle. The other order would tilt the side toes sideways.
        for (int toe = -1; toe <= 1; ++toe)
            l.attach(d.foot[side], chamfer_box({0, -0.1f, -0.06f}, {0.55f, 0.05f, 0.06f}, 0.02f),
                     rot_y(float(toe) * 35) * rot_z(-8));
        l.attach(d.foot[side], chamfer_box({-0.35f, -0.1f, -0.05f}, {0, 0.04f, 0.05f}, 0.02f));
    }
    Figure& b = d.body;
    d.pod = b.bone(-1, {0, kDroneHip, 0});
    b.attach(d.pod, sphere(0.95f, 18, 12), translate(0.1f, 0.85f, 0) * scale(1.2f, 0.85f, 0.95f));
    b.attach(d.pod, sphere(0.32f, 12, 8), translate(1.08f, 1.0f, 0));                  // eye
    b.attach(d.pod, torus(0.34f, 0.06f, 14, 6), translate(1.0f, 1.0f, 0) * rot_z(90)); // eye ring
    // Turning by -90 degrees about z points the cylinder forward along x. The barrel runs from 0.7
    // to 2.3 and the muzzle from 2.1 to 2.4, so the two overlap and the muzzle sticks out by 0.1.
    b.attach(d.pod, cylinder(0.16f, 0.12f, 1.6f, 10),
             translate(0.7f, 0.55f, 0) * rot_z(-90)); // cannon
    b.attach(d.pod, cylinder(0.22f, 0.22f, 0.3f, 10),
             translate(2.1f, 0.55f, 0) * rot_z(-90)); // muzzle
    for (float z : {-0.55f, 0.55f})
        b.attach(d.pod,
                 chamfer_box({-0.9f, 0.5f, z - 0.15f}, {-0.2f, 1.5f, z + 0.15f}, 0.06f)); // vents
    b.attach(d.pod, cylinder(0.03f, 0.01f, 1.2f, 6), translate(-0.4f, 1.5f, 0.3f) * rot_z(15));
    // Sits on the tip of the thin rod above: 1.2 long and leaning 15 degrees back from (-0.4,
    // 1.5), it ends at about (-0.71, 2.66). Change the rod and this point must be worked out
    // again.
    b.attach(d.pod, sphere(0.07f, 6, 4), translate(-0.71f, 2.66f, 0.3f));
    return d;
}

void make_drone(Output& out) {
    const Drone d = build_drone();
    save_figure(out, "enemy1.walk", d.legs, kEnemyFrames, [&](int frame) {
        const float phase = cycle(frame, kEnemyFrames);
        std::vector<Mat> world(d.legs.skeleton.bones.size());
        // The pod below uses the same lift and roll, which holds it on the pelvis although the two
        // are saved apart.
        const Mat pelvis =
            translate(0, kDroneHip + hip_drop(phase, 0.15f), 0) * rot_x(4 * std::sin(phase));
        world[size_t(d.pelvis)] = pelvis;
        for (int side = 0; side < 2; ++side) {
            const float z = side ? 0.7f : -0.7f;
            const V3 hip = pelvis.point({0, 0, z});
            // The ankle rests at 0.12, slightly outside the hip at 1.05 times its z. The second
            // leg runs half a stride later through kPi.
            const V3 foot =
                V3{0.2f, 0.12f, z * 1.05f} + foot_path(phase + (side ? kPi : 0), 2.6f, 0.7f);
            // Bird legs: the knee bends backwards.
            const LegPlacement leg = reach_leg(hip, foot, 1.6f, 1.7f, {-1, 0.2f, 0});
            world[size_t(d.thigh[side])] = leg.thigh;
            world[size_t(d.shin[side])] = leg.shin;
            world[size_t(d.foot[side])] = leg.foot;
        }
        return world;
    });
    save_figure(out, "enemy1.top", d.body, kEnemyFrames, [&](int frame) {
        const float phase = cycle(frame, kEnemyFrames);
        // The body has a single bone, so the list holds one matrix and its place matches d.pod.
        // The added pitch has twice the frequency, giving two nods for one stride.
        return std::vector<Mat>{translate(0, kDroneHip + hip_drop(phase, 0.15f), 0) *
                                rot_x(4 * std::sin(phase)) * rot_z(2 * std::sin(phase * 2))};
    });
    save_skin(out, "enemy1", skins::chrome(brush::rgb(0xFF3A2A), brush::rgb(0xFFD040), 0.3f, 711),
              false);
}

// ---- enemy2: mantis ------------------------------------------------------------------

constexpr float kMantisBody = 2.3f;

// The legs have no foot bones: the tibia narrows to a point that stands on the ground itself. The
// four-element arrays follow the order of kMantisLegAngle.
struct Mantis {
    Figure legs, body;
    int base, femur[4], tibia[4];
    int thorax, head, arm[2];
};

// Degrees around the body, from forward x towards z. Entries 0 and 2 are opposite each other, as
// are 1 and 3, and pose_mantis_legs relies on this order to pick the diagonal pairs.
const float kMantisLegAngle[4] = {40, 140, 220, 320};

Mantis build_mantis() {
    Mantis m;
    Figure& l = m.legs;
    m.base = l.bone(-1, {0, kMantisBody, 0});
    l.attach(m.base, sphere(0.8f, 16, 10), scale(1.5f, 0.7f, 1.0f));
    l.attach(m.base, sphere(0.7f, 14, 8),
             translate(-1.4f, 0.2f, 0) * scale(1.3f, 0.8f, 0.9f)); // abdomen
    for (int k = 0; k < 4; ++k) {
        // At rest the four femurs share the body's centre. pose_mantis_legs doesn't use this joint
        // and places the hips 0.6 out along each leg's direction.
        m.femur[k] = l.bone(m.base, {0, 0, 0});
        m.tibia[k] = l.bone(m.femur[k], {0, -1.8f, 0});
        l.attach(m.femur[k], limb({{0.2f, -0.1f}, {0.16f, 1.0f}, {0.12f, 1.8f}}, 8));
        l.attach(m.tibia[k], sphere(0.15f, 8, 6));
        l.attach(m.tibia[k], limb({{0.12f, 0}, {0.09f, 1.2f}, {0.02f, 2.55f}}, 8));
    }
    Figure& b = m.body;
    m.thorax = b.bone(-1, {0.5f, kMantisBody + 0.2f, 0});
    // Distances in a limb count downwards from the joint, so negative ones build the neck upwards.
    // Leaning 20 degrees forward brings its upper end, at 2.1, to about (0.72, 1.97), just under
    // the head's joint.
    b.attach(m.thorax, limb({{0.45f, -0.2f}, {0.5f, -0.7f}, {0.38f, -1.6f}, {0.22f, -2.1f}}, 14),
             rot_z(-20));
    m.head = b.bone(m.thorax, {0.72f, 2.1f, 0});
    b.attach(m.head, sphere(0.42f, 14, 8), scale(1.3f, 0.8f, 1.0f));
    for (float z : {-0.3f, 0.3f}) {
        b.attach(m.head, sphere(0.18f, 10, 6), translate(0.3f, 0.15f, z)); // compound eyes
        b.attach(m.head, cylinder(0.05f, 0, 0.6f, 6),
                 translate(0.4f, -0.1f, z * 0.6f) * rot_z(-120)); // mandible
        // z picks the side and also the spread: 0.3 * 60 splays the feeler 18 degrees outward, and
        // the negative value mirrors it.
        b.attach(m.head, cylinder(0.025f, 0.01f, 1.4f, 5),
                 translate(0.1f, 0.25f, z * 0.5f) * rot_z(-30) * rot_x(z * 60)); // feeler
    }
    for (int side = 0; side < 2; ++side) {
        const float z = side ? 0.45f : -0.45f;
        m.arm[side] = b.bone(m.thorax, {0.45f, 1.55f, z});
        // Twin spitters: bony barrels held forward at gun height.
        b.attach(m.arm[side], sphere(0.22f, 10, 6));
        // A limb hangs down from its joint, so a turn of 90 degrees about z makes it point
        // forward. The last step widens from 0.18 to 0.26 to form the muzzle.
        b.attach(m.arm[side], limb({{0.2f, 0}, {0.24f, 0.6f}, {0.18f, 1.5f}, {0.26f, 1.6f}}, 10),
                 rot_z(90));
        b.attach(m.arm[side], cylinder(0.05f, 0.02f, 0.9f, 6),
                 translate(0.2f, 0.1f, 0) * rot_z(60));
    }
    return m;
}

std::vector<Mat> pose_mantis_legs(const Mantis& m, int frame) {
    const float phase = cycle(frame, kEnemyFrames);
    std::vector<Mat> world(m.legs.skeleton.bones.size());
    // The bob has twice the stride's frequency, since two pairs take turns stepping.
    // pose_mantis_body uses the same term for its height; if they differed, the thorax would slide
    // up and down on the base.
    const Mat base = translate(0, kMantisBody + 0.5f * hip_drop(phase * 2, 0.12f), 0) *
                     rot_x(3 * std::sin(phase));
    world[size_t(m.base)] = base;
    for (int k = 0; k < 4; ++k) {
        const float a = radians(kMantisLegAngle[k]);
        // Leg 0, at 40 degrees, gets about (0.77, 0, 0.64), so its hip lies near (0.46, 0.39) in x
        // and z and its foot rests near (1.99, 1.67).
        const V3 dir{std::cos(a), 0, std::sin(a)};
        const V3 hip = base.point(dir * 0.6f);
        // Diagonal pairs step together.
        const float legPhase = phase + ((k == 0 || k == 2) ? 0 : kPi);
        // No ankle height is added, because the tibia's tip is what touches the ground.
        const V3 foot = dir * 2.6f + foot_path(legPhase, 1.8f, 0.8f);
        // The bend direction is outward and more strongly up, which raises the knees like an
        // insect's. The leg can reach 4.35 but the foot is only about 3 from the hip, so the knee
        // stays well bent. Both lengths must match the limbs in build_mantis.
        const LegPlacement leg = reach_leg(hip, foot, 1.8f, 2.55f, dir + V3{0, 1.6f, 0});
        world[size_t(m.femur[k])] = leg.thigh;
        world[size_t(m.tibia[k])] = leg.shin;
    }
    return world;
}

std::vector<Mat> pose_mantis_body(const Mantis& m, int frame) {
    const float phase = cycle(frame, kEnemyFrames);
    // The thorax is a root of its own and takes only its height from the legs' motion. The 0.5 and
    // 0.2 repeat its joint in build_mantis, as the head and arm offsets below repeat theirs.
    const Mat thorax = translate(0.5f, kMantisBody + 0.2f + 0.5f * hip_drop(phase * 2, 0.12f), 0) *
                       rot_z(3 * std::sin(phase));
    std::vector<Mat> world(m.body.skeleton.bones.size());
    world[size_t(m.thorax)] = thorax;
    world[size_t(m.head)] =
        thorax * translate(0.72f, 2.1f, 0) * rot_y(8 * std::sin(phase)) * rot_z(-10);
    // The arms nod in opposition, half a cycle apart, between -9 and 1 degrees.
    for (int side = 0; side < 2; ++side)
        world[size_t(m.arm[side])] = thorax * translate(0.45f, 1.55f, side ? 0.45f : -0.45f) *
                                     rot_z(-4 + 5 * std::sin(phase + float(side) * kPi));
    return world;
}

void make_mantis(Output& out) {
    const Mantis m = build_mantis();
    save_figure(out, "enemy2.walk", m.legs, kEnemyFrames,
                [&](int f) { return pose_mantis_legs(m, f); });
    save_figure(out, "enemy2.top", m.body, kEnemyFrames,
                [&](int f) { return pose_mantis_body(m, f); });
    save_skin(out, "enemy2", skins::chrome(brush::rgb(0x4AE03A), brush::rgb(0xE8FF60), 0.8f, 721),
              false);
}

// ---- enemy5: brute -------------------------------------------------------------------

constexpr float kBruteHip = 3.0f;

// Split like the other walkers into legs and body, with bone numbers that are valid only in their
// own figure.
struct Brute {
    Figure legs, body;
    int pelvis, thigh[2], shin[2], foot[2];
    int torso, head, upperArm[2], forearm[2];
};

Brute build_brute() {
    Brute br;
    Figure& l = br.legs;
    br.pelvis = l.bone(-1, {0, kBruteHip, 0});
    l.attach(br.pelvis, sphere(0.8f, 14, 8), scale(1, 0.7f, 1.1f));
    for (int side = 0; side < 2; ++side) {
        const float z = side ? 0.75f : -0.75f;
        br.thigh[side] = l.bone(br.pelvis, {0, 0, z});
        br.shin[side] = l.bone(br.thigh[side], {0, -1.7f, 0});
        br.foot[side] = l.bone(br.shin[side], {0, -1.6f, 0});
        // The profile starts at -0.1, slightly above the joint, so the thigh is sunk into the
        // pelvis and no gap opens when the leg swings. It ends at 1.7, the knee's offset.
        l.attach(br.thigh[side], limb({{0.5f, -0.1f}, {0.55f, 0.6f}, {0.32f, 1.7f}}, 12));
        l.attach(br.shin[side], limb({{0.34f, 0}, {0.3f, 0.8f}, {0.2f, 1.6f}}, 12));
        for (int toe = -1; toe <= 1; ++toe) {
            // The limb hangs down, so 96 degrees lays it forward and 6 degrees above level, which
            // lifts the toe's tip by about 0.07. The turn about y then spreads the three toes.
            l.attach(br.foot[side], limb({{0.13f, -0.05f}, {0.11f, 0.4f}, {0.02f, 0.7f}}, 8),
                     rot_y(float(toe) * 30) * rot_z(96));
        }
    }
    Figure& b = br.body;
    br.torso = b.bone(-1, {0, kBruteHip, 0});
    // A hunched back with a ridge of spines; the head hangs low in front.
    b.attach(br.torso, sphere(1.25f, 18, 12),
             translate(0.2f, 1.3f, 0) * rot_z(-25) * scale(1.1f, 1.0f, 1.0f));
    b.attach(br.torso, sphere(0.9f, 14, 8), translate(0.1f, 0.3f, 0) * scale(1, 0.8f, 1.05f));
    // The spines get shorter and lean further back one after another: the first is 0.8 long at 40
    // degrees, the last 0.48 at 88.
    for (int k = 0; k < 5; ++k)
        b.attach(br.torso, cylinder(0.16f, 0, 0.8f - 0.08f * float(k), 6),
                 translate(-0.5f + 0.15f * float(k), 2.3f - 0.25f * float(k), 0) *
                     rot_z(40 + 12 * float(k)));
    br.head = b.bone(br.torso, {1.3f, 1.6f, 0});
    b.attach(br.head, sphere(0.45f, 14, 8), scale(1.2f, 0.85f, 0.9f));
    b.attach(br.head, cylinder(0.35f, 0.2f, 0.5f, 10),
             translate(0.2f, -0.3f, 0) * rot_z(-100)); // jaw
    for (float z : {-0.25f, 0.25f})
        b.attach(br.head, sphere(0.09f, 6, 4), translate(0.45f, 0.12f, z));
    for (int side = 0; side < 2; ++side) {
        const float z = side ? 1.15f : -1.15f;
        br.upperArm[side] = b.bone(br.torso, {0.4f, 2.0f, z});
        br.forearm[side] = b.bone(br.upperArm[side], {0, -1.4f, 0});
        b.attach(br.upperArm[side], sphere(0.5f, 12, 8));
        b.attach(br.upperArm[side], limb({{0.42f, 0}, {0.45f, 0.6f}, {0.3f, 1.4f}}, 12));
        b.attach(br.forearm[side], limb({{0.3f, 0}, {0.42f, 0.8f}, {0.3f, 1.3f}}, 12));
        // The claws start at the forearm's end, 1.3 below the elbow. They are fanned by -10, 0 or
        // 10 degrees first, then turned by -150 to point down and forward.
        for (int claw = -1; claw <= 1; ++claw)
            b.attach(br.forearm[side], cylinder(0.09f, 0, 0.9f, 6),
                     translate(0.1f, -1.3f, float(claw) * 0.15f) * rot_z(-150) *
                         rot_x(float(claw) * 10));
    }
    return br;
}

void make_brute(Output& out) {
    const Brute br = build_brute();
    save_figure(out, "enemy5.walk", br.legs, kEnemyFrames, [&](int frame) {
        const float phase = cycle(frame, kEnemyFrames);
        std::vector<Mat> world(br.legs.skeleton.bones.size());
        // The torso repeats this lift and roll and then adds a twist of its own, so the waist
        // holds together while the shoulders turn.
        const Mat pelvis =
            translate(0, kBruteHip + hip_drop(phase, 0.2f), 0) * rot_x(6 * std::sin(phase));
        world[size_t(br.pelvis)] = pelvis;
        for (int side = 0; side < 2; ++side) {
            const float z = side ? 0.75f : -0.75f;
            const V3 foot =
                V3{0.3f, 0.15f, z * 1.1f} + foot_path(phase + (side ? kPi : 0), 2.8f, 0.8f);
            // The knee points forward here, unlike the drone's. Thigh and shin reach 3.3 and the
            // hip is 2.85 above the resting ankle, so there is some bend left to take up the
            // stride.
            const LegPlacement leg =
                reach_leg(pelvis.point({0, 0, z}), foot, 1.7f, 1.6f, {1, 0, 0});
            world[size_t(br.thigh[side])] = leg.thigh;
            world[size_t(br.shin[side])] = leg.shin;
            world[size_t(br.foot[side])] = leg.foot;
        }
        return world;
    });
    save_figure(out, "enemy5.top", br.body, kEnemyFrames, [&](int frame) {
        const float phase = cycle(frame, kEnemyFrames);
        std::vector<Mat> world(br.body.skeleton.bones.size());
        const Mat torso = translate(0, kBruteHip + hip_drop(phase, 0.2f), 0) *
                          rot_x(6 * std::sin(phase)) * rot_y(-8 * std::sin(phase));
        world[size_t(br.torso)] = torso;
        // The head nods twice in a stride, between -11 and 1 degrees, on top of the torso's
        // motion.
        world[size_t(br.head)] =
            torso * translate(1.3f, 1.6f, 0) * rot_z(-5 + 6 * std::sin(phase * 2));
        // Arms swing against the legs, claws raised to rake.
        for (int side = 0; side < 2; ++side) {
            const float swing = 25 * std::sin(phase + (side ? 0 : kPi));
            // With swing from -25 to 25 the shoulder goes from 5 to 55 degrees and the elbow below
            // from 57.5 to 82.5, so the forearm stays raised throughout. The offsets repeat the
            // joints in build_brute.
            const Mat upper = torso * translate(0.4f, 2.0f, side ? 1.15f : -1.15f) *
                              rot_z(30 + swing) * rot_x(side ? 12.0f : -12.0f);
            world[size_t(br.upperArm[side])] = upper;
            world[size_t(br.forearm[side])] =
                upper * translate(0, -1.4f, 0) * rot_z(70 + 0.5f * swing);
        }
        return world;
    });
    save_skin(out, "enemy5", skins::chrome(brush::rgb(0xB8E8E0), brush::rgb(0x40FFF0), 0.5f, 751),
              false);
}

} // namespace

// Only pairs names with functions; no model is built until a job is run. The drone, mantis and
// brute makers are private to this unit, while the other three are declared outside it.
std::vector<Job> enemy_jobs() {
    return {{"enemy1", make_drone},   {"enemy2", make_mantis}, {"enemy3", make_sentinel},
            {"enemy4", make_bastion}, {"enemy5", make_brute},  {"enemy6", make_colossus}};
}

} // namespace models
