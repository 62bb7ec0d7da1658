// Building a parsed map into the world with the game's own operations, in a fixed
// order: floors, the edge (and ceiling, roof) passes, walls, gates, the objects
// row by row, then the draw-order sort.
#include "levelc.h"

#include "world/prepare.h"
#include "world/view.h"
#include "world/world.h"

#include <navro.h>

namespace levelc {
namespace {

// BuildLevel fills the one global World from the parsed rows, and Grid is its read-only view of
// them, answering what a cell holds and whether a neighbour blocks. Each pass visits the same
// cells row by row and adds to what the earlier passes placed. The checks on gates and on the
// player start come in the middle of this work, so a false return leaves a partly built world
// behind; the next call begins by clearing it. Grid keeps a reference, so the map must outlive it.
struct Grid {
    const LevelMap& map;
    int32_t Rows() const { return static_cast<int32_t>(map.rows.size()); }
    // Cells outside the grid or past a short row's end read as a space, which stays Void because
    // ParseTile refuses a space as a symbol. Callers can therefore ask for c - 1 or r + 1 without
    // bounds checks.
    char At(int32_t column, int32_t row) const {
        if (row < 0 || row >= Rows()) return ' ';
        const std::string& line = map.rows[row];
        return column >= 0 && column < static_cast<int32_t>(line.size()) ? line[column] : ' ';
    }
    CellKind Cell(int32_t column, int32_t row) const {
        const LegendEntry* e = Lookup(map, At(column, row));
        return e ? e->cell : CellKind::Void;
    }
    // Walls join walls, and a gate standing against the level's edge is closed too.
    bool Solid(int32_t column, int32_t row) const {
        const CellKind c = Cell(column, row);
        return c == CellKind::Wall || c == CellKind::Void;
    }
    bool Walkable(int32_t column, int32_t row) const {
        const CellKind c = Cell(column, row);
        return c != CellKind::Wall && c != CellKind::Void;
    }
};

template <typename F> void ForEachCell(const Grid& grid, F visit) {
    for (int32_t row = 0; row < grid.Rows(); ++row)
        for (int32_t column = 0; column < static_cast<int32_t>(grid.map.rows[row].size()); ++column)
            visit(column, row);
}

// Enemies start facing different ways, but the same way on every build.
int32_t EnemyAngle(int32_t column, int32_t row) {
    // Column 2, row 1 gives 74 + 91 = 165, 165 % 36 = 21, so 210 degrees. Results run from 0 to
    // 350 in steps of 10.
    return ((column * 37 + row * 91) % 36) * 10;
}

void PlaceCamera(float x, float z, int32_t angle) {
    TCamera3D* camera = View.Camera;
    camera->View = {x, 7.0f, z};
    camera->Pos = {x - M_Cos(-angle) * 4.0f, 8.0f, z - M_Sin(-angle) * 4.0f};
}

} // namespace

bool BuildLevel(const LevelMap& map, std::string& error) {
    const Grid grid{map};
    ClearWorld();
    World.LightColour = map.lightColour;
    World.ViewDistance = map.viewDistance;

    ForEachCell(grid, [&](int32_t c, int32_t r) {
        if (grid.Cell(c, r) != CellKind::Void)
            AddObject("sm", "floor1", CellX(c), CellZ(r), 0, 0, 0, 0);
    });
    // These passes run while the world holds floor tiles only; walls and objects are added
    // afterwards.
    BuildEdges();
    if (map.ceiling) BuildCeiling();
    if (map.roofs) AddRoofs();

    ForEachCell(grid, [&](int32_t c, int32_t r) {
        if (grid.Cell(c, r) != CellKind::Wall) return;
        const float x = CellX(c), z = CellZ(r);
        // Cells are 10 units wide, so an offset of 5 puts the face on the border: a wall in column
        // 3 with floor in column 4 gets one at x = 35. Two neighbouring walls get none between
        // them.
        if (grid.Walkable(c - 1, r)) AddObject("sm", "wall1", x - 5, z, 90, 0, 0, 0);
        if (grid.Walkable(c + 1, r)) AddObject("sm", "wall1", x + 5, z, 90, 0, 0, 0);
        if (grid.Walkable(c, r - 1)) AddObject("sm", "wall1", x, z - 5, 0, 0, 0, 0);
        if (grid.Walkable(c, r + 1)) AddObject("sm", "wall1", x, z + 5, 0, 0, 0, 0);
    });

    bool ok = true;
    ForEachCell(grid, [&](int32_t c, int32_t r) {
        const LegendEntry* e = Lookup(map, grid.At(c, r));
        // ForEachCell cannot stop early, so after a failure the remaining visits do nothing and
        // error keeps the first bad gate.
        if (!ok || !e || e->cell != CellKind::Gate) return;
        const bool acrossX = grid.Solid(c - 1, r) && grid.Solid(c + 1, r);
        const bool acrossZ = grid.Solid(c, r - 1) && grid.Solid(c, r + 1);
        // Equal flags mean that neither pair of sides is closed or that both are, and then the
        // gate's direction is undecided.
        if (acrossX == acrossZ) {
            error = map.source + ":" + std::to_string(map.rowLines[r]) + ": '" +
                    std::string(1, e->symbol) + "' in column " + std::to_string(c + 1) +
                    " needs walls on exactly two opposite sides";
            ok = false;
            return;
        }
        AddObject(e->kind, e->name, CellX(c), CellZ(r), acrossX ? 0 : 90, e->shaded, e->blend, 0);
    });
    if (!ok) return false;

    int32_t players = 0;
    float startX = 0, startZ = 0;
    ForEachCell(grid, [&](int32_t c, int32_t r) {
        const LegendEntry* e = Lookup(map, grid.At(c, r));
        if (!e || e->cell != CellKind::Thing) return;
        int32_t angle = e->angle;
        // The name decides, not the symbol, so a map's own tile with this model also counts as a
        // start. Its angle gives way to the map's facing.
        if (e->name == "jinn.attack") {
            ++players;
            angle = map.facing;
            startX = CellX(c);
            startZ = CellZ(r);
        } else if (e->name.rfind("enemy", 0) == 0) {
            // This replaces the legend's angle, including one given on a "tile" line.
            angle = EnemyAngle(c, r);
        }
        AddObject(e->kind, e->name, CellX(c), CellZ(r), angle, e->shaded, e->blend, 0);
    });
    if (players != 1) {
        error = map.source + ": a level needs exactly one player start '@', this one has " +
                std::to_string(players);
        return false;
    }
    SortObjects();
    if (map.lampsLit) LightRooflamps();
    PlaceCamera(startX, startZ, map.facing);
    return true;
}

} // namespace levelc
