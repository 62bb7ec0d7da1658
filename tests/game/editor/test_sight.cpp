// The editor's sight test run by its step: an object whose both sides are behind
// walls or doors from the camera is hidden; what is never hidden, and outlines
// that do not hide, leave it shown.
#include "support_editor.h"

#include "sim/collide.h"
#include "sim/state.h"
#include "world/base.h"
#include "world/view.h"

namespace {

using EditorSight = EditorTest;

void Segment(float x1, float z1, float x2, float z2, const char* name) {
    TPolyLine2D_Good line;
    line.Count = 1;
    line.Points = {{x1, z1}, {x2, z2}};
    line.CX = (x1 + x2) / 2;
    line.CZ = (z1 + z2) / 2;
    AddPoly(line, name);
}

// The camera behind the line z = 10, looking over it at the origin.
void LookOverTheLine() {
    View.Camera->Pos = {0, 25, 30};
    View.Camera->View = {0, 3, 0};
}

TEST_F(EditorSight, AnObjectBehindAWallFromTheCameraIsHidden) {
    ASSERT_GT(StaticRadius("box1"), 0.0f);
    LookOverTheLine();
    Segment(-20, 10, 20, 10, "wall");
    AddObject("sm", "box1", 0, 0, 0, 0, 0, 0);
    frame(2);
    EXPECT_EQ(World.Objects[0].Active, 0);

    // Shown again as soon as the wall is gone.
    World.PolyCount = 0;
    frame(2);
    EXPECT_EQ(World.Objects[0].Active, 1);
}

TEST_F(EditorSight, WhatHidesAndWhatIsHidden) {
    const struct {
        const char* object;
        const char* outline;
        float from, to; // the outline's extent along z = 10
        int32_t viewMode;
        uint8_t active;
    } cases[] = {
        {"box1", "wall", -20, 20, 0, 0},        {"box1", "door", -20, 20, 0, 0},
        {"box1", "noway", -20, 20, 0, 1},   // only walls and doors hide
        {"box1", "nothing", -20, 20, 0, 1}, // an open doorway hides nothing
        {"box1", "wall", 0.1f, 20, 0, 1},   // one side still seen
        {"box1", "wall", -20, 20, 1, 1},    // the high camera sees everything
        {"wall1", "wall", -20, 20, 0, 1},   // walls, doors, floors, the pieces over them
        {"floor2", "wall", -20, 20, 0, 1},      {"roof1", "wall", -20, 20, 0, 1},
        {"jinn.attack", "wall", -20, 20, 0, 1},
    };
    for (const auto& c : cases) {
        ClearWorld();
        LookOverTheLine();
        Game.ViewMode = c.viewMode;
        Segment(c.from, 10, c.to, 10, c.outline);
        AddObject("sm", c.object, 0, 0, 0, 0, 0, 0);
        frame(2);
        EXPECT_EQ(World.Objects[0].Active, c.active)
            << c.object << " behind " << c.outline << " " << c.from << ".." << c.to;
    }
    Game.ViewMode = 0;
}

TEST_F(EditorSight, AnObjectOutOfViewIsNotTested) {
    LookOverTheLine();
    Segment(-200, 60, 200, 60, "wall");
    AddObject("sm", "box1", 0, 90, 0, 0, 0, 0); // behind the camera, behind the wall
    frame(2);
    EXPECT_EQ(World.Objects[0].Active, 1);
}

} // namespace
