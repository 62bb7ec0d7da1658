// What the floor hides. The floor tiles are opaque slabs whose tops are the plane
// y = 0 and meet edge to edge on the 10-unit grid, so from an eye above that plane a
// point below it shows only along a ray that crosses the plane outside every tile.
// A model deep under the floor (most of a shaft along the void) whose rays all cross
// the plane over tiles gives no pixel: the tile in front wins the depth test by far,
// whichever of the two is drawn first.
#include "occlusion.h"

#include "render.h"

#include "world/base.h"
#include "world/view.h"
#include "world/world.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr float kCell = 10;
// Only what lies at least this far below the floor is tested: near the plane the
// depths of tile and model come too close for the depth test to part them surely.
constexpr float kClearance = 5;
// An eye this close to the plane sees the tiles at the near plane's edge.
constexpr float kLowestEye = 1;
constexpr float kMargin = 0.01f; // against rounding in the footprint and at cell edges

struct Point {
    float x, z;
};

// A floor model whose slab covers its whole cell up to the plane.
bool SlabModel(const char* name) {
    const TStaticMesh* m = StaticMeshOf(name);
    if (!m || m->VertexCount <= 0) return false;
    float low = m->Vertices[0].X, high = low, top = m->Vertices[0].Y;
    for (int32_t i = 0; i < m->VertexCount; ++i) {
        const TVector3& v = m->Vertices[i];
        low = std::min({low, v.X, v.Z});
        high = std::max({high, v.X, v.Z});
        top = std::max(top, v.Y);
    }
    return low <= -kCell / 2 && high >= kCell / 2 && top == 0;
}

// A tile that seals its whole cell: a floor slab at a cell centre, turned by a
// multiple of 90 degrees, drawn as a solid model.
bool SealsCell(const TMinimal& o, const bool slabs[2]) {
    if (o.Kind != "sm" || !o.Active || o.Blend || o.Alpha) return false;
    if (!(o.Name == "floor1" && slabs[0]) && !(o.Name == "floor2" && slabs[1])) return false;
    return o.Angle % 90 == 0 && std::fmod(o.X, kCell) == 0 && std::fmod(o.Z, kCell) == 0;
}

bool Solid(const TFloorGrid& g, int32_t column, int32_t row) {
    const int32_t c = column - g.FirstColumn, r = row - g.FirstRow;
    return c >= 0 && r >= 0 && c < g.Columns && r < g.Rows &&
           g.Solid[static_cast<size_t>(r) * static_cast<size_t>(g.Columns) +
                   static_cast<size_t>(c)];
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

// Whether the convex polygon and the closed square of the cell share a point (or
// come within the margin): separating axes are the square's two and the polygon's
// edge normals.
bool Touches(const std::vector<Point>& hull, float x0, float z0, float x1, float z1) {
    float minX = hull[0].x, maxX = minX, minZ = hull[0].z, maxZ = minZ;
    for (const Point& p : hull) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    if (maxX < x0 - kMargin || minX > x1 + kMargin || maxZ < z0 - kMargin || minZ > z1 + kMargin)
        return false;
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

} // namespace

void GatherFloorTiles(TFloorGrid& grid) {
    grid = TFloorGrid{};
    if (Render.ShowExtents == 1) return; // the models are wireframes then
    const bool slabs[2] = {SlabModel("floor1"), SlabModel("floor2")};
    int32_t minC = 0, maxC = -1, minR = 0, maxR = -1;
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& o = World.Objects[i];
        if (!SealsCell(o, slabs)) continue;
        const auto c = static_cast<int32_t>(o.X / kCell), r = static_cast<int32_t>(o.Z / kCell);
        if (maxC < minC) {
            minC = maxC = c;
            minR = maxR = r;
        }
        minC = std::min(minC, c);
        maxC = std::max(maxC, c);
        minR = std::min(minR, r);
        maxR = std::max(maxR, r);
    }
    if (maxC < minC) return;
    grid.FirstColumn = minC;
    grid.FirstRow = minR;
    grid.Columns = maxC - minC + 1;
    grid.Rows = maxR - minR + 1;
    grid.Solid.assign(static_cast<size_t>(grid.Columns) * static_cast<size_t>(grid.Rows), 0);
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& o = World.Objects[i];
        if (!SealsCell(o, slabs)) continue;
        const auto c = static_cast<int32_t>(o.X / kCell) - minC;
        const auto r = static_cast<int32_t>(o.Z / kCell) - minR;
        grid.Solid[static_cast<size_t>(r) * static_cast<size_t>(grid.Columns) +
                   static_cast<size_t>(c)] = 1;
    }
}

bool HiddenBelowFloor(const TFloorGrid& grid, const char* list, float x, float y, float z,
                      int32_t angle) {
    const TStaticMesh* m = StaticMeshOf(list);
    const TVector3 eye = View.Camera->Pos;
    if (!m || m->VertexCount <= 0 || grid.Columns == 0 || eye.Y < kLowestEye) return false;
    TVector3 low = m->Vertices[0], high = low;
    for (int32_t i = 0; i < m->VertexCount; ++i) {
        const TVector3& v = m->Vertices[i];
        low = {std::min(low.X, v.X), std::min(low.Y, v.Y), std::min(low.Z, v.Z)};
        high = {std::max(high.X, v.X), std::max(high.Y, v.Y), std::max(high.Z, v.Z)};
    }
    const float top = y + high.Y, bottom = y + low.Y;
    if (top > -kClearance) return false;
    // A ray from the eye to a point at depth d below the plane crosses it at the
    // fraction eye.Y / (eye.Y - d) of the way, so the crossings of the model's rays
    // lie in the hull of its footprint shrunk towards the eye by the two extremes.
    const float nearest = eye.Y / (eye.Y - top), farthest = eye.Y / (eye.Y - bottom);
    const float a = static_cast<float>(angle) * static_cast<float>(M_PI) / 180;
    const float c = std::cos(a), s = std::sin(a); // as glRotatef turns about +Y
    std::vector<Point> crossings;
    for (const float lx : {low.X - kMargin, high.X + kMargin})
        for (const float lz : {low.Z - kMargin, high.Z + kMargin}) {
            const Point corner{x + c * lx + s * lz, z - s * lx + c * lz};
            for (const float f : {nearest, farthest})
                crossings.push_back(
                    {eye.X + f * (corner.x - eye.X), eye.Z + f * (corner.z - eye.Z)});
        }
    const std::vector<Point> hull = ConvexHull(crossings);
    float minX = hull[0].x, maxX = minX, minZ = hull[0].z, maxZ = minZ;
    for (const Point& p : hull) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    const auto cellOf = [](float v) { return static_cast<int32_t>(std::floor(v / kCell + 0.5f)); };
    for (int32_t row = cellOf(minZ) - 1; row <= cellOf(maxZ) + 1; ++row)
        for (int32_t column = cellOf(minX) - 1; column <= cellOf(maxX) + 1; ++column) {
            const float cx = kCell * static_cast<float>(column),
                        cz = kCell * static_cast<float>(row);
            if (!Touches(hull, cx - kCell / 2, cz - kCell / 2, cx + kCell / 2, cz + kCell / 2))
                continue;
            if (!Solid(grid, column, row)) return false;
        }
    return true;
}
