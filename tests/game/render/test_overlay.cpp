// The drawing the editor's overlay is given: the hook's modes, the translucent
// placement preview, the coordinate labels and the outlines.
#include "support_render.h"

#include "config/settings.h"
#include "render/render.h"
#include "sim/state.h"
#include "world/view.h"
#include "world/world.h"

namespace {

using Overlay = RenderTest;

// The tests steer CountingOverlay through these globals and read its count back. They outlive a
// single test, so a test that changes the preview name or the layers has to put them back.
int g_calls = 0;
const char* g_preview = "wall1";
int g_layers = 1; // how often the overlay draws the preview over itself

// Counts once per call however many layers it draws, so g_calls is the number of times the hook
// ran.
void CountingOverlay() {
    ++g_calls;
    for (int i = 0; i < g_layers; ++i) DrawPlacementPreview(g_preview, 0, 0, 0, 0);
}

TEST_F(Overlay, RunsInTheEditorAndWithExtentsOnly) {
    EmptyLevel(0);
    Render.EditorOverlay = CountingOverlay;
    struct Case {
        TTimer* mode;
        int32_t extents;
        int calls;
    };
    // With extents off only the editor runs the hook; with extents on, play and the menus run it
    // too, once per frame.
    for (const Case c :
         {Case{Modes.EditorTimer, 0, 1}, Case{Modes.GameTimer, 0, 0}, Case{Modes.MenuTimer, 0, 0},
          Case{Modes.GameTimer, 1, 1}, Case{Modes.MenuTimer, 1, 1}}) {
        Mode(c.mode);
        Render.ShowExtents = c.extents;
        // Cleared right before the frame, so the count covers that one frame.
        g_calls = 0;
        frame();
        EXPECT_EQ(g_calls, c.calls);
    }
}

TEST_F(Overlay, PreviewIsAFaintWhiteWireframeOfEitherKind) {
    EmptyLevel(0);
    Mode(Modes.EditorTimer);
    const auto empty = Shot();
    Render.EditorOverlay = CountingOverlay;
    for (const char* name : {"wall1", "jinn.storm"}) {
        SCOPED_TRACE(name);
        g_preview = name;
        const auto shot = Shot();
        const Change c = Diff(empty, shot);
        EXPECT_GT(c.count, 50);
        int lit = 0, grey = 0;
        // The corners of the change are inclusive, hence <= here and the + 1 in the widths and
        // heights below.
        for (int32_t y = c.y0; y <= c.y1; ++y)
            for (int32_t x = c.x0; x <= c.x1; ++x) {
                const Rgb p = At(shot, x, y);
                if (p.sum() == 0) continue;
                ++lit;
                // Red and green may stray from blue by 3 in total: (100, 101, 99) gives 1 + 2 = 3
                // and passes, (100, 102, 99) gives 1 + 3 = 4 and fails.
                grey += std::abs(p.r - p.b) + std::abs(p.g - p.b) <= 3;
            }
        EXPECT_EQ(grey, lit) << "white, untextured";
        // Translucent: a second layer over the first brightens it.
        g_layers = 2;
        const auto twice = Shot();
        g_layers = 1;
        long once = 0, again = 0;
        for (int32_t y = c.y0; y <= c.y1; ++y)
            for (int32_t x = c.x0; x <= c.x1; ++x) {
                once += At(shot, x, y).r;
                // Red alone will do as brightness, since the lit pixels were just found to be
                // grey. The sum must grow by over a twentieth: from 1000 to more than 1050.
                again += At(twice, x, y).r;
            }
        // (The small, dense jinn is white already where its edges crowd.)
        if (std::string(name) == "wall1") EXPECT_GT(again, once + once / 20);
    }
    // Lines, not faces: the wall's box keeps black gaps between its edges.
    g_preview = "wall1";
    const auto wall = Shot();
    const Change box = Diff(empty, wall);
    EXPECT_LT(Lit(wall, box.x0, box.y0, box.x1 - box.x0 + 1, box.y1 - box.y0 + 1, 0),
              (box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1) * 9 / 10);
    g_preview = "no such model";
    EXPECT_EQ(Diff(empty, Shot()).count, 0);
    g_preview = "wall1";
}

void Labels() {
    DrawPointLabels();
}

TEST_F(Overlay, LabelsSitOverTheirObjects) {
    EmptyLevel(0);
    Mode(Modes.EditorTimer);
    AddObject("sm", "no such model", 10, 0, 0, 0, 0, 0); // nothing of its own to draw
    World.Objects[0].Active = 1;
    const auto empty = Shot();
    Render.EditorOverlay = Labels;
    const auto shot = Shot();
    TScreenPoint p;
    // The field of view and the camera must be set before Obj_Get2D, so that the point is
    // projected as the frame was drawn.
    Set3DMode(static_cast<float>(Game.Fov));
    Cam3D_Set(View.Camera);
    Obj_Get2D(&p, 10, 0, 0);
    const Change c = Diff(empty, shot);
    EXPECT_GT(c.count, 20);
    // "10:0" starts 10 pixels left of the point and 5 above it.
    EXPECT_GE(c.x0, p.X - 10);
    // The first lit column may lie up to 5 pixels into the text, as a glyph can start with blank
    // columns: for p.X = 400, c.x0 is 390 to 395.
    EXPECT_LE(c.x0, p.X - 5);
    EXPECT_GE(c.y0, p.Y - 5);
    EXPECT_LE(c.y1, p.Y - 5 + 16);
    World.Objects[0].Name.clear(); // unnamed objects have no label
    EXPECT_EQ(Diff(empty, Shot()).count, 0);
}

void Outlines() {
    DrawOutlines();
}

TEST_F(Overlay, OutlinesAreColouredByName) {
    EmptyLevel(0);
    Mode(Modes.EditorTimer);
    Render.EditorOverlay = Outlines;
    struct Case {
        const char* name;
        bool r, g, b;
    };
    for (const Case c : {Case{"wall", true, true, true}, Case{"door", true, false, false},
                         Case{"nothing", false, true, false}}) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's outline, so the new one is at index 0 and alone in the frame.
        World.PolyCount = 0;
        TPolyLine2D_Good line;
        // Two points with a Count of 1: a single segment along x, through the middle of the view.
        line.Count = 1;
        line.Points = {{-10, 0}, {10, 0}};
        AddPoly(line, c.name);
        const auto shot = Shot();
        // The row is found by projecting the segment's middle after the shot is taken, so setting
        // the camera here can't alter the pixels being read.
        const Rgb p = At(shot, Settings.ScreenWidth / 2, [&] {
            TScreenPoint s;
            Set3DMode(static_cast<float>(Game.Fov));
            Cam3D_Set(View.Camera);
            // The sampled height depends on the name: 0.3 for "nothing", 0.1 for the wall and the
            // door.
            Obj_Get2D(&s, 0, c.name[0] == 'n' ? 0.3f : 0.1f, 0);
            return s.Y;
        }());
        EXPECT_EQ(p.r > 100, c.r) << p.r << " " << p.g << " " << p.b;
        EXPECT_EQ(p.g > 100, c.g);
        EXPECT_EQ(p.b > 100, c.b);
    }
    // The last case's outline is still there; without a name it must leave the frame black.
    World.Polys[0].Name.clear();
    EXPECT_EQ(Lit(Shot(), 0, 0, Settings.ScreenWidth, Settings.ScreenHeight, 0), 0);
}

} // namespace
