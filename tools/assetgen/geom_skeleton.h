// A tiny skeleton for animated models: bones in a tree, each with a joint
// placed relative to its parent's joint. A pose gives every bone a local
// transform about its joint (usually a rotation); baking turns a pose per frame
// into world transforms for geom::to_animated. Parts hung on a bone are built
// in that bone's space, with the joint at the origin.
#pragma once

#include "geom_mesh.h"

#include <vector>

namespace geom {

struct Skeleton {
    struct Bone {
        int parent; // -1 for a root
        V3 joint;   // relative to the parent's joint, at rest
    };
    std::vector<Bone> bones;

    int add(int parent, V3 joint) {
        bones.push_back({parent, joint});
        return int(bones.size() - 1);
    }
};

// Local transforms of every bone for one frame; identity is the rest pose.
struct Pose {
    std::vector<Mat> local;
    explicit Pose(const Skeleton& s) : local(s.bones.size()) {}
    Mat& operator[](int bone) { return local[size_t(bone)]; }
};

// World transform of every bone. Parents must come before their children.
std::vector<Mat> place_bones(const Skeleton& skeleton, const Pose& pose, const Mat& root = Mat{});

} // namespace geom
