// The round primitives: surfaces of revolution, spheres, rings and tubes.
#include "geom_prims.h"

#include <algorithm>
#include <cmath>

namespace geom {

Mesh lathe(const std::vector<V2>& profile, int segments, bool smooth) {
    Mesh m;
    // Too few points or segments give an empty mesh rather than an error.
    if (profile.size() < 2 || segments < 3) return m;
    float total = 0, rMax = 0;
    std::vector<float> along(profile.size(), 0);
    for (size_t i = 1; i < profile.size(); ++i) {
        const float dr = profile[i].x - profile[i - 1].x, dy = profile[i].y - profile[i - 1].y;
        total += std::sqrt(dr * dr + dy * dy);
        along[i] = total;
    }
    for (const V2& p : profile) rMax = std::max(rMax, p.x);
    auto point = [&](size_t i, int s) {
        // Taking s modulo segments makes the closing corner equal the first one exactly. The
        // negated sine runs s from +X towards -Z, which makes a profile listed upwards face away
        // from the axis.
        const float a = 2 * kPi * float(s % segments) / float(segments);
        return V3{profile[i].x * std::cos(a), profile[i].y, -profile[i].x * std::sin(a)};
    };
    // Smooth rings are shared by the bands on both sides; a repeated profile
    // point starts a new ring, which is what makes a crease.
    std::vector<uint32_t> ring;
    // A ring of radius 0 is one shared pole, so the pole's normal points along the axis.
    auto make_ring = [&](size_t i) {
        ring.clear();
        const uint32_t pole = profile[i].x == 0 ? m.vertex(point(i, 0)) : 0;
        // A pole still fills all the entries with its one index, so the bands can look up any ring
        // by s in the same way.
        for (int s = 0; s < segments; ++s)
            ring.push_back(profile[i].x == 0 ? pole : m.vertex(point(i, s)));
    };
    if (smooth) make_ring(0);
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const V2 a = profile[i], b = profile[i + 1];
        const bool repeated = a.x == b.x && a.y == b.y;
        // A repeated point makes no band. In smooth mode it starts a second ring at the same
        // place, so the bands on either side share no positions; flat mode gives each quad its own
        // corners and needs nothing.
        if (repeated) {
            if (smooth) make_ring(i + 1);
            continue;
        }
        const bool flat = a.y == b.y;
        // A copy, because make_ring overwrites ring with the upper edge of this band.
        std::vector<uint32_t> lower = ring;
        if (smooth) make_ring(i + 1);
        for (int s = 0; s < segments; ++s) {
            V3 corners[4] = {point(i, s), point(i, s + 1), point(i + 1, s + 1), point(i + 1, s)};
            uint32_t v[4];
            if (smooth) {
                v[0] = lower[size_t(s)];
                v[1] = lower[size_t((s + 1) % segments)];
                v[2] = ring[size_t((s + 1) % segments)];
                v[3] = ring[size_t(s)];
            } else {
                for (int k = 0; k < 4; ++k) v[k] = m.vertex(corners[k]);
            }
            uint32_t t[4];
            for (int k = 0; k < 4; ++k) {
                // seg is not wrapped as the positions are: with 8 segments the last quad runs from
                // u = 0.875 to 1 and not back to 0. Along the profile v falls from 1 at the first
                // point to 0 at the last.
                const int seg = (k == 1 || k == 2) ? s + 1 : s;
                const size_t row = k < 2 ? i : i + 1;
                // Level bands take u and v from x and z, scaled so that the widest radius of the
                // profile reaches the edges of the picture; a point at x = rMax gets u = 1.
                if (flat && rMax > 0)
                    t[k] = m.texcoord(0.5f + 0.5f * corners[k].x / rMax,
                                      0.5f + 0.5f * corners[k].z / rMax);
                else
                    t[k] = m.texcoord(float(seg) / float(segments),
                                      total > 0 ? 1 - along[row] / total : 0);
            }
            // A zero radius turns the band's quad into a triangle.
            if (a.x == 0)
                m.tri(v[0], v[2], v[3], t[0], t[2], t[3]);
            else if (b.x == 0)
                m.tri(v[0], v[1], v[2], t[0], t[1], t[2]);
            else
                m.quad(v[0], v[1], v[2], v[3], t[0], t[1], t[2], t[3]);
        }
    }
    return m;
}

Mesh cylinder(float r0, float r1, float h, int segments, bool caps) {
    std::vector<V2> profile;
    // The cap ends at (r0, 0) and the wall begins with that same point, and the repetition gives
    // the rim its crease. The top works the same way, except that a cone has no top cap because
    // its tip is a pole.
    if (caps) profile.insert(profile.end(), {{0, 0}, {r0, 0}});
    profile.insert(profile.end(), {{r0, 0}, {r1, h}});
    if (caps && r1 > 0) profile.insert(profile.end(), {{r1, h}, {0, h}});
    return lathe(profile, segments, true);
}

Mesh sphere(float r, int segments, int rings) {
    std::vector<V2> profile;
    // Goes from the bottom pole to the top one, so rings counts bands and takes at least 2 to
    // enclose any volume. The end radii are set to 0 outright because the rounded cosine is not
    // exactly 0, and lathe makes a pole just for an exact 0.
    for (int i = 0; i <= rings; ++i) {
        const float a = kPi * (float(i) / float(rings) - 0.5f);
        profile.push_back({i == 0 || i == rings ? 0.0f : r * std::cos(a), r * std::sin(a)});
    }
    return lathe(profile, segments, true);
}

