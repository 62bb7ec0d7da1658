/*
 * Derives a level's secondary data from the names and positions of the objects in World.
 * BuildOutlines turns the name of an "sm" object into a role, and its model box into segments or a
 * rectangle in World.Polys. The edge, ceiling and roof builders look for "floor" objects and
 * append pieces to the same object array, so outlines built earlier do not cover those pieces.
 * BuildEdges and SortObjects also move objects, so an index kept from before may then mean another
 * object.
 */
#include "prepare.h"

#include "base.h"
#include "world.h"

#include <navro.h>

#include <cmath>
#include <utility>

namespace {

// A string shorter than the prefix is compared whole and does not match.
bool StartsWith(const std::string& s, const char* prefix) {
    return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

enum class Role { Door, None, Wall, Box };

// The order of the tests matters: "walllift" also starts with "wall" and must be caught first, or
// it would get a wall outline. A name that matches no test becomes a box.
Role OutlineRole(const std::string& name) {
    if (StartsWith(name, "door")) return Role::Door;
    if (StartsWith(name, "walllift")) return Role::None;
    if (StartsWith(name, "wall") || name == "glass1" || name == "up1") return Role::Wall;
    static const char* const decor[] = {"blood1", "evilball", "down1",   "up2", "meat",
                                        "slm",    "shd",      "mon",     "spd", "heal",
                                        "roof1",  "roof2",    "rooflamp"};
    for (const char* n : decor)
        if (name == n) return Role::None;
    for (const char* prefix : {"fireball", "pow_", "floor", "a_"})
        if (StartsWith(name, prefix)) return Role::None;
    return Role::Box;
}

// The angle within one turn: M_Cos and M_Sin repeat every 360 degrees, and a level
// file's angle may lie anywhere in the int32 range, where adding to it overflows.
int32_t Turn(int32_t degrees) {
    // The remainder keeps the sign, so -450 becomes -90. The result lies in -359 ... 359 and can
    // be negated or have 360 added without overflow.
    return degrees % 360;
}

TVec2 At(float x, float z, float distance, int32_t angle) {
    return {x + distance * M_Cos(angle), z + distance * M_Sin(angle)};
}

void AddSegment(TVec2 from, TVec2 to, const char* name) {
    TPolyLine2D_Good line;
    line.Count = 1;
    line.Points = {from, to};
    PolyCentre(line);
    AddPoly(line, name);
}

// Three segments on one line through the object. With m = 10, h is 5: the middle one reaches 6 to
// each side and the outer two run from 6 to 8.5. A "dooropen" name changes only the middle one to
// "nothing".
void AddDoor(const TMinimal& o, float m) {
    const float h = 0.5f * m;
    const int32_t a = Turn(o.Angle);
    const char* middle = StartsWith(o.Name, "dooropen") ? "nothing" : "door";
    AddSegment(At(o.X, o.Z, 1.2f * h, a), At(o.X, o.Z, 1.2f * h, a + 180), middle);
    AddSegment(At(o.X, o.Z, 1.2f * h, a), At(o.X, o.Z, 1.7f * h, a), "door");
    AddSegment(At(o.X, o.Z, 1.2f * h, a - 180), At(o.X, o.Z, 1.7f * h, a - 180), "door");
}

// One segment centred on the object, 1.67 times m long: 16.7 for m = 10.
void AddWall(const TMinimal& o, float m) {
    const float h = 0.835f * m;
    const int32_t a = Turn(o.Angle);
    AddSegment(At(o.X, o.Z, h, a), At(o.X, o.Z, h, a + 180), o.Name == "glass1" ? "noway" : "wall");
}

// Starts at the corner half of l and half of w from the centre, then walks the sides in turns of
// 90 degrees. A box of X 2 and Z 4 at angle 0 has l = 2.2 and w = 4.4, with corners (1.1, 2.2),
// (-1.1, 2.2), (-1.1, -2.2) and (1.1, -2.2) around the object.
void AddBox(const TMinimal& o, const TVector3& box) {
    const bool border = o.Name == "border1";
    const float l = (border ? 3.0f : 1.1f) * box.X;
    const float w = (border ? 3.0f : 1.1f) * box.Z;
    const int32_t a = -Turn(o.Angle);
    TVec2 p0 = {o.X + M_Cos(a) * l / 2 + M_Cos(a + 90) * w / 2,
                o.Z + M_Sin(a) * l / 2 + M_Sin(a + 90) * w / 2};
    TVec2 p1 = {p0.X + M_Cos(a + 180) * l, p0.Z + M_Sin(a + 180) * l};
    TVec2 p2 = {p1.X + M_Cos(a + 270) * w, p1.Z + M_Sin(a + 270) * w};
    TVec2 p3 = {p2.X + M_Cos(a + 360) * l, p2.Z + M_Sin(a + 360) * l};
    TPolyLine2D_Good line;
    line.Count = 4;
    line.Points = {p0, p1, p2, p3, p0};
    PolyCentre(line);
    AddPoly(line, "noway");
}

// In the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundToInt(float v) {
    return static_cast<int32_t>(std::nearbyint(v));
}

// Both coordinates are rounded first, so a tile slightly off a whole position is still found.
bool FloorAt(int32_t x, int32_t z) {
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& o = World.Objects[i];
        if (StartsWith(o.Name, "floor") && RoundToInt(o.X) == x && RoundToInt(o.Z) == z)
            return true;
    }
    return false;
}

