// The flat-faced primitives: boxes, bevelled boxes, prisms, panels, and
// splitting faces for lighting.
#include "geom_prims.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace geom {
namespace {

// Picks a component by axis number and returns a reference, which lets box and chamfer_box assign
// through it. A value other than 0 or 1 means z.
float& at(V3& v, int a) {
    return a == 0 ? v.x : a == 1 ? v.y : v.z;
}
float at(const V3& v, int a) {
    return a == 0 ? v.x : a == 1 ? v.y : v.z;
}

// How a box face is seen from outside: its axis and side, and which axes run
// right (u) and up (v), with their directions.
struct FaceFrame {
    int axis, side, uAxis, uSign, vAxis, vSign;
};
// In every row the right direction crossed with the up direction gives the outward normal; for +X,
// -Z cross +Y is +X. box depends on this for its corner order, so a changed row has to keep it.
constexpr std::array<FaceFrame, 6> kFaces{{
    {0, +1, 2, -1, 1, +1}, // +X
    {0, -1, 2, +1, 1, +1}, // -X
    {2, +1, 0, +1, 1, +1}, // +Z
    {2, -1, 0, -1, 1, +1}, // -Z
    {1, +1, 0, +1, 2, -1}, // top
    {1, -1, 0, +1, 2, +1}, // bottom
}};

// Texture coordinates of point p on face f of the box lo..hi. The picture's
// top row is v = 0, so v runs down the face.
V2 face_uv(const FaceFrame& f, V3 p, V3 lo, V3 hi, float tile) {
    // With a tile size the position itself is divided, without regard to lo, so parts built side
    // by side in the same coordinates continue one pattern: x = 3 with tile 2 gives 1.5. Without
    // one the result is the share of the box: x = 1 in 0..4 gives 0.25, or 0.75 when the sign is
    // negative.
    auto coord = [&](int a, int sign) {
        if (tile > 0) return sign * at(p, a) / tile;
        const float size = at(hi, a) - at(lo, a);
        // A box with no extent along this axis gets 0 rather than a division by zero.
        if (size <= 0) return 0.0f;
        return sign > 0 ? (at(p, a) - at(lo, a)) / size : (at(hi, a) - at(p, a)) / size;
    };
    const float up = coord(f.vAxis, f.vSign);
    return {coord(f.uAxis, f.uSign), tile > 0 ? -up : 1 - up};
}

// Adds a flat convex polygon, turning it to face away from centre.
void add_flat(Mesh& m, std::vector<V3> corners, V3 centre, V3 lo, V3 hi, float tile) {
    // Summing the cross products of successive corners gives the polygon's normal scaled by twice
    // its area. The position of the origin cancels out over the closed loop, and no single corner
    // has to be picked to measure from.
    V3 normal{};
    for (size_t i = 0; i < corners.size(); ++i) {
        const V3 a = corners[i], b = corners[(i + 1) % corners.size()];
        normal = normal + cross(a, b);
    }
    V3 middle{};
    for (const V3& c : corners) middle = middle + c * (1.0f / float(corners.size()));
    // Callers may list the corners in either direction round the outline; the test against centre
    // settles which way the face looks. This needs centre to lie on the inner side of the
    // polygon's plane.
    if (dot(normal, middle - centre) < 0) {
        std::reverse(corners.begin(), corners.end());
        normal = normal * -1.0f;
    }
    // A slanted face borrows the mapping of the box face it leans towards most. On an exact tie
    // the lower axis stays, so a normal of (1, 1, 0) is mapped as an X face.
    int dominant = 0;
    for (int a = 1; a < 3; ++a)
        if (std::fabs(at(normal, a)) > std::fabs(at(normal, dominant))) dominant = a;
    const int side = at(normal, dominant) > 0 ? +1 : -1;
    const FaceFrame* frame = &kFaces[0];
    for (const FaceFrame& f : kFaces)
        if (f.axis == dominant && f.side == side) frame = &f;
    // Every polygon gets positions of its own, which keeps its edges hard against its neighbours.
    std::vector<uint32_t> v, t;
    for (const V3& c : corners) {
        v.push_back(m.vertex(c));
        const V2 uv = face_uv(*frame, c, lo, hi, tile);
        t.push_back(m.texcoord(uv.x, uv.y));
    }
    // A fan from corner 0, which is why the polygon has to be convex: four corners give (0, 1, 2)
    // and (0, 2, 3).
    for (size_t i = 1; i + 1 < corners.size(); ++i)
        m.tri(v[0], v[i], v[i + 1], t[0], t[i], t[i + 1]);
}

// Ear clipping of a simple counter-clockwise polygon; returns index triples.
std::vector<std::array<int, 3>> triangulate(const std::vector<V2>& poly) {
    // Indices of the corners not yet cut off, in polygon order. Each ear removes one, so a simple
    // polygon of n corners ends up as n - 2 triangles.
    std::vector<int> left(poly.size());
    for (size_t i = 0; i < poly.size(); ++i) left[i] = int(i);
    // Twice the signed area of the triangle o, a, b: positive when the path turns left at a.
    auto cross2 = [](V2 o, V2 a, V2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<std::array<int, 3>> out;
    while (left.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < left.size(); ++i) {
            const int a = left[(i + left.size() - 1) % left.size()], b = left[i],
                      c = left[(i + 1) % left.size()];
            // A corner that turns right or runs straight on cannot be an ear; skipping the
            // straight ones also avoids triangles without area.
            if (cross2(poly[size_t(a)], poly[size_t(b)], poly[size_t(c)]) <= 0) continue;
            bool inside = false;
            for (int p : left) {
                if (p == a || p == b || p == c) continue;
                const V2 q = poly[size_t(p)];
                // q is inside when it lies left of all three edges. Using >= counts a point on an
                // edge as inside too, so an ear that touches another corner is put off.
                if (cross2(poly[size_t(a)], poly[size_t(b)], q) >= 0 &&
                    cross2(poly[size_t(b)], poly[size_t(c)], q) >= 0 &&
                    cross2(poly[size_t(c)], poly[size_t(a)], q) >= 0) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            out.push_back({a, b, c});
            // Erasing shifts the indices behind i, so the search stops here and starts again from
            // the front of the shortened outline.
            left.erase(left.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) break; // not simple: give up on the rest rather than loop
    }
    // The last three corners need no ear test. If the loop gave up early, more than three are left
    // and nothing is added for them.
    if (left.size() == 3) out.push_back({left[0], left[1], left[2]});
    return out;
}

} // namespace

Mesh box(V3 lo, V3 hi, float tile) {
    Mesh m;
    for (const FaceFrame& f : kFaces) {
        uint32_t v[4], t[4];
        // Steps right and up for the four corners: (0,0), (1,0), (1,1), (0,1). That is
        // counter-clockwise from outside thanks to the sign choices in kFaces. Corners are not
        // shared between faces, so a box has 24 positions and 12 triangles.
        const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
        for (int k = 0; k < 4; ++k) {
            V3 p;
            at(p, f.axis) = f.side > 0 ? at(hi, f.axis) : at(lo, f.axis);
            at(p, f.uAxis) = f.uSign > 0
                                 ? at(lo, f.uAxis) + us[k] * (at(hi, f.uAxis) - at(lo, f.uAxis))
                                 : at(hi, f.uAxis) - us[k] * (at(hi, f.uAxis) - at(lo, f.uAxis));
            at(p, f.vAxis) = f.vSign > 0
                                 ? at(lo, f.vAxis) + vs[k] * (at(hi, f.vAxis) - at(lo, f.vAxis))
                                 : at(hi, f.vAxis) - vs[k] * (at(hi, f.vAxis) - at(lo, f.vAxis));
            v[k] = m.vertex(p);
            const V2 uv = face_uv(f, p, lo, hi, tile);
            t[k] = m.texcoord(uv.x, uv.y);
        }
        m.quad(v[0], v[1], v[2], v[3], t[0], t[1], t[2], t[3]);
    }
    return m;
}

Mesh chamfer_box(V3 lo, V3 hi, float bevel, float tile) {
    const V3 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
    // Capped at 90% of the smallest half size so that the main faces keep some width. With half
    // sizes 1, 0.5 and 2 the bevel cannot exceed 0.45.
    bevel = std::min({bevel, h.x * 0.9f, h.y * 0.9f, h.z * 0.9f});
    // Corner point of octant (sx, sy, sz) on the face of axis a.
    auto corner = [&](int a, int sx, int sy, int sz) {
        // All three axes are first pulled in by the bevel, then axis a is pushed back out to the
        // full half size. With half size 1 and bevel 0.2, corner(0, 1, 1, 1) lies at (1, 0.8, 0.8)
        // from the centre.
        V3 p{sx * (h.x - bevel), sy * (h.y - bevel), sz * (h.z - bevel)};
        at(p, a) = (a == 0 ? sx : a == 1 ? sy : sz) * at(h, a);
        return c + p;
    };
    Mesh m;
    const int signs[2] = {-1, 1};
    // The six main faces. They are mapped against the full lo..hi, so the picture is not squeezed
    // into the smaller face: at half size 1 and bevel 0.2 it covers 0.1 to 0.9.
    for (int s : signs) {
        add_flat(
            m, {corner(0, s, -1, -1), corner(0, s, 1, -1), corner(0, s, 1, 1), corner(0, s, -1, 1)},
            c, lo, hi, tile);
        add_flat(
            m, {corner(1, -1, s, -1), corner(1, 1, s, -1), corner(1, 1, s, 1), corner(1, -1, s, 1)},
            c, lo, hi, tile);
        add_flat(
            m, {corner(2, -1, -1, s), corner(2, 1, -1, s), corner(2, 1, 1, s), corner(2, -1, 1, s)},
            c, lo, hi, tile);
    }
    // The twelve edge strips: for each pair of signs, one along z, one along y and one along x.
    // Each joins the matching corners of two neighbouring main faces.
    for (int s : signs)
        for (int r : signs) {
            add_flat(
                m,
                {corner(0, s, r, -1), corner(0, s, r, 1), corner(1, s, r, 1), corner(1, s, r, -1)},
                c, lo, hi, tile);
            add_flat(
                m,
                {corner(0, s, -1, r), corner(0, s, 1, r), corner(2, s, 1, r), corner(2, s, -1, r)},
                c, lo, hi, tile);
            add_flat(
                m,
                {corner(1, -1, s, r), corner(1, 1, s, r), corner(2, 1, s, r), corner(2, -1, s, r)},
                c, lo, hi, tile);
        }
    // Eight triangles close the gaps where three edge strips meet.
    for (int sx : signs)
        for (int sy : signs)
            for (int sz : signs)
                add_flat(m, {corner(0, sx, sy, sz), corner(1, sx, sy, sz), corner(2, sx, sy, sz)},
                         c, lo, hi, tile);
    return m;
}

Mesh extrude(const std::vector<V2>& polygon, float depth, bool smooth, float tile) {
    Mesh m;
    const size_t n = polygon.size();
    if (n < 3) return m;
    const float hz = depth / 2;
    // Starts inside out, so the first point replaces both limits.
    V2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const V2& p : polygon) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // The back cap runs u the other way, because +X points left when it is seen from behind. The
    // small floor on width and height avoids a division by zero.
    auto cap_uv = [&](V2 p, bool front) {
        if (tile > 0) return V2{(front ? p.x : -p.x) / tile, -p.y / tile};
        const float w = std::max(hi.x - lo.x, 1e-6f), h = std::max(hi.y - lo.y, 1e-6f);
        return V2{front ? (p.x - lo.x) / w : (hi.x - p.x) / w, (hi.y - p.y) / h};
    };
    // One triangulation serves both caps; the back one swaps two corners of each triangle so that
    // it faces -Z.
    const auto tris = triangulate(polygon);
    for (int side = 0; side < 2; ++side) {
        const bool front = side == 0;
        std::vector<uint32_t> v, t;
        for (const V2& p : polygon) {
            v.push_back(m.vertex({p.x, p.y, front ? hz : -hz}));
            const V2 uv = cap_uv(p, front);
            t.push_back(m.texcoord(uv.x, uv.y));
        }
        for (const auto& tr : tris) {
            const size_t a = size_t(tr[0]), b = size_t(tr[1]), c = size_t(tr[2]);
            if (front)
                m.tri(v[a], v[b], v[c], t[a], t[b], t[c]);
            else
                m.tri(v[a], v[c], v[b], t[a], t[c], t[b]);
        }
    }
    float perimeter = 0;
    // One entry more than there are corners: the last holds the whole perimeter, so the closing
    // side ends at u = 1 instead of running back to 0. A unit square gives 0, 1, 2, 3, 4.
    std::vector<float> along(n + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        const V2 a = polygon[i], b = polygon[(i + 1) % n];
        perimeter += std::hypot(b.x - a.x, b.y - a.y);
        along[i + 1] = perimeter;
    }
    std::vector<uint32_t> back, front;
    // Neighbouring sides share these positions and shade smoothly into each other, but the caps
    // have their own, so the rims stay hard in either case.
    if (smooth)
        for (const V2& p : polygon) {
            back.push_back(m.vertex({p.x, p.y, -hz}));
            front.push_back(m.vertex({p.x, p.y, hz}));
        }
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const V2 a = polygon[i], b = polygon[j];
        uint32_t v[4];
        if (smooth) {
            v[0] = back[i];
            v[1] = back[j];
            v[2] = front[j];
            v[3] = front[i];
        } else {
            v[0] = m.vertex({a.x, a.y, -hz});
            v[1] = m.vertex({b.x, b.y, -hz});
            v[2] = m.vertex({b.x, b.y, hz});
            v[3] = m.vertex({a.x, a.y, hz});
        }
        const float u0 = tile > 0 ? along[i] / tile : along[i] / perimeter;
        const float u1 = tile > 0 ? along[i + 1] / tile : along[i + 1] / perimeter;
        // v runs from the back edge to the front in the same units as u, so a tiled pattern is not
        // stretched: depth 3 with tile 2 gives 1.5 repeats.
        const float v1 = tile > 0 ? depth / tile : 1.0f;
        const uint32_t t0 = m.texcoord(u0, 0), t1 = m.texcoord(u1, 0), t2 = m.texcoord(u1, v1),
                       t3 = m.texcoord(u0, v1);
        m.quad(v[0], v[1], v[2], v[3], t0, t1, t2, t3);
    }
    return m;
}

