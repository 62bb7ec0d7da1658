/*
 * Poses figures and bakes them into animation frames. Limbs are posed in two ways: stride gives
 * joint angles for a bone hierarchy, while bend finds the middle joint between two ends and aim
 * turns each segment into a world transform. reach_leg chains the latter two.
 */
#include "models_figure.h"

#include <algorithm>

namespace models {

using namespace geom;

void save_figure(Output& out, const std::string& name, const Figure& figure, int frames,
                 const PoseFn& pose) {
    std::vector<std::vector<Mat>> baked;
    baked.reserve(size_t(frames));
    for (int f = 0; f < frames; ++f) baked.push_back(pose(f));
    save_animated(out, name, figure.mesh, baked);
}

Mat aim(V3 a, V3 b, V3 forward) {
    const V3 y = normalized(a - b);
    V3 x = forward - y * dot(forward, y);
    // A limb parallel to forward leaves no sideways part to normalize, so a world axis well off
    // the limb replaces it.
    if (length(x) < 1e-4f)
        x = std::fabs(y.x) < 0.9f ? V3{1, 0, 0} - y * y.x : V3{0, 0, 1} - y * y.z;
    x = normalized(x);
    const V3 z = cross(x, y);
    Mat m;
    m.m[0][0] = x.x, m.m[1][0] = x.y, m.m[2][0] = x.z;
    m.m[0][1] = y.x, m.m[1][1] = y.y, m.m[2][1] = y.z;
    m.m[0][2] = z.x, m.m[1][2] = z.y, m.m[2][2] = z.z;
    m.t = a;
    return m;
}

V3 bend(V3 root, V3 tip, float first, float second, V3 pole) {
    const V3 span = tip - root;
    // Capping just short of full reach keeps a slight bend; a tip farther away is pointed at but
    // not touched.
    const float d = std::clamp(length(span), 1e-4f, (first + second) * 0.999f);
    const V3 dir = normalized(span);
    const float along = (first * first - second * second + d * d) / (2 * d);
    // A tip nearer than the difference in lengths makes along exceed first; the max keeps the root
    // real.
    const float out = std::sqrt(std::max(0.0f, first * first - along * along));
    const V3 side = normalized(pole - dir * dot(pole, dir));
    return root + dir * along + side * out;
}

Stride stride(float phase, float swing, float lift) {
    Stride s;
    s.thigh = swing * std::sin(phase);
    // The knee folds while the leg swings forward (cos > 0) and stays soft on the ground.
    const float swinging = std::max(0.0f, std::cos(phase));
    // With lift 55 the knee goes from 6 degrees in stance to 61 at phase 0.
    s.knee = 6 + lift * std::pow(swinging, 1.5f);
    // The foot stays level with the ground: it undoes the thigh and the knee.
    s.foot = s.knee - s.thigh;
    return s;
}

V3 foot_path(float phase, float length, float lift, float stance) {
    const float u = std::fmod(phase / (2 * kPi) + 1.0f, 1.0f);
    // With length 2 the foot slides from x = 1 to -1, where the swing takes over and eases back to
    // 1, so the loop has no jump.
    if (u < stance) return {length / 2 - length * u / stance, 0, 0};
    const float t = (u - stance) / (1 - stance);
    const float eased = t * t * (3 - 2 * t);
    return {-length / 2 + length * eased, lift * std::sin(kPi * t), 0};
}

LegPlacement reach_leg(V3 hip, V3 foot, float thigh, float shin, V3 pole, float yaw) {
    const V3 knee = bend(hip, foot, thigh, shin, pole);
    const V3 forward{std::cos(radians(yaw)), 0, -std::sin(radians(yaw))};
    return {aim(hip, knee, forward), aim(knee, foot, forward), translate(foot) * rot_y(yaw)};
}

Mesh limb(const std::vector<V2>& profile, int segments) {
    std::vector<V2> lathed;
    lathed.push_back({0, -profile.back().y});
    // Negating the distances flips their order, so walking backwards keeps y rising. The profile
    // must not be empty.
    for (auto it = profile.rbegin(); it != profile.rend(); ++it) lathed.push_back({it->x, -it->y});
    lathed.push_back({0, -profile.front().y});
    return lathe(lathed, segments);
}

} // namespace models