// The four sides of a floor tile in the order -X, +X, -Z, +Z: where a piece on
// that side stands and how it is turned.
struct Side {
    float dx, dz;
    int32_t angle;
};
constexpr Side kSides[] = {{-5, 0, 90}, {5, 0, 90}, {0, -5, 0}, {0, 5, 0}};

// A side is open when no floor object stands 10 units further that way, twice the offset in
// kSides. The cases must keep the order of kSides, because the same index picks the piece's place.
bool SideOpen(const TMinimal& tile, int32_t side) {
    const int32_t x = RoundToInt(tile.X), z = RoundToInt(tile.Z);
    switch (side) {
    case 0:
        return !FloorAt(x - 10, z);
    case 1:
        return !FloorAt(x + 10, z);
    case 2:
        return !FloorAt(x, RoundToInt(tile.Z - 10));
    default:
        return !FloorAt(x, RoundToInt(tile.Z + 10));
    }
}

void RemoveAllNamed(const char* name) {
    // Runs backwards because RemoveObject moves later objects down; going upwards would skip the
    // one that slid into slot i.
    for (int32_t i = World.ObjectCount - 1; i >= 0; --i)
        if (World.Objects[i].Name == name) RemoveObject(i);
}

void AddPiecesOnOpenSides(const TMinimal& tile, const char* piece) {
    for (int32_t side = 0; side < 4; ++side) {
        if (!SideOpen(tile, side)) continue;
        const Side& s = kSides[side];
        AddObject("sm", piece, tile.X + s.dx, tile.Z + s.dz, s.angle, 0, 0, 0);
    }
}

} // namespace

void BuildOutlines() {
    World.PolyCount = 0;
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& o = World.Objects[i];
        if (o.Kind != "sm") continue;
        const Role role = OutlineRole(o.Name);
        if (role == Role::None) continue;
        const TVector3 box = StaticBox(o.Name);
        // Doors and walls take the longer horizontal side as their length, whichever axis the
        // model lies along.
        const float m = box.X > box.Z ? box.X : box.Z;
        if (role == Role::Door)
            AddDoor(o, m);
        else if (role == Role::Wall)
            AddWall(o, m);
        else
            AddBox(o, box);
    }
}

void BuildEdges() {
    // Earlier edges and borders go first, so that building again does not pile them up.
    RemoveAllNamed("border1");
    RemoveAllNamed("down1");
    const int32_t present = World.ObjectCount;
    for (int32_t i = 0; i < present; ++i) {
        // Copied: adding objects never moves earlier slots, but the tile is read
        // while the array grows.
        const TMinimal tile = World.Objects[i];
        if (StartsWith(tile.Name, "floor")) AddPiecesOnOpenSides(tile, "down1");
    }
    // Each edge gets a border at its own place, turned back by 90 degrees: an edge at 90 gives a
    // border at 0. The count grows during the loop, but a border is not a "down1", so the loop
    // ends.
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal edge = World.Objects[i];
        if (edge.Name == "down1")
            AddObject("sm", "border1", edge.X, edge.Z, edge.Angle - 90, 0, 0, 0);
    }
    RemoveAllNamed("rooflamp");
}

void BuildCeiling() {
    const int32_t present = World.ObjectCount;
    for (int32_t i = 0; i < present; ++i) {
        const TMinimal tile = World.Objects[i];
        if (!StartsWith(tile.Name, "floor")) continue;
        AddObject("sm", "roof2", tile.X, tile.Z, tile.Angle, 0, 0, 0);
        AddPiecesOnOpenSides(tile, "up1");
    }
}

void AddRoofs() {
    const int32_t present = World.ObjectCount;
    for (int32_t i = 0; i < present; ++i) {
        const TMinimal tile = World.Objects[i];
        if (StartsWith(tile.Name, "floor"))
            AddObject("sm", "roof1", tile.X, tile.Z, tile.Angle, 0, 0, 0);
    }
}

void LightRooflamps() {
    for (int32_t i = 0; i < World.ObjectCount; ++i)
        if (World.Objects[i].Name == "rooflamp") World.Objects[i].Blend = 1;
}

void SwapObjects(int32_t a, int32_t b) {
    if (a == b || a < 0 || b < 0 || a >= World.ObjectCount || b >= World.ObjectCount) return;
    std::swap(World.Objects[a], World.Objects[b]);
}

void SortObjects() {
    using Match = bool (*)(const std::string&);
    static const Match passes[] = {
        [](const std::string& n) {
            return n == "a_tel" || n == "mon" || n == "spd" || n == "slm" || n == "shd";
        },
        [](const std::string& n) { return n == "jinn.attack"; },
        [](const std::string& n) { return n == "glass1"; },
        [](const std::string& n) { return n == "border1"; },
        [](const std::string& n) { return StartsWith(n, "pow"); },
        [](const std::string& n) { return n == "rooflamp"; },
    };
    // Counts the objects already settled at the end; each pass fills the slots just before them,
    // going down. With five objects and two settled, the next match goes to slot 2 and the one
    // after it to slot 1.
    int32_t moved = 0;
    for (const Match matches : passes) {
        int32_t p = World.ObjectCount - 1 - moved;
        // Going down, the object swapped out of p has already been tested in this pass, so no
        // match is missed. Objects that match no pass may change their order.
        for (int32_t n = World.ObjectCount - 1; n >= 0; --n) {
            if (!matches(World.Objects[n].Name)) continue;
            SwapObjects(n, p);
            --p;
            ++moved;
        }
    }
}
