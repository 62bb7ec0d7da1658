// What the floor and the walls hide, asked directly: a row of wall panels on the
// edge z = 25 of a floor of tiles, an eye in front of it, and boxes placed around.
// The frames themselves are compared with the shortcuts off in test_same_pixels.
#include "support_render.h"

#include "render/occlusion.h"
#include "render/render.h"
#include "world/view.h"
#include "world/world.h"

#include <string>

namespace {

using Occlusion = RenderTest;

void Put(const char* name, float x, float z, int32_t angle, uint8_t blend = 0) {
    AddObject("sm", name, x, z, angle, 0, blend, 0);
    World.Objects[World.ObjectCount - 1].Active = 1;
}

// Tiles on columns 0-5 and rows 0-5, a wall along x over columns 0-4 on the edge
// between rows 2 and 3, and one along z at x = 55 over rows 0-2.
void Room() {
    RenderTest::EmptyLevel(0);
    for (int32_t c = 0; c <= 5; ++c)
        for (int32_t r = 0; r <= 5; ++r) Put("floor1", 10.0f * c, 10.0f * r, 0);
    for (int32_t c = 0; c <= 4; ++c) Put("wall1", 10.0f * c, 25, c % 2 ? 180 : 0);
    for (int32_t r = 0; r <= 2; ++r) Put("wall1", 55, 10.0f * r, 90);
    GatherOccluders(Render.Occluders);
}

ModelBounds Box(float halfWidth, float low, float high) {
    return {{-halfWidth, low, -halfWidth}, {halfWidth, high, halfWidth}};
}

TEST_F(Occlusion, AWallRunHidesOnlyWhatLiesWellBehindItAndBelowItsTop) {
    Room();
    struct Case {
        const char* what;
        TVector3 eye;
        float x, z, halfWidth, high;
        bool hidden;
    } cases[] = {
        {"a crate behind the middle of the run", {20, 8, 5}, 20, 40, 1, 2, true},
        {"a crate beyond the run's end", {20, 8, 5}, 80, 40, 1, 2, false},
        {"a box reaching past the run's end", {20, 8, 5}, 52, 40, 6, 2, false},
        {"a box taller than the wall seen over it", {20, 8, 5}, 20, 40, 1, 30, false},
        {"a crate against the wall's back", {20, 8, 5}, 20, 26.2f, 0.5f, 2, false},
        {"a crate the eye sees from above the wall", {20, 40, 5}, 20, 40, 1, 2, false},
        {"a crate on the eye's side", {20, 8, 45}, 20, 35, 1, 2, false},
        {"a crate behind the run along z", {45, 8, 10}, 70, 10, 1, 2, true},
        {"a crate past that run's end", {45, 8, 10}, 70, 60, 1, 2, false},
        {"an eye inside the wall", {20, 8, 25.3f}, 20, 40, 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        View.Camera->Pos = c.eye;
        EXPECT_EQ(HiddenBehindWall(Render.Occluders, Box(c.halfWidth, 0, c.high), c.x, 0, c.z, 0),
                  c.hidden);
    }
}

TEST_F(Occlusion, OnlySolidPanelsOnTheGridOcclude) {
    for (const auto& [what, angle, blend, x] :
         {std::tuple{"a blended panel", 0, 1, 20.0f},
          std::tuple{"a panel turned 45 degrees", 45, 0, 20.0f},
          std::tuple{"a panel off the grid", 0, 0, 22.5f}}) {
        SCOPED_TRACE(what);
        RenderTest::EmptyLevel(0);
        for (int32_t c = 0; c <= 4; ++c)
            Put("wall1", c == 2 ? x : 10.0f * c, 25, c == 2 ? angle : 0,
                c == 2 ? static_cast<uint8_t>(blend) : 0);
        GatherOccluders(Render.Occluders);
        View.Camera->Pos = {20, 8, 5};
        EXPECT_FALSE(HiddenBehindWall(Render.Occluders, Box(1, 0, 2), 20, 0, 40, 0));
        EXPECT_TRUE(HiddenBehindWall(Render.Occluders, Box(1, 0, 2), 5, 0, 40, 0))
            << "the panels left of it still occlude";
    }
}

TEST_F(Occlusion, TheFloorHidesOnlyWhatLiesDeepBelowSealedCells) {
    Room();
    // A shaft segment under the edge z = 55 of the last row, 20 below the floor.
    const ModelBounds segment{{-5, 0, -0.5f}, {5, 10, 0.5f}};
    struct Case {
        const char* what;
        TVector3 eye;
        float y;
        bool hidden;
    } cases[] = {
        {"seen from inside, deep below", {25, 8, 35}, -30, true},
        {"seen from inside, just below the edge", {25, 8, 35}, -10, false},
        {"seen from inside, its top 3 below the floor", {25, 8, 35}, -13, false},
        {"seen from across the void", {25, 8, 75}, -30, false},
        {"an eye below the floor", {25, -1, 35}, -30, false},
        {"an eye far out beyond the tiles' side", {85, 8, 35}, -30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        View.Camera->Pos = c.eye;
        EXPECT_EQ(HiddenBelowFloor(Render.Occluders, segment, 25, c.y, 55, 0), c.hidden);
    }
}

TEST_F(Occlusion, WireframeExtentsHideNothing) {
    Render.ShowExtents = 1;
    Room();
    Render.ShowExtents = 0;
    View.Camera->Pos = {20, 8, 5};
    EXPECT_FALSE(HiddenBehindWall(Render.Occluders, Box(1, 0, 2), 20, 0, 40, 0));
}

} // namespace
