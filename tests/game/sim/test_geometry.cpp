// The collision toolkit: segment crossing, the closest point of a segment and the
// circle test with its push-out, and the outline walk that movers use.
#include "sim/collide.h"
#include "sim/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Pins down the plane geometry that keeps movers out of walls, from two segments up to a whole
// outline. The first tests feed single segments and circles with results that can be worked out by
// hand. The last two put outlines together and check how far a mover is pushed and which outline
// names stop it. Exact touches and near misses are covered because callers depend on which side
// they fall.
TEST(SegmentCross, EndsTouchingCrossAndParallelSegmentsNeverDo) {
    struct Case {
        const char* what;
        TVec2 a1, a2, b1, b2;
        int32_t result;
    };
    // Parallel is decided with a tolerance: a slope of 0.0005 still counts. Segments that overlap
    // on one line report kParallel, not kCross.
    const Case cases[] = {
        {"an X", {-1, 0}, {1, 0}, {0, -1}, {0, 1}, kCross},
        {"meeting at an end", {0, 0}, {1, 0}, {1, 0}, {1, 1}, kCross},
        {"a T just short", {0, 0}, {1, 0}, {0.5f, 0.01f}, {0.5f, 1}, kApart},
        {"overlapping on one line", {0, 0}, {2, 0}, {1, 0}, {3, 0}, kParallel},
        {"almost parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1.0005f}, kParallel},
    };
    for (const Case& c : cases) {
        TVec2 h{99, 99};
        EXPECT_EQ(SegmentCross(c.a1, c.a2, c.b1, c.b2, h), c.result) << c.what;
        EXPECT_EQ(SegmentCrossTest(c.a1, c.a2, c.b1, c.b2), c.result) << c.what;
    }
    TVec2 h;
    // The crossing lies 3/4 along the first segment and 2/3 along the second, so mixing up the two
    // fractions would miss (1, 1).
    ASSERT_EQ(SegmentCross({-2, 1}, {2, 1}, {1, -3}, {1, 3}, h), kCross);
    EXPECT_FLOAT_EQ(h.X, 1);
    EXPECT_FLOAT_EQ(h.Z, 1);
}

TEST(ClosestOnSegment, TellsWhichEndOrTheInside) {
    struct Case {
        TVec2 c;
        SegmentEnd end;
        float distSq;
    };
    for (const Case c : {Case{{-3, 4}, SegmentEnd::First, 25}, Case{{5, 1}, SegmentEnd::Inside, 1},
                         Case{{13, 0}, SegmentEnd::Second, 9}}) {
        TVec2 w;
        SegmentEnd end;
        EXPECT_FLOAT_EQ(ClosestOnSegment(c.c, {0, 0}, {10, 0}, w, end), c.distSq);
        EXPECT_EQ(end, c.end);
        // w points from c to the closest point.
        EXPECT_FLOAT_EQ(Vec2LengthSq(w), c.distSq);
    }
}

TEST(CircleHitsSegment, PushesOutToExactlyTheRadius) {
    TVec2 n;
    float depth = -1;
    // Inside the segment: straight away from it.
    ASSERT_TRUE(CircleHitsSegment({0, 0}, {10, 0}, {5, 1.5f}, 2, n, depth));
    EXPECT_FLOAT_EQ(n.X, 0);
    EXPECT_FLOAT_EQ(n.Z, 1);
    EXPECT_FLOAT_EQ(depth, 0.5f);
    // Near an end: away from that end point, not along the normal.
    ASSERT_TRUE(CircleHitsSegment({0, 0}, {10, 0}, {11, 1}, 2, n, depth));
    // The nearest point is the end (10, 0), so the push runs diagonally, and the centre is sqrt(2)
    // away from it.
    EXPECT_NEAR(n.X, std::sqrt(0.5f), 1e-6);
    EXPECT_NEAR(n.Z, std::sqrt(0.5f), 1e-6);
    EXPECT_NEAR(depth, 2 - std::sqrt(2.0f), 1e-6);
    // Touching exactly counts, with no depth.
    ASSERT_TRUE(CircleHitsSegment({0, 0}, {10, 0}, {5, -2}, 2, n, depth));
    EXPECT_FLOAT_EQ(depth, 0);
    EXPECT_FALSE(CircleHitsSegment({0, 0}, {10, 0}, {5, -2.01f}, 2, n, depth));
    // On the segment itself: out along its left normal by the whole radius.
    ASSERT_TRUE(CircleHitsSegment({0, 0}, {10, 0}, {5, 0}, 2, n, depth));
    // A centre on the segment gives no direction to push in, so the segment's own normal has to
    // stand in.
    EXPECT_FLOAT_EQ(n.X, 0);
    EXPECT_FLOAT_EQ(n.Z, 1);
    EXPECT_FLOAT_EQ(depth, 2);
}

TEST(Vectors, UnitRoundsItsFactorToAFloatFirst) {
    const TVec2 v = Vec2Unit({3, 4});
    EXPECT_FLOAT_EQ(v.X, 3 * 0.2f);
    EXPECT_FLOAT_EQ(v.Z, 4 * 0.2f);
    TVec2 a{0, -5};
    // Vec2Normalize changes its argument in place and returns the length it had before.
    EXPECT_FLOAT_EQ(Vec2Normalize(a), 5);
    EXPECT_FLOAT_EQ(a.Z, -1);
    EXPECT_FLOAT_EQ(DistSq(1, 2, 4, 6), 25);
    EXPECT_DOUBLE_EQ(AngleTo(0, 0, 0, 1), M_PI / 2);
}

TEST(Outlines, ThreePointsAreTwoSegmentsAndACornerPushesOutOfBoth) {
    ClearWorld();
    TPolyLine2D_Good corner;
    // Count is the index of the last point, not the number of points.
    corner.Count = 2;
    corner.Points = {{0, 10}, {0, 0}, {10, 0}};
    PolyCentre(corner);
    AddPoly(corner, "wall");
    int segments = 0;
    ForEachSegment(World.Polys[0], [&](TVec2, TVec2) { ++segments; });
    EXPECT_EQ(segments, 2);
    float x = 1, z = 1;
    // Both sides are 1 unit away and the radius is 2, so one moves x from 1 to 2 and the other z.
    // The return value counts both hits.
    EXPECT_EQ(PushOut(x, z, 2, Mover::Player, 0), 2);
    EXPECT_FLOAT_EQ(x, 2);
    EXPECT_FLOAT_EQ(z, 2);
}

TEST(Outlines, EachMoverIsStoppedByItsOwnNames) {
    struct Case {
        const char* name;
        bool player, enemy, camera;
    };
    for (const Case c : {Case{"wall", true, true, true}, Case{"noway", true, true, false},
                         Case{"door", false, true, false}, Case{"nothing", false, false, false},
                         Case{"typed in the editor", false, false, false}}) {
        tcoltype poly;
        poly.Name = c.name;
        EXPECT_EQ(Blocks(poly, Mover::Player), c.player) << c.name;
        EXPECT_EQ(Blocks(poly, Mover::Enemy), c.enemy) << c.name;
        // Shots share the enemies' column: a door outline stops both but lets the player through.
        EXPECT_EQ(Blocks(poly, Mover::Shot), c.enemy) << c.name;
        EXPECT_EQ(Blocks(poly, Mover::Camera), c.camera) << c.name;
    }
}

} // namespace
