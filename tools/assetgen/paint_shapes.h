// Signed distances of flat shapes (negative inside), for icons, ornaments and
// portraits drawn with anti-aliased edges through `fill`.
#pragma once

#include "paint_math.h"

#include <initializer_list>
#include <vector>

namespace paint {

inline float sd_circle(Vec2 p, Vec2 centre, float radius) {
    return length(p - centre) - radius;
}

inline float sd_ring(Vec2 p, Vec2 centre, float radius, float halfWidth) {
    return std::fabs(length(p - centre) - radius) - halfWidth;
}

// Axis-aligned box with half sizes `half`, corners rounded by `round`.
inline float sd_box(Vec2 p, Vec2 centre, Vec2 half, float round = 0) {
    const Vec2 d{std::fabs(p.x - centre.x) - half.x + round,
                 std::fabs(p.y - centre.y) - half.y + round};
    const Vec2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return length(outside) + std::min(std::max(d.x, d.y), 0.0f) - round;
}

// Capsule around the segment a-b.
inline float sd_segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    const Vec2 pa = p - a, ba = b - a;
    const float t = clamp01(dot(pa, ba) / dot(ba, ba));
    return length(pa - ba * t) - halfWidth;
}

// Ellipse (first-order distance: exact on the outline, close enough nearby).
inline float sd_ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
    const Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
    const float k = length(q);
    if (k == 0) return -std::min(radii.x, radii.y);
    const Vec2 grad{q.x / (radii.x * k), q.y / (radii.y * k)};
    return (k - 1) / length(grad);
}

// Star with `points` tips between an inner and outer radius; the first tip
// points up (towards -y) before `spin` turns it.
float sd_star(Vec2 p, Vec2 centre, int points, float outer, float inner, float spin = 0);

// Closed polygon through the given corners, either winding.
float sd_polygon(Vec2 p, const std::vector<Vec2>& corners);
inline float sd_polygon(Vec2 p, std::initializer_list<Vec2> corners) {
    return sd_polygon(p, std::vector<Vec2>(corners));
}

// Arc of a circle of `radius` from angle a0 to a1 (radians, from +x towards +y).
float sd_arc(Vec2 p, Vec2 centre, float radius, float a0, float a1, float halfWidth);

inline float unite(float a, float b) {
    return std::min(a, b);
}
inline float subtract(float a, float b) {
    return std::max(a, -b);
}
// Union with a rounded join of size k.
inline float unite_smooth(float a, float b, float k) {
    const float h = clamp01(0.5f + 0.5f * (b - a) / k);
    return mix(b, a, h) - k * h * (1 - h);
}

} // namespace paint
