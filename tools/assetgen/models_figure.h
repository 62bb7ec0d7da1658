// Building animated figures: a skeleton with parts hung on its bones, posed
// per frame and baked into the frames of a ".fam". Figures face +X, stand on
// y = 0 and turn about the vertical axis through the origin, where the game
// puts both halves of a figure.
#pragma once

#include "models_build.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace models {

struct Figure {
    geom::Skeleton skeleton;
    geom::Mesh mesh;

    int bone(int parent, geom::V3 joint) { return skeleton.add(parent, joint); }
    // A part built in the bone's space (its joint at the origin).
    void attach(int bone, geom::Mesh part, const geom::Mat& xf = geom::Mat{}) {
        geom::append(mesh, part, xf, bone);
    }
};

// World transforms of every bone for one frame.
using PoseFn = std::function<std::vector<geom::Mat>(int frame)>;

void save_figure(Output& out, const std::string& name, const Figure& figure, int frames,
                 const PoseFn& pose);

// Where a frame is in a cycle of `frames` frames: 0 .. 2 pi.
inline float cycle(int frame, int frames) {
    return 2 * geom::kPi * float(frame) / float(frames);
}

// A transform that puts a bone's joint at a and points its -Y axis at b, its
// +X axis as close to `forward` as the direction allows. For limbs placed by
// reaching (hands on a gun grip) rather than by joint angles.
geom::Mat aim(geom::V3 a, geom::V3 b, geom::V3 forward);
// Elbow or knee of a two-segment limb from root to tip with segment lengths
// first and second, bending towards pole.
geom::V3 bend(geom::V3 root, geom::V3 tip, float first, float second, geom::V3 pole);

// Joint angles of a walking leg at a phase of the stride (0 .. 2 pi): thigh
// swing forward, knee bend and foot pitch, in degrees. lift scales how high
// the foot comes up as it swings through.
struct Stride {
    float thigh, knee, foot;
};
Stride stride(float phase, float swing, float lift);
// How far the hips drop at a phase: lowest with the legs apart.
inline float hip_drop(float phase, float depth) {
    const float s = std::sin(phase);
    return -depth * s * s;
}

// Where a walking foot is at a phase (0 .. 2 pi), relative to its resting
// place: on the ground sliding back by `length` for the first `stance` part of
// the cycle, then lifted by up to `lift` and carried forward again.
geom::V3 foot_path(float phase, float length, float lift, float stance = 0.55f);

// A two-segment leg placed by reaching: hip to knee to foot, the knee bending
// towards pole. Returns the world transforms of the thigh, the shin and the
// foot (the foot level, turned by yaw about the vertical).
struct LegPlacement {
    geom::Mat thigh, shin, foot;
};
LegPlacement reach_leg(geom::V3 hip, geom::V3 foot, float thigh, float shin, geom::V3 pole,
                       float yaw = 0);

// A tapering round limb along -Y from the joint: radii from the profile,
// listed as (radius, distance down).
geom::Mesh limb(const std::vector<geom::V2>& profile, int segments = 12);

} // namespace models