Mesh torus(float major, float minor, int segments, int sides) {
    std::vector<V2> profile;
    // Starting at the inside bottom and going round keeps the outside facing out.
    for (int i = 0; i <= sides; ++i) {
        // Begins at the lowest point and climbs the outer side first. With 4 sides the radii are
        // major, major + minor, major, major - minor and major again.
        const float a = 2 * kPi * float(i) / float(sides) - kPi / 2;
        profile.push_back({major + minor * std::cos(a), minor * std::sin(a)});
    }
    // Rounding could leave the last point slightly off the first; copying it makes the two rings
    // coincide before they are welded.
    profile.back() = profile.front();
    Mesh m = lathe(profile, segments, true);
    // The lathe opened the tube at its last ring; weld it to the first.
    const size_t rings = size_t(sides) + 1, lastRing = (rings - 1) * size_t(segments);
    // Ring k starts at index k * segments, which holds while no profile radius is 0, so major
    // should exceed minor. With 8 sides and 16 segments the last ring starts at 128, and index 130
    // becomes 2. Texture coordinates keep their seam, and tidied later drops the unused ring.
    for (Tri& t : m.tris)
        for (uint32_t& v : t.v)
            if (v >= lastRing) v -= uint32_t(lastRing);
    return m;
}

Mesh tube(const std::vector<V3>& path, const std::vector<float>& radius, int sides, bool caps,
          const std::vector<int>& bones) {
    Mesh m;
    const size_t n = path.size();
    // radius needs one entry per path point, and so does bones unless it is empty.
    if (n < 2 || radius.size() != n || sides < 3) return m;
    // Ring frames by parallel transport, so the tube does not twist.
    std::vector<V3> tangent(n);
    for (size_t i = 0; i < n; ++i) {
        // Inner points take the direction between their two neighbours, so each ring halves the
        // bend; the end points use their single segment.
        const V3 prev = path[i > 0 ? i - 1 : 0], next = path[i + 1 < n ? i + 1 : n - 1];
        tangent[i] = normalized(next - prev);
    }
    // The helper axis must not be nearly parallel to the first tangent, or the cross product would
    // shrink towards zero. A tube that starts straight up therefore uses X instead of Y.
    V3 side = std::fabs(tangent[0].y) < 0.9f ? V3{0, 1, 0} : V3{1, 0, 0};
    side = normalized(cross(tangent[0], side));
    float total = 0;
    std::vector<float> along(n, 0);
    for (size_t i = 1; i < n; ++i) along[i] = total += length(path[i] - path[i - 1]);
    std::vector<std::vector<uint32_t>> rings(n);
    for (size_t i = 0; i < n; ++i) {
        // Removes the part of the previous side that runs along the new tangent, so each ring is
        // turned as little as possible from the one before.
        if (i > 0) side = normalized(side - tangent[i] * dot(side, tangent[i]));
        const V3 up = cross(tangent[i], side);
        const int bone = bones.empty() ? 0 : bones[i];
        for (int s = 0; s < sides; ++s) {
            const float a = 2 * kPi * float(s) / float(sides);
            const V3 dir = side * std::cos(a) + up * std::sin(a);
            rings[i].push_back(m.vertex(path[i] + dir * radius[i], bone));
        }
    }
    for (size_t i = 0; i + 1 < n; ++i)
        for (int s = 0; s < sides; ++s) {
            const size_t s1 = size_t((s + 1) % sides);
            // Positions wrap round to side 0 through s1, but u1 goes on to 1, so the last strip
            // does not squeeze the whole picture in backwards.
            const float u0 = float(s) / float(sides), u1 = float(s + 1) / float(sides);
            const float v0 = total > 0 ? along[i] / total : 0,
                        v1 = total > 0 ? along[i + 1] / total : 0;
            const uint32_t t0 = m.texcoord(u0, v0), t1 = m.texcoord(u1, v0),
                           t2 = m.texcoord(u1, v1), t3 = m.texcoord(u0, v1);
            m.quad(rings[i][size_t(s)], rings[i][s1], rings[i + 1][s1], rings[i + 1][size_t(s)], t0,
                   t1, t2, t3);
        }
    if (caps)
        for (int end = 0; end < 2; ++end) {
            const size_t i = end == 0 ? 0 : n - 1;
            const int bone = bones.empty() ? 0 : bones[i];
            const uint32_t centre = m.vertex(path[i], bone), tc = m.texcoord(0.5f, 0.5f);
            std::vector<uint32_t> rim;
            // The rim is copied rather than shared with the wall, which keeps the edge of the cap
            // hard.
            for (uint32_t v : rings[i]) rim.push_back(m.vertex(m.pos[v], bone));
            for (int s = 0; s < sides; ++s) {
                const size_t s1 = size_t((s + 1) % sides);
                const float a0 = 2 * kPi * float(s) / float(sides),
                            a1 = 2 * kPi * float(s + 1) / float(sides);
                const uint32_t t0 =
                    m.texcoord(0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0));
                const uint32_t t1 =
                    m.texcoord(0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1));
                // The start cap looks back against the path and the end cap along it, so their
                // corners run in opposite directions.
                if (end == 0)
                    m.tri(centre, rim[s1], rim[size_t(s)], tc, t1, t0);
                else
                    m.tri(centre, rim[size_t(s)], rim[s1], tc, t0, t1);
            }
        }
    return m;
}

} // namespace geom
