// What the occluders hide. A floor tile is an opaque slab whose top is the plane
// y = 0; a wall panel an opaque slab one cell wide, a unit thick, standing on the
// floor; on the grid they meet edge to edge. A model none of whose rays from the eye
// miss them gives no pixel: the occluder's surface in front wins the depth test by
// far (the model must lie well clear of it), whichever of the two is drawn first,
// and an occluder a ray passes through is in view, so it is drawn.
//
// The rays to a model's box cross a plane in front of it inside the hull of its
// eight corners' crossings, so only the corners are followed.
#include "occlusion.h"

#include "render.h"

#include "world/view.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr float kCell = 10;
constexpr float kMargin = 0.01f; // against rounding in the corners and at cell edges
// How far the model must lie below the floor or behind a wall's middle: near an
// occluder the depths come too close for the depth test to part them surely.
constexpr float kBelowFloor = 5;
constexpr float kBehindWall = 2;
// The eye must be clear of the occluder's surface (the walls' cornices stand out
// 0.7 from the middle), or the occluder may lie inside the near plane.
constexpr float kEyeAboveFloor = 1;
constexpr float kEyeBeforeWall = 1;

struct Point {
    float x, z;
};

using Corners = std::array<TVector3, 8>;

// The model's box, a margin larger, turned as glRotatef turns about +Y and placed.
Corners BoxCorners(const ModelBounds& b, float x, float y, float z, int32_t angle) {
    Corners corners;
    const float a = static_cast<float>(angle) * static_cast<float>(M_PI) / 180;
    const float c = std::cos(a), s = std::sin(a);
    size_t i = 0;
    for (const float ly : {b.low.Y - kMargin, b.high.Y + kMargin})
        for (const float lx : {b.low.X - kMargin, b.high.X + kMargin})
            for (const float lz : {b.low.Z - kMargin, b.high.Z + kMargin})
                corners[i++] = {x + c * lx + s * lz, y + ly, z - s * lx + c * lz};
    return corners;
}

