// The editor's overlay drawn with real GL and read back: the outlines in their
// colours and heights, the coordinate labels, and the chosen model's preview at
// the pick point, each only when it should show.
#include "support_editor.h"

#include "gui/gui.h"
#include "render/render.h"
#include "world/view.h"

#include <navro3d.h>
#include <navro_test.h>

#include <GL/gl.h>

#include <cstdint>
#include <vector>

namespace {

using Overlay = EditorTest;

struct Pixels {
    int32_t w = 0, h = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* at(int32_t x, int32_t y) const { return &rgba[(y * w + x) * 4]; }
};

// The overlay alone on black, in the editor's 3D view, without fog (the frame sets
// its range from the view distance).
Pixels DrawOverlay() {
    GameTest::frame();
    Fog_Disable();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Set3DMode(80);
    Cam3D_Set(View.Camera);
    EXPECT_NE(Render.EditorOverlay, nullptr);
    if (Render.EditorOverlay) Render.EditorOverlay();
    glFinish();
    Fog_Enable();
    Pixels p;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    p.w = viewport[2];
    p.h = viewport[3];
    p.rgba.resize(static_cast<size_t>(p.w) * p.h * 4);
    VXT_ReadPixels(0, 0, p.w, p.h, p.rgba.data());
    return p;
}

TScreenPoint OnScreen(float x, float y, float z) {
    Set3DMode(80);
    Cam3D_Set(View.Camera);
    TScreenPoint s;
    Obj_Get2D(&s, x, y, z);
    return s;
}

// Pixels of a colour within r of a screen point: 'r' red, 'g' green, 'w' white, 'a' any lit.
int32_t Count(const Pixels& p, TScreenPoint c, int32_t r, char colour) {
    int32_t n = 0;
    for (int32_t y = c.Y - r; y <= c.Y + r; ++y)
        for (int32_t x = c.X - r; x <= c.X + r; ++x) {
            if (x < 0 || y < 0 || x >= p.w || y >= p.h) continue;
            const uint8_t* q = p.at(x, y);
            const bool hit = colour == 'r'   ? q[0] > 150 && q[1] < 60 && q[2] < 60
                             : colour == 'g' ? q[1] > 150 && q[0] < 60 && q[2] < 60
                             : colour == 'w' ? q[0] > 150 && q[1] > 150 && q[2] > 150
                                             : q[0] + q[1] + q[2] > 30;
            n += hit;
        }
    return n;
}

void AddSegment(float x1, float z1, float x2, float z2, const char* name) {
    TPolyLine2D_Good line;
    line.Count = 1;
    line.Points = {{x1, z1}, {x2, z2}};
    AddPoly(line, name);
}

TEST_F(Overlay, OutlinesShowInTheirColoursOnlyWithShowExtents) {
    View.Camera->Pos = {0, 20, 15};
    View.Camera->View = {0, 0, 0};
    AddSegment(-6, 0, 6, 0, "door");
    AddSegment(-6, 5, 6, 5, "wall");
    AddSegment(-6, -5, 6, -5, "nothing");
    AddSegment(-6, -9, 6, -9, ""); // an emptied name draws nothing
    const TScreenPoint door = OnScreen(0, 0.1f, 0), wall = OnScreen(0, 0.1f, 5),
                       open = OnScreen(0, 0.3f, -5), empty = OnScreen(0, 0.1f, -9);

    Pixels off = DrawOverlay();
    EXPECT_EQ(Count(off, door, 3, 'a'), 0);
    EXPECT_EQ(Count(off, wall, 3, 'a'), 0);

    SetChecked("chk_extents", true);
    Pixels on = DrawOverlay();
    EXPECT_GT(Count(on, door, 3, 'r'), 0);
    EXPECT_GT(Count(on, wall, 3, 'w'), 0);
    EXPECT_GT(Count(on, open, 3, 'g'), 0);
    EXPECT_EQ(Count(on, empty, 3, 'a'), 0);

    // The console's "v_ext" shows them too.
    SetChecked("chk_extents", false);
    Render.ShowExtents = 1;
    Pixels console = DrawOverlay();
    Render.ShowExtents = 0;
    EXPECT_GT(Count(console, door, 3, 'r'), 0);
}

TEST_F(Overlay, LabelsStandOverNamedObjects) {
    View.Camera->Pos = {0, 20, 15};
    View.Camera->View = {0, 0, 0};
    AddObject("sm", "box1", 4, 2, 0, 0, 0, 0);
    const TScreenPoint ground = OnScreen(4, 0, 2);
    // The label starts 10 pixels left of the point and runs right of it.
    const TScreenPoint label = {ground.X + 10, ground.Y + 3};
    EXPECT_EQ(Count(DrawOverlay(), label, 8, 'w'), 0);
    SetChecked("chk_extents", true);
    EXPECT_GT(Count(DrawOverlay(), label, 8, 'w'), 5);
    World.Objects[0].Name.clear();
    EXPECT_EQ(Count(DrawOverlay(), label, 8, 'w'), 0);
}

TEST_F(Overlay, TheChosenModelIsPreviewedAtThePickPoint) {
    AimAt(3, 3);
    const TScreenPoint at = OnScreen(3, 0.5f, 3);
    EXPECT_EQ(Count(DrawOverlay(), at, 25, 'a'), 0) << "no model chosen";
    ChooseModel("crate1");
    AimAt(3, 3); // the panel's clicks moved the pick
    const Pixels shown = DrawOverlay();
    EXPECT_GT(Count(shown, at, 25, 'a'), 10);
    const TScreenPoint far = OnScreen(-12, 0.5f, -6);
    EXPECT_EQ(Count(shown, far, 25, 'a'), 0);
}

} // namespace
