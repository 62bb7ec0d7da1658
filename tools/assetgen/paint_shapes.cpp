/*
 * Measures polygons, stars and arcs as signed distances. A star is only a corner list handed to
 * the polygon routine, while an arc is treated as a bent capsule with round ends.
 */
#include "paint_shapes.h"

namespace paint {

float sd_polygon(Vec2 p, const std::vector<Vec2>& corners) {
    // Distance to the nearest edge, signed by the even-odd crossing rule.
    float best = 1e9f;
    bool inside = false;
    const size_t n = corners.size();
    // Starting j at the last corner includes the closing edge.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = corners[j], b = corners[i];
        const Vec2 e = b - a, w = p - a;
        const float t = clamp01(dot(w, e) / dot(e, e));
        best = std::min(best, length(w - e * t));
        // The edge must straddle p.y, so e.y is not 0 in the division, and a corner shared by two
        // edges is not counted twice.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * e.x / e.y) inside = !inside;
    }
    return inside ? -best : best;
}

float sd_star(Vec2 p, Vec2 centre, int points, float outer, float inner, float spin) {
    std::vector<Vec2> corners;
    corners.reserve(size_t(points) * 2);
    for (int i = 0; i < points * 2; ++i) {
        const float angle = spin - kPi / 2 + kPi * float(i) / float(points);
        const float r = (i % 2 == 0) ? outer : inner;
        corners.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return sd_polygon(p, corners);
}

float sd_arc(Vec2 p, Vec2 centre, float radius, float a0, float a1, float halfWidth) {
    const Vec2 d = p - centre;
    float angle = std::atan2(d.y, d.x);
    // Bring the angle into [a0, a0 + 2pi) so that arcs crossing -pi work.
    while (angle < a0) angle += 2 * kPi;
    while (angle >= a0 + 2 * kPi) angle -= 2 * kPi;
    if (angle <= a1) return std::fabs(length(d) - radius) - halfWidth;
    const Vec2 e0 = centre + Vec2{std::cos(a0), std::sin(a0)} * radius;
    const Vec2 e1 = centre + Vec2{std::cos(a1), std::sin(a1)} * radius;
    // Beyond the sweep the nearer end point decides, which rounds the ends.
    return std::min(length(p - e0), length(p - e1)) - halfWidth;
}

} // namespace paint
