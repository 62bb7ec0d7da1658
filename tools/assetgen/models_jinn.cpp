// The hero: a jinn in billowing trousers with a tail of smoke trailing from
// his sash ("jinn.attack", the lower half, which follows the walking heading)
// and a bare-chested, bearded upper body holding a brass lamp-gun ("jinn.storm",
// which turns to the aim). About 6.2 tall, the gun's muzzle at height 4 and 2.4 ahead.
// Frame 0 is the standing pose; frames 1-15 are one walking stride.
#include "models_figure.h"

namespace models {
namespace {

using namespace geom;

constexpr int kFrames = 16;
constexpr float kHipHeight = 3.0f;

// Stride phase and how much of the walk shows in a frame (none when standing).
struct Step {
    float phase, amount;
};
Step step_of(int frame) {
    if (frame == 0) return {0, 0};
    return {cycle(frame - 1, kFrames - 1), 1};
}

float drop_of(const Step& s) {
    return s.amount * hip_drop(s.phase, 0.12f);
}

// ---- Lower half -----------------------------------------------------------------

struct Lower {
    Figure fig;
    int pelvis, hip[2], knee[2], ankle[2];
    std::vector<int> tail;
};

Lower build_lower() {
    Lower l;
    Figure& f = l.fig;
    l.pelvis = f.bone(-1, {0, kHipHeight, 0});
    // The sash: a barrel of cloth, a belt and a knot in front.
    f.attach(l.pelvis,
             lathe({{0, -0.35f},
                    {0.5f, -0.35f},
                    {0.58f, -0.1f},
                    {0.56f, 0.2f},
                    {0.45f, 0.35f},
                    {0, 0.35f}},
                   16),
             scale(0.8f, 1, 1));
    f.attach(l.pelvis, torus(0.56f, 0.08f, 20, 8), translate(0, 0.12f, 0) * scale(0.8f, 1, 1));
    f.attach(l.pelvis, sphere(0.16f, 10, 6), translate(0.48f, 0.1f, -0.12f));
    for (float z : {-0.2f, -0.05f})
        f.attach(
            l.pelvis,
            tube({{0.5f, 0.05f, z - 0.1f}, {0.6f, -0.3f, z - 0.12f}, {0.58f, -0.7f, z - 0.18f}},
                 {0.07f, 0.06f, 0.02f}, 6, true));
    for (int side = 0; side < 2; ++side) {
        const float z = side == 0 ? -0.38f : 0.38f;
        l.hip[side] = f.bone(l.pelvis, {0, -0.15f, z});
        l.knee[side] = f.bone(l.hip[side], {0, -1.4f, 0});
        l.ankle[side] = f.bone(l.knee[side], {0, -1.35f, 0});
        // Billowing trousers gathered at a gold cuff, and a slipper curling up at the toe.
        f.attach(l.hip[side], limb({{0.34f, -0.1f}, {0.42f, 0.45f}, {0.4f, 1.0f}, {0.3f, 1.45f}}));
        f.attach(l.knee[side], limb({{0.3f, -0.05f}, {0.4f, 0.5f}, {0.32f, 1.0f}, {0.15f, 1.25f}}));
        f.attach(l.knee[side], torus(0.16f, 0.06f, 14, 6), translate(0, -1.22f, 0));
        f.attach(l.ankle[side], tube({{-0.18f, -0.02f, 0},
                                      {0.1f, -0.05f, 0},
                                      {0.4f, -0.04f, 0},
                                      {0.62f, 0.04f, 0},
                                      {0.72f, 0.22f, 0}},
                                     {0.13f, 0.15f, 0.12f, 0.07f, 0.03f}, 8, true));
    }
    // The tail of smoke: nine bones streaming back and down from the small of
    // the back, puffing out and in along its length like rolling smoke.
    int parent = l.pelvis;
    V3 joint{-0.4f, 0.0f, 0};
    std::vector<V3> path;
    std::vector<float> radius;
    std::vector<int> bones;
    V3 at{-0.4f, kHipHeight, 0};
    for (int i = 0; i < 10; ++i) {
        const int b = f.bone(parent, joint);
        l.tail.push_back(b);
        const float t = float(i) / 9;
        path.push_back(at - V3{0, kHipHeight, 0});
        radius.push_back((0.5f * (1 - t) + 0.06f) * (1 + 0.3f * std::sin(float(i) * 2.1f)));
        bones.push_back(b);
        parent = b;
        // Down behind the legs, then sweeping back up: an S of smoke.
        joint = {-0.3f, -0.42f + 0.1f * float(i), 0.04f * float(i % 3) - 0.04f};
        at = at + joint;
    }
    // The tube is built at rest in pelvis space; each ring moves to its bone's space.
    Mesh smoke = tube(path, radius, 10, true, bones);
    for (size_t v = 0; v < smoke.pos.size(); ++v) {
        V3 rest{0, 0, 0};
        for (int b = smoke.bone[v]; b != l.pelvis; b = f.skeleton.bones[size_t(b)].parent)
            rest = rest + f.skeleton.bones[size_t(b)].joint;
        smoke.pos[v] = smoke.pos[v] - rest;
    }
    append(f.mesh, smoke);
    return l;
}

std::vector<Mat> pose_lower(const Lower& l, int frame) {
    const Step s = step_of(frame);
    Pose p(l.fig.skeleton);
    p[l.pelvis] = translate(0, drop_of(s), 0) * rot_z(-4 * s.amount);
    for (int side = 0; side < 2; ++side) {
        const Stride st = stride(s.phase + (side ? kPi : 0), 30 * s.amount, 55 * s.amount);
        p[l.hip[side]] = rot_z(st.thigh);
        p[l.knee[side]] = rot_z(-st.knee);
        p[l.ankle[side]] = rot_z(st.foot);
    }
    // The smoke drifts and ripples; faster while walking.
    for (size_t i = 0; i < l.tail.size(); ++i) {
        const float wave = s.phase * 2 + float(i) * 0.7f;
        p[l.tail[i]] = rot_y(10 * std::sin(wave) * (0.4f + s.amount)) *
                       rot_z(-2 + 5 * std::cos(wave) * (0.3f + s.amount));
    }
    return place_bones(l.fig.skeleton, p);
}

// ---- Upper half ------------------------------------------------------------------

struct Upper {
    Figure fig;
    int chest, head, upperArm[2], forearm[2];
};

// Where the hands hold the gun, in chest space (the chest joint is at the waist).
const V3 kGrip[2] = {{1.55f, 1.02f, -0.05f}, {0.75f, 0.95f, 0.22f}};
const V3 kShoulder[2] = {{0, 1.85f, -0.78f}, {0, 1.85f, 0.78f}};
constexpr float kUpperArm = 0.95f, kForearm = 0.9f;

Mesh lamp_gun() {
    Mesh g;
    const float y = 1.0f, z = 0.08f;
    append(g, cylinder(0.13f, 0.11f, 1.4f, 12), translate(0.6f, y, z) * rot_z(-90));
    append(
        g,
        lathe(
            {{0.1f, 0}, {0.16f, 0.2f}, {0.26f, 0.38f}, {0.26f, 0.38f}, {0.2f, 0.4f}, {0.1f, 0.3f}},
            14),
        translate(1.95f, y, z) * rot_z(-90));
    append(g, sphere(0.3f, 14, 8), translate(0.95f, y + 0.08f, z) * scale(1.3f, 0.9f, 0.9f));
    append(g, lathe({{0.12f, 0}, {0.06f, 0.2f}, {0.03f, 0.35f}, {0, 0.38f}}, 8),
           translate(0.95f, y + 0.3f, z));
    append(g, chamfer_box({0.66f, y - 0.55f, z - 0.07f}, {0.84f, y - 0.05f, z + 0.07f}, 0.03f));
    append(g, torus(0.14f, 0.035f, 12, 6), translate(1.5f, y, z) * rot_z(90));
    append(g, extrude({{0, 0}, {0.9f, 0}, {0.5f, 0.22f}, {0.1f, 0.22f}}, 0.04f),
           translate(0.95f, y + 0.18f, z));
    return g;
}

Upper build_upper() {
    Upper u;
    Figure& f = u.fig;
    u.chest = f.bone(-1, {0, kHipHeight, 0});
    // Torso: narrow waist, broad chest (wide across Z, shallow along X, as he faces +X).
    f.attach(u.chest,
             lathe({{0, -0.1f},
                    {0.42f, -0.1f},
                    {0.5f, 0.4f},
                    {0.7f, 1.0f},
                    {0.84f, 1.5f},
                    {0.72f, 1.85f},
                    {0.3f, 2.05f},
                    {0, 2.08f}},
                   18),
             scale(0.62f, 1, 1));
    for (float z : {-0.3f, 0.3f})
        f.attach(u.chest, sphere(0.34f, 12, 8), translate(0.38f, 1.4f, z) * scale(0.6f, 0.8f, 1));
    for (int side = 0; side < 2; ++side)
        f.attach(u.chest, sphere(0.3f, 12, 8), translate(kShoulder[side]));
    f.attach(u.chest, cylinder(0.2f, 0.18f, 0.35f, 10), translate(0.02f, 1.95f, 0));
    f.attach(u.chest, lamp_gun());
    // Head: bearded, pointed ears, a topknot with a flowing tail of hair.
    u.head = f.bone(u.chest, {0.04f, 2.25f, 0});
    f.attach(u.head, sphere(0.38f, 16, 10), translate(0, 0.3f, 0) * scale(0.95f, 1.05f, 0.85f));
    f.attach(u.head, cylinder(0.02f, 0.24f, 0.6f, 10), translate(0.32f, -0.42f, 0) * rot_z(22));
    for (float z : {-1.0f, 1.0f})
        f.attach(u.head, cylinder(0.1f, 0, 0.34f, 6),
                 translate(-0.02f, 0.32f, z * 0.3f) * rot_x(z * 70) * rot_z(20));
    f.attach(u.head, sphere(0.17f, 10, 6), translate(-0.1f, 0.74f, 0));
    f.attach(u.head,
             tube({{-0.12f, 0.8f, 0}, {-0.35f, 0.85f, 0}, {-0.6f, 0.65f, 0}, {-0.78f, 0.3f, 0}},
                  {0.09f, 0.08f, 0.06f, 0.02f}, 8, true));
    f.attach(u.head, box({0.26f, 0.38f, -0.22f}, {0.36f, 0.44f, 0.22f}));
    for (int side = 0; side < 2; ++side) {
        u.upperArm[side] = f.bone(u.chest, kShoulder[side]);
        u.forearm[side] = f.bone(u.upperArm[side], {0, -kUpperArm, 0});
        f.attach(u.upperArm[side], limb({{0.24f, -0.05f}, {0.26f, 0.4f}, {0.19f, kUpperArm}}));
        f.attach(u.forearm[side], limb({{0.18f, -0.02f}, {0.2f, 0.35f}, {0.13f, kForearm}}));
        f.attach(u.forearm[side], torus(0.15f, 0.05f, 12, 6), translate(0, -0.7f, 0));
        f.attach(u.forearm[side], sphere(0.16f, 10, 6),
                 translate(0, -kForearm - 0.05f, 0) * scale(1, 1.1f, 0.8f));
    }
    return u;
}

std::vector<Mat> pose_upper(const Upper& u, int frame) {
    const Step s = step_of(frame);
    std::vector<Mat> world(u.fig.skeleton.bones.size());
    // The shoulders swing against the hips; the chest breathes and bobs with the stride.
    const Mat chest = translate(0, kHipHeight + drop_of(s), 0) *
                      rot_y(-5 * s.amount * std::sin(s.phase)) *
                      rot_z(-3 * s.amount + 1.5f * std::sin(s.phase * 2) * s.amount);
    world[size_t(u.chest)] = chest;
    world[size_t(u.head)] =
        chest * translate(0.04f, 2.25f, 0) * rot_z(2 * std::sin(s.phase * 2) * s.amount);
    for (int side = 0; side < 2; ++side) {
        const V3 shoulder = chest.point(kShoulder[side]);
        const V3 hand = chest.point(kGrip[side]);
        const V3 pole = chest.vector({-0.4f, -1, side == 0 ? -0.8f : 0.8f});
        const V3 elbow = bend(shoulder, hand, kUpperArm, kForearm, pole);
        const V3 forward = chest.vector({1, 0, 0});
        world[size_t(u.upperArm[side])] = aim(shoulder, elbow, forward);
        world[size_t(u.forearm[side])] = aim(elbow, hand, forward);
    }
    return world;
}

void make_jinn(Output& out) {
    const Lower lower = build_lower();
    save_figure(out, "jinn.attack", lower.fig, kFrames,
                [&](int f) { return pose_lower(lower, f); });
    const Upper upper = build_upper();
    save_figure(out, "jinn.storm", upper.fig, kFrames, [&](int f) { return pose_upper(upper, f); });
    // Deep blue chrome with a golden glint: the jinn is made of night and lamplight.
    save_skin(out, "jinn", skins::chrome(brush::rgb(0x5AA0FF), brush::rgb(0xFFC860), 0.6f, 701),
              false);
}

} // namespace

std::vector<Job> jinn_jobs() {
    return {{"jinn", make_jinn}};
}

} // namespace models
