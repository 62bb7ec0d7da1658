/*
 * Turns a pose into world transforms in one forward pass: a bone's matrix builds on its parent's
 * finished one, or on root when parent is negative.
 */
#include "geom_skeleton.h"

namespace geom {

std::vector<Mat> place_bones(const Skeleton& skeleton, const Pose& pose, const Mat& root) {
    std::vector<Mat> world(skeleton.bones.size());
    for (size_t b = 0; b < skeleton.bones.size(); ++b) {
        const Skeleton::Bone& bone = skeleton.bones[b];
        const Mat& parent = bone.parent >= 0 ? world[size_t(bone.parent)] : root;
        world[b] = parent * translate(bone.joint) * pose.local[b];
    }
    return world;
}

} // namespace geom
