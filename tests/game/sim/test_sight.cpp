// What the outlines do to sight: the camera pulled in front of walls, an enemy's
// line of sight, the enemy-near test and the editor's occlusion test.
#include "support_sim.h"

#include "sim/collide.h"
#include "sim/state.h"
#include "world/base.h"
#include "world/view.h"

namespace {

using Sight = SimWorld;

// The camera starts 4 units from the point 0, 0. A wall at -2 crosses the line between them and
// brings the camera to -1.9, on the near side. Doors and noway outlines leave it alone, although
// they do block an enemy's sight.
TEST_F(Sight, TheCameraIsPulledInFrontOfWallsOnly) {
    struct Case {
        const char* name;
        float wallX;
        float posX; // after the pull-in
    };
    const Case cases[] = {
        {"wall", -2, -1.9f}, // 0.1 short of the crossing
        {"wall", -4, -4},    // at the camera itself: no nearer than the camera
        {"wall", -5, -4},    // behind the camera
        {"noway", -2, -4},   {"door", -2, -4}, {"nothing", -2, -4},
    };
    for (const Case& c : cases) {
        ResetWorld();
        PutSegment(c.name, {c.wallX, -10}, {c.wallX, 10});
        camera.Pos = {-4, 8, 0};
        camera.View = {0, 7, 0};
        PullInCamera(camera, 0, 0);
        EXPECT_NEAR(camera.Pos.X, c.posX, 1e-5) << c.name << " at " << c.wallX;
        EXPECT_FLOAT_EQ(camera.Pos.Y, 8) << "the height stays";
    }
    // Two walls: the later one tests the camera the first one moved.
    ResetWorld();
    PutSegment("wall", {-3, -10}, {-3, 10});
    PutSegment("wall", {-1, -10}, {-1, 10});
    camera.Pos = {-4, 8, 0};
    PullInCamera(camera, 0, 0);
    // The first wall moves the camera from -4 to -2.9, and the second, still between it and the
    // centre, moves it on to -0.9.
    EXPECT_NEAR(camera.Pos.X, -0.9f, 1e-5);
}

// The segment stands at X 5 and spans Z -1 to 1, so a line ending at X 4 stops before it and one
// along Z 3 passes its end.
TEST_F(Sight, WallsDoorsAndSolidsBlockAnEnemysSight) {
    for (const char* name : {"wall", "door", "noway", "nothing"}) {
        ResetWorld();
        PutSegment(name, {5, -1}, {5, 1});
        const bool blocks = std::string(name) != "nothing";
        EXPECT_EQ(SightBlocked(0, 0, 10, 0), blocks) << name;
        EXPECT_FALSE(SightBlocked(0, 0, 4, 0)) << name << ": short of it";
        EXPECT_FALSE(SightBlocked(0, 3, 10, 3)) << name << ": beside it";
    }
}

// The last argument is the radius squared: 100 means 10 units. The objects add up through the
// test, as nothing is reset between the checks.
TEST_F(Sight, EnemyNearCountsOnlyEnemiesCloserThanTheRadius) {
    Put("heal", 1, 0);
    EXPECT_FALSE(EnemyNear(0, 0, 100));
    Put("enemy3.walk", 10, 0);
    // 10 units squared is 100, which is not less than 100; the enemy added next, at 9 units, gives
    // 81 and counts.
    EXPECT_FALSE(EnemyNear(0, 0, 100)) << "exactly at the radius";
    Put("enemy1.die", 9, 0);
    EXPECT_TRUE(EnemyNear(0, 0, 100)) << "any name beginning with enemy";
    // This plane keeps only points with X of 100 or more, so both enemies fall outside the
    // frustum.
    View.ViewFrustum.Planes[0] = {1, 0, 0, -100};
    EXPECT_FALSE(EnemyNear(0, 0, 100)) << "out of view";
}

TEST_F(Sight, AnObjectIsHiddenOnlyWhenBothItsSidesAre) {
    Base.StaticCount = 1;
    Base.StaticMeshes[0].Name = "crate1";
    // The object's sides are taken from this radius. Seen from the camera, the crate at X 20
    // reaches from Z -2 to 2, and the lines to those sides cross X 10 at Z -1 and 1. A wall from
    // 0.5 to 5 covers just one of them, so the crate still shows.
    Base.StaticMeshes[0].Radius = 2;
    IndexBase();
    camera.Pos = {0, 20, 0};
    struct Case {
        const char* what;
        const char* wall;
        TVec2 a, b;
        const char* object;
        uint8_t active;
    };
    const Case cases[] = {
        {"a wall across the view hides it", "wall", {10, -5}, {10, 5}, "crate1", 0},
        {"so does a door", "door", {10, -5}, {10, 5}, "crate1", 0},
        {"a solid does not", "noway", {10, -5}, {10, 5}, "crate1", 1},
        {"one side still shows", "wall", {10, 0.5f}, {10, 5}, "crate1", 1},
        {"walls themselves always show", "wall", {10, -5}, {10, 5}, "wall1", 1},
        {"so does the player", "wall", {10, -5}, {10, 5}, "jinn.attack", 1},
    };
    for (const Case& c : cases) {
        ResetWorld();
        PutSegment(c.wall, c.a, c.b);
        TMinimal& o = Put(c.object, 20, 0);
        // Starting from 0, an expected 1 can only have been set by OcclusionTest.
        o.Active = 0;
        OcclusionTest(o);
        EXPECT_EQ(o.Active, c.active) << c.what;
    }
    // The high camera hides nothing.
    ResetWorld();
    PutSegment("wall", {10, -5}, {10, 5});
    TMinimal& o = Put("crate1", 20, 0);
    // The same wall and crate as in the first case, where the crate was hidden; only the view mode
    // differs.
    Game.ViewMode = 1;
    OcclusionTest(o);
    EXPECT_EQ(o.Active, 1);
    // Base outlives the loop's resets, so the crate is taken out and the index rebuilt to match.
    Base.StaticCount = 0;
    IndexBase();
}

} // namespace
