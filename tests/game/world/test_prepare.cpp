// Outlines, edges, ceilings, roofs and the draw order derived from the objects.
#include "world/base.h"
#include "world/prepare.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>

namespace {

// Places a few named objects, runs one preparation step and checks what it derives: collision
// outlines in World.Polys, or edge, ceiling and roof pieces added to World.Objects, or a new
// object order. Names decide the role of an object, and the box of the static mesh with the same
// name sets the size of its outline. Tests therefore register meshes with model() first, place
// objects next and run the step last. Both World and Base are global, so SetUp empties them and
// TearDown empties Base again.
struct Prepare : ::testing::Test {
    void SetUp() override {
        ClearWorld();
        Base.StaticCount = 0;
    }
    void TearDown() override {
        Base.StaticCount = 0;
        IndexBase();
    }
    // IndexBase runs after each addition, as it does after the reset in TearDown, so that the
    // index follows the list of meshes.
    static void model(const char* name, TVector3 box) {
        PStaticMesh& m = Base.StaticMeshes[Base.StaticCount++];
        m.Name = name;
        m.Box = box;
        IndexBase();
    }
    static void object(const char* kind, const char* name, float x, float z, int angle = 0) {
        AddObject(kind, name, x, z, angle, 0, 0, 0);
    }
    using Placed = std::tuple<std::string, int, int, int>;
    // Sorting makes the result independent of the order in which a step adds its pieces. The casts
    // drop fractions, so 4.999 would read as 4; the expected positions are whole numbers.
    static std::vector<Placed> placed(const char* name) {
        std::vector<Placed> out;
        for (int32_t i = 0; i < World.ObjectCount; ++i) {
            const TMinimal& o = World.Objects[i];
            if (o.Name == name)
                out.emplace_back(o.Name, static_cast<int>(o.X), static_cast<int>(o.Z), o.Angle);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Count is the number of segments, one less than the number of points. A failed ASSERT leaves only
// this helper, not the calling test, but it does so before a missing point could be read.
void ExpectSegment(const tcoltype& poly, float x1, float z1, float x2, float z2, const char* name) {
    EXPECT_EQ(poly.Name, name);
    ASSERT_EQ(poly.Line.Count, 1);
    ASSERT_EQ(poly.Line.Points.size(), 2u);
    EXPECT_NEAR(poly.Line.Points[0].X, x1, 1e-5);
    EXPECT_NEAR(poly.Line.Points[0].Z, z1, 1e-5);
    EXPECT_NEAR(poly.Line.Points[1].X, x2, 1e-5);
    EXPECT_NEAR(poly.Line.Points[1].Z, z2, 1e-5);
    EXPECT_FLOAT_EQ(poly.Line.CX, x1) << "a segment's centre is its first point";
}

// A door 4 wide has a middle line from 2.4 to -2.4 and a jamb reaching one unit further on each
// side. The open door keeps its jambs as "door", but its middle becomes "nothing". Its angle of 90
// turns the line from X to Z, so around Z = 20 it runs from 22.4 to 17.6.
TEST_F(Prepare, DoorGivesAMiddleLineAndTwoJambs) {
    model("door1", {4, 3, 2});
    model("dooropen1", {4, 3, 2});
    object("sm", "door1", 0, 0);
    object("sm", "dooropen1", 0, 20, 90);
    BuildOutlines();
    ASSERT_EQ(World.PolyCount, 6);
    ExpectSegment(World.Polys[0], 2.4f, 0, -2.4f, 0, "door");
    ExpectSegment(World.Polys[1], 2.4f, 0, 3.4f, 0, "door");
    ExpectSegment(World.Polys[2], -2.4f, 0, -3.4f, 0, "door");
    ExpectSegment(World.Polys[3], 0, 22.4f, 0, 17.6f, "nothing");
    ExpectSegment(World.Polys[4], 0, 22.4f, 0, 23.4f, "door");
}

TEST_F(Prepare, RolesByName) {
    model("wall1", {5, 5, 1});
    model("glass1", {5, 5, 1});
    model("crate", {2, 1, 1});
    struct Case {
        const char* kind;
        const char* name;
        int32_t polys;
        const char* outline;
    };
    // Some rows show that a name's beginning is not enough: walllift1 gets no outline although
    // wall1 does. The crate row for "fam" shows that the kind matters too, since the same name
    // gives an outline as "sm". Names without a mesh, such as up1 and unknownthing, are still
    // outlined.
    const Case cases[] = {
        {"sm", "wall1", 1, "wall"},
        {"sm", "glass1", 1, "noway"},
        {"sm", "up1", 1, "wall"},
        {"sm", "walllift1", 0, ""},
        {"sm", "floor1", 0, ""},
        {"sm", "pow_3", 0, ""},
        {"sm", "a_tel", 0, ""},
        {"sm", "rooflamp", 0, ""},
        {"sm", "fireball2", 0, ""},
        {"sm", "crate", 1, "noway"},
        {"sm", "unknownthing", 1, "noway"},
        {"fam", "crate", 0, ""},
        {"fam", "enemy1.walk", 0, ""},
    };
    for (const Case& c : cases) {
        ClearWorld();
        object(c.kind, c.name, 0, 0);
        BuildOutlines();
        ASSERT_EQ(World.PolyCount, c.polys) << c.kind << " " << c.name;
        if (c.polys) {
            EXPECT_EQ(World.Polys[0].Name, c.outline) << c.name;
        }
    }
}

TEST_F(Prepare, WallSegmentAndBoxCorners) {
    model("wall1", {5, 5, 1});
    model("crate", {2, 1, 1});
    object("sm", "wall1", 10, 0);
    object("sm", "crate", 0, 0);
    object("sm", "notloaded", 0, 0); // the default box (6, 6, 6)
    BuildOutlines();
    ASSERT_EQ(World.PolyCount, 3);
    ExpectSegment(World.Polys[0], 10 + 4.175f, 0, 10 - 4.175f, 0, "wall");
    const TPolyLine2D_Good& box = World.Polys[1].Line;
    ASSERT_EQ(box.Count, 4);
    ASSERT_EQ(box.Points.size(), 5u);
    EXPECT_NEAR(box.Points[0].X, 1.1f, 1e-5);
    EXPECT_NEAR(box.Points[0].Z, 0.55f, 1e-5);
    EXPECT_NEAR(box.Points[2].X, -1.1f, 1e-5);
    EXPECT_NEAR(box.Points[2].Z, -0.55f, 1e-5);
    EXPECT_FLOAT_EQ(box.Points[4].X, box.Points[0].X);
    EXPECT_NEAR(box.CX, 0, 1e-5);
    EXPECT_NEAR(World.Polys[2].Line.Points[0].X, 3.3f, 1e-5);
}

// A level file's angle may be anywhere in the int32 range: an angle whole turns
// away from another, up to the range's ends, outlines the same way.
TEST_F(Prepare, AnglesAtTheEndsOfTheRangeOutlineLikeTheirTurn) {
    model("door1", {4, 3, 2});
    model("wall1", {5, 5, 1});
    model("crate", {2, 1, 1});
    // 2147483647 is 5965232 whole turns plus 127. The reduction has to happen in integers: floats
    // just below 2^31 are 128 apart, so INT32_MAX - 167 would round to 2147483520, an exact number
    // of turns, and give 0 instead of 320.
    struct Case {
        int32_t angle, same; // same: the angle within one turn
    } cases[] = {
        {INT32_MAX, 127}, {INT32_MAX - 167, 320}, {INT32_MIN, -128}, {INT32_MIN + 8, -120}};
    for (const char* name : {"door1", "wall1", "crate"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(c.angle));
            ClearWorld();
            object("sm", name, 3, -2, c.angle);
            object("sm", name, 3, -2, c.same);
            BuildOutlines();
            // Both objects give the same number of outlines, in object order, so poly i of the
            // first pairs with poly half + i of the second. The check for more than zero keeps the
            // loop from passing without comparing anything.
            const int32_t half = World.PolyCount / 2;
            ASSERT_GT(half, 0);
            for (int32_t i = 0; i < half; ++i) {
                const auto& got = World.Polys[i].Line.Points;
                const auto& want = World.Polys[half + i].Line.Points;
                ASSERT_EQ(got.size(), want.size());
                for (size_t k = 0; k < got.size(); ++k) {
                    EXPECT_NEAR(got[k].X, want[k].X, 1e-5) << "poly " << i << " point " << k;
                    EXPECT_NEAR(got[k].Z, want[k].Z, 1e-5) << "poly " << i << " point " << k;
                }
            }
        }
    }
}

// Pieces sit 5 from the tile's centre, halfway to a neighbour 10 away. On each side the border's
// angle is 90 less than that of the down piece.
TEST_F(Prepare, EdgesAroundOneTile) {
    object("sm", "floor1", 0, 0);
    BuildEdges();
    EXPECT_EQ(
        placed("down1"),
        (std::vector<Placed>{
            {"down1", -5, 0, 90}, {"down1", 0, -5, 0}, {"down1", 0, 5, 0}, {"down1", 5, 0, 90}}));
    EXPECT_EQ(placed("border1"), (std::vector<Placed>{{"border1", -5, 0, 0},
                                                      {"border1", 0, -5, -90},
                                                      {"border1", 0, 5, -90},
                                                      {"border1", 5, 0, 0}}));
}

TEST_F(Prepare, EdgesOnlyOnOpenSidesAndIdempotent) {
    object("sm", "floor1", 0, 0);
    object("sm", "floor2", 10, 0);
    object("sm", "wall1", 0, 10); // a wall does not close a side
    object("sm", "rooflamp", 3, 3);
    BuildEdges();
    const auto edges = placed("down1");
    // Two tiles have eight sides, and the two that meet at X = 5 are closed, which leaves six.
    EXPECT_EQ(edges.size(), 6u);
    EXPECT_EQ(std::count(edges.begin(), edges.end(), Placed{"down1", 5, 0, 90}), 0);
    EXPECT_EQ(std::count(edges.begin(), edges.end(), Placed{"down1", 0, 5, 0}), 1);
    // BuildEdges also removes the rooflamps already in the level.
    EXPECT_TRUE(placed("rooflamp").empty());
    const auto borders = placed("border1");
    // A second run must replace the earlier pieces, not add to them.
    BuildEdges();
    EXPECT_EQ(placed("down1"), edges);
    EXPECT_EQ(placed("border1"), borders);
}

TEST_F(Prepare, CeilingAndRoofs) {
    object("sm", "floor1", 0, 0);
    object("sm", "floor1", 0, 10, 180);
    BuildCeiling();
    // Each ceiling piece takes the position and angle of its floor tile, while the up1 pieces
    // stand only on the six open sides.
    EXPECT_EQ(placed("roof2"), (std::vector<Placed>{{"roof2", 0, 0, 0}, {"roof2", 0, 10, 180}}));
    EXPECT_EQ(placed("up1").size(), 6u);
    AddRoofs();
    EXPECT_EQ(placed("roof1").size(), 2u);
}

TEST_F(Prepare, SortMovesDrawLastGroupsToTheEnd) {
    for (const char* n : {"wall1", "a_tel", "rooflamp", "floor1"}) object("sm", n, 0, 0);
    SortObjects();
    std::vector<std::string> order;
    for (int32_t i = 0; i < World.ObjectCount; ++i) order.push_back(World.Objects[i].Name);
    // The groups have an order of their own: a_tel was placed before rooflamp but ends up behind
    // it.
    EXPECT_EQ(order, (std::vector<std::string>{"wall1", "floor1", "rooflamp", "a_tel"}));

    ClearWorld();
    const char* mixed[] = {"pow_1",  "mon",   "wall1", "jinn.attack",
                           "glass1", "pow_2", "spd",   "border1"};
    for (const char* n : mixed) object("sm", n, 0, 0);
    World.Objects[0].Counter = 1; // tells the two "pow" objects apart
    SortObjects();
    order.clear();
    for (int32_t i = 0; i < World.ObjectCount; ++i) order.push_back(World.Objects[i].Name);
    EXPECT_EQ(order, (std::vector<std::string>{"wall1", "pow_1", "pow_2", "border1", "glass1",
                                               "jinn.attack", "mon", "spd"}));
    EXPECT_EQ(World.Objects[1].Counter, 1) << "groups keep their order";
}

// Objects are placed here with Blend 0, so the 1 can only come from the call.
TEST_F(Prepare, RooflampsLit) {
    object("sm", "rooflamp", 0, 0);
    object("sm", "wall1", 0, 0);
    LightRooflamps();
    EXPECT_EQ(World.Objects[0].Blend, 1);
    EXPECT_EQ(World.Objects[1].Blend, 0);
}

} // namespace