void tessellate(Mesh& mesh, int times) {
    for (int pass = 0; pass < times; ++pass) {
        // Positions and texture coordinates have separate caches because a seam shares the former
        // but not the latter. Triangles that share an edge by index must get the same midpoint, or
        // smooth shading would break along it.
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> posMid, uvMid;
        auto middle = [](auto& cache, auto& items, uint32_t a, uint32_t b, auto make) {
            // Neighbouring triangles run their common edge in opposite directions; sorting the
            // pair gives both the same key.
            const auto key = std::minmax(a, b);
            const auto found = cache.find(key);
            if (found != cache.end()) return found->second;
            // make takes its two items by value because it appends to the very vector they come
            // from, and growing that may move its contents.
            const uint32_t index = make(items[a], items[b]);
            cache[key] = index;
            return index;
        };
        std::vector<Tri> tris;
        tris.reserve(mesh.tris.size() * 4);
        for (const Tri& t : mesh.tris) {
            uint32_t pm[3], tm[3];
            for (int k = 0; k < 3; ++k) {
                const int n = (k + 1) % 3;
                pm[k] = middle(posMid, mesh.pos, t.v[k], t.v[n], [&](V3 a, V3 b) {
                    // The midpoint takes the bone of the edge's first corner in whichever triangle
                    // reaches it first, which matters where an edge joins two bones.
                    return mesh.vertex((a + b) * 0.5f, mesh.bone[t.v[k]]);
                });
                tm[k] = middle(uvMid, mesh.uv, t.t[k], t.t[n], [&](V2 a, V2 b) {
                    return mesh.texcoord((a.x + b.x) / 2, (a.y + b.y) / 2);
                });
            }
            // pm[k] lies between corners k and k + 1. Three triangles keep one old corner each and
            // the fourth is the middle, all in the original winding. Twelve triangles become 48
            // after one pass and 192 after two.
            tris.push_back({{t.v[0], pm[0], pm[2]}, {t.t[0], tm[0], tm[2]}});
            tris.push_back({{pm[0], t.v[1], pm[1]}, {tm[0], t.t[1], tm[1]}});
            tris.push_back({{pm[2], pm[1], t.v[2]}, {tm[2], tm[1], t.t[2]}});
            tris.push_back({{pm[0], pm[1], pm[2]}, {tm[0], tm[1], tm[2]}});
        }
        mesh.tris = std::move(tris);
    }
}

Mesh panel(float x0, float y0, float x1, float y1) {
    Mesh m;
    const uint32_t a = m.vertex({x0, y0, 0}), b = m.vertex({x1, y0, 0}), c = m.vertex({x1, y1, 0}),
                   d = m.vertex({x0, y1, 0});
    // The texcoord calls may run in any order, but each returns the index of its own entry, so the
    // corners match regardless. The upper edge y1 gets v = 0, the picture's top.
    m.quad(a, b, c, d, m.texcoord(0, 1), m.texcoord(1, 1), m.texcoord(1, 0), m.texcoord(0, 0));
    return m;
}

} // namespace geom
