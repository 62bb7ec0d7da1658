// The occluders of a frame: floor tiles and wall panels that stand exactly on the
// 10-unit grid as the level compiler and the editor's grid put them, drawn as solid
// models. Anything else (turned, off the grid, blended, alpha-tested, wireframe
// extents) hides nothing here.
#include "occlusion.h"

#include "render.h"

#include "world/base.h"
#include "world/world.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kCell = 10;

bool OnGrid(float v, float offset) {
    return std::fmod(v - offset, kCell) == 0;
}

int32_t CellOf(float v) {
    return static_cast<int32_t>(std::floor(v / kCell + 0.5f));
}

// Which kind of occluder the object is, and the cell it is filed under.
enum class Occluder { None, Floor, WallAlongX, WallAlongZ };

struct Filed {
    Occluder kind = Occluder::None;
    int32_t column = 0, row = 0;
};

struct Shapes {
    bool floor1 = false, floor2 = false, wall1 = false;
    float wallTop = 0;
};

// floor1 and floor2 must be slabs over their whole cell with their tops at 0, wall1
// a panel one cell wide standing on the floor.
Shapes CheckShapes() {
    Shapes s;
    for (const char* name : {"floor1", "floor2"}) {
        ModelBounds b;
        const bool slab = BoundsOf(name, b) && b.low.X <= -kCell / 2 && b.high.X >= kCell / 2 &&
                          b.low.Z <= -kCell / 2 && b.high.Z >= kCell / 2 && b.high.Y == 0;
        (name[5] == '1' ? s.floor1 : s.floor2) = slab;
    }
    ModelBounds b;
    s.wall1 = BoundsOf("wall1", b) && b.low.X <= -kCell / 2 && b.high.X >= kCell / 2 &&
              b.low.Y <= 0 && b.high.Y > 0;
    s.wallTop = s.wall1 ? b.high.Y : 0;
    return s;
}

Filed File(const TMinimal& o, const Shapes& shapes) {
    if (o.Kind != "sm" || !o.Active || o.Blend || o.Alpha || o.Angle % 90 != 0) return {};
    if ((o.Name == "floor1" && shapes.floor1) || (o.Name == "floor2" && shapes.floor2)) {
        if (OnGrid(o.X, 0) && OnGrid(o.Z, 0)) return {Occluder::Floor, CellOf(o.X), CellOf(o.Z)};
        return {};
    }
    if (o.Name != "wall1" || !shapes.wall1) return {};
    const bool alongX = o.Angle % 180 == 0;
    if (alongX && OnGrid(o.X, 0) && OnGrid(o.Z, kCell / 2))
        return {Occluder::WallAlongX, CellOf(o.X), CellOf(o.Z - kCell / 2)};
    if (!alongX && OnGrid(o.X, kCell / 2) && OnGrid(o.Z, 0))
        return {Occluder::WallAlongZ, CellOf(o.X - kCell / 2), CellOf(o.Z)};
    return {};
}

} // namespace

bool BoundsOf(const char* list, ModelBounds& bounds) {
    const MeshExtent* e = StaticExtent(list);
    if (e) bounds = {e->Low, e->High};
    return e != nullptr;
}

bool AnimFrameBounds(const char* list, int32_t frame, ModelBounds& bounds) {
    const MeshExtent* e = AnimFrameExtent(list, frame);
    if (e) bounds = {e->Low, e->High};
    return e != nullptr;
}

bool Marked(const TOccluders& g, const std::vector<uint8_t>& cells, int32_t column, int32_t row) {
    const int32_t c = column - g.FirstColumn, r = row - g.FirstRow;
    return c >= 0 && r >= 0 && c < g.Columns && r < g.Rows &&
           cells[static_cast<size_t>(r) * static_cast<size_t>(g.Columns) + static_cast<size_t>(c)];
}

void GatherOccluders(TOccluders& g) {
    g = TOccluders{};
    if (Render.ShowExtents == 1) return; // the models are wireframes then
    const Shapes shapes = CheckShapes();
    g.WallTop = shapes.wallTop;
    int32_t minC = 0, maxC = -1, minR = 0, maxR = -1;
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const Filed f = File(World.Objects[i], shapes);
        if (f.kind == Occluder::None) continue;
        if (maxC < minC) {
            minC = maxC = f.column;
            minR = maxR = f.row;
        }
        minC = std::min(minC, f.column);
        maxC = std::max(maxC, f.column);
        minR = std::min(minR, f.row);
        maxR = std::max(maxR, f.row);
    }
    if (maxC < minC) return;
    g.FirstColumn = minC;
    g.FirstRow = minR;
    g.Columns = maxC - minC + 1;
    g.Rows = maxR - minR + 1;
    const size_t cells = static_cast<size_t>(g.Columns) * static_cast<size_t>(g.Rows);
    g.Floor.assign(cells, 0);
    g.WallAlongX.assign(cells, 0);
    g.WallAlongZ.assign(cells, 0);
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const Filed f = File(World.Objects[i], shapes);
        if (f.kind == Occluder::None) continue;
        std::vector<uint8_t>& marks = f.kind == Occluder::Floor        ? g.Floor
                                      : f.kind == Occluder::WallAlongX ? g.WallAlongX
                                                                       : g.WallAlongZ;
        marks[static_cast<size_t>(f.row - minR) * static_cast<size_t>(g.Columns) +
              static_cast<size_t>(f.column - minC)] = 1;
    }
}