// Andrew's monotone chain; the hull comes out counter-clockwise.
std::vector<Point> ConvexHull(std::vector<Point> p) {
    std::sort(p.begin(), p.end(), [](const Point& a, const Point& b) {
        return a.x < b.x || (a.x == b.x && a.z < b.z);
    });
    const auto cross = [](const Point& o, const Point& a, const Point& b) {
        return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
    };
    std::vector<Point> hull(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    for (size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

// Whether the convex polygon and the closed square share a point (or come within the
// margin): the separating axes are the square's two and the polygon's edge normals.
bool Touches(const std::vector<Point>& hull, float x0, float z0, float x1, float z1) {
    const std::array<Point, 4> square{{{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}};
    for (size_t i = 0; i < hull.size(); ++i) {
        const Point& a = hull[i];
        const Point& b = hull[(i + 1) % hull.size()];
        const float nx = b.z - a.z, nz = a.x - b.x; // outward for a counter-clockwise hull
        const float length = std::hypot(nx, nz);
        if (length == 0) continue;
        bool allOutside = true;
        for (const Point& s : square)
            if (((s.x - a.x) * nx + (s.z - a.z) * nz) / length <= kMargin) allOutside = false;
        if (allOutside) return false;
    }
    return true;
}

int32_t CellOf(float v) {
    return static_cast<int32_t>(std::floor(v / kCell + 0.5f));
}

// The wall line `across` = L (x when the panels run along z, z when along x), and the
// straight run of panels on it that holds the cell `along`: whether every corner's
// ray crosses the line inside the run, between the floor and the panels' top.
bool RunHides(const TOccluders& g, bool panelsAlongX, int32_t lineCell, int32_t along,
              const Corners& corners, const TVector3& eye) {
    const std::vector<uint8_t>& marks = panelsAlongX ? g.WallAlongX : g.WallAlongZ;
    const auto marked = [&](int32_t a) {
        return panelsAlongX ? Marked(g, marks, a, lineCell) : Marked(g, marks, lineCell, a);
    };
    if (!marked(along)) return false;
    int32_t first = along, last = along;
    while (marked(first - 1)) --first;
    while (marked(last + 1)) ++last;
    const float line = kCell * static_cast<float>(lineCell) + kCell / 2;
    const float from = kCell * static_cast<float>(first) - kCell / 2 + kMargin;
    const float to = kCell * static_cast<float>(last) + kCell / 2 - kMargin;
    const float eyeAcross = panelsAlongX ? eye.Z : eye.X, eyeAlong = panelsAlongX ? eye.X : eye.Z;
    const float eyeOff = eyeAcross - line;
    if (std::fabs(eyeOff) < kEyeBeforeWall) return false;
    for (const TVector3& p : corners) {
        const float off = (panelsAlongX ? p.Z : p.X) - line;
        if (off * eyeOff >= 0 || std::fabs(off) < kBehindWall) return false;
        const float t = eyeOff / (eyeOff - off);
        const float u = eyeAlong + t * ((panelsAlongX ? p.X : p.Z) - eyeAlong);
        const float h = eye.Y + t * (p.Y - eye.Y);
        if (u < from || u > to || h < kMargin || h > g.WallTop - kMargin) return false;
    }
    return true;
}

} // namespace

bool HiddenBelowFloor(const TOccluders& g, const ModelBounds& bounds, float x, float y, float z,
                      int32_t angle) {
    const TVector3 eye = View.Camera->Pos;
    if (g.Columns == 0 || eye.Y < kEyeAboveFloor) return false;
    const Corners corners = BoxCorners(bounds, x, y, z, angle);
    // A ray from the eye to a point at depth d below the plane crosses it at the
    // fraction eye.Y / (eye.Y - d) of the way.
    std::vector<Point> crossings;
    for (const TVector3& p : corners) {
        if (p.Y > -kBelowFloor) return false;
        const float f = eye.Y / (eye.Y - p.Y);
        crossings.push_back({eye.X + f * (p.X - eye.X), eye.Z + f * (p.Z - eye.Z)});
    }
    const std::vector<Point> hull = ConvexHull(crossings);
    float minX = hull[0].x, maxX = minX, minZ = hull[0].z, maxZ = minZ;
    for (const Point& p : hull) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    for (int32_t row = CellOf(minZ - kMargin); row <= CellOf(maxZ + kMargin); ++row)
        for (int32_t column = CellOf(minX - kMargin); column <= CellOf(maxX + kMargin); ++column) {
            const float cx = kCell * static_cast<float>(column),
                        cz = kCell * static_cast<float>(row);
            if (Touches(hull, cx - kCell / 2, cz - kCell / 2, cx + kCell / 2, cz + kCell / 2) &&
                !Marked(g, g.Floor, column, row))
                return false;
        }
    return true;
}

bool HiddenBehindWall(const TOccluders& g, const ModelBounds& bounds, float x, float y, float z,
                      int32_t angle) {
    if (g.Columns == 0) return false;
    const TVector3 eye = View.Camera->Pos;
    const Corners corners = BoxCorners(bounds, x, y, z, angle);
    // The wall lines between the eye and the model's middle, where the ray to the
    // middle crosses them: a run that hides the model must hold that crossing.
    const float dx = x - eye.X, dz = z - eye.Z;
    const auto lines = [](float a, float b) {
        return std::pair{static_cast<int32_t>(std::ceil((std::min(a, b) - kCell / 2) / kCell)),
                         static_cast<int32_t>(std::floor((std::max(a, b) - kCell / 2) / kCell))};
    };
    if (dx != 0) {
        const auto [first, last] = lines(eye.X, x);
        for (int32_t c = first; c <= last; ++c) {
            const float t = (kCell * static_cast<float>(c) + kCell / 2 - eye.X) / dx;
            if (RunHides(g, false, c, CellOf(eye.Z + t * dz), corners, eye)) return true;
        }
    }
    if (dz != 0) {
        const auto [first, last] = lines(eye.Z, z);
        for (int32_t r = first; r <= last; ++r) {
            const float t = (kCell * static_cast<float>(r) + kCell / 2 - eye.Z) / dz;
            if (RunHides(g, true, r, CellOf(eye.X + t * dx), corners, eye)) return true;
        }
    }
    return false;
}
