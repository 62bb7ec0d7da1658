// The editor step's tools: grid snapping through the real pick, the panel's fog,
// light and view-distance boxes, the function keys once per press, the panel's
// visibility, the status lines, the free camera and the level tried out by "v_ai".
#include "support_editor.h"

#include "gui/gui.h"
#include "sim/state.h"
#include "world/view.h"

#include <navro_test.h>

#include <GL/gl.h>

#include <string>

namespace {

using Tools = EditorTest;

// This runs without the fixture, as it needs no open editor. The results fit rounding a tenth of
// the value, then taking ten times that plus 5: 23 gives 2, then 25. Halves go to the even number,
// so 25 (2.5) stays at 25 while 35 (3.5) goes on to 45.
TEST(Snap, PointsGoToTheGridLinesRoundedHalfToEven) {
    const struct {
        float in, out;
    } cases[] = {{23, 25}, {-3, 5}, {26, 35}, {25, 25}, {35, 45}, {-16, -15}, {0, 5}, {4.9f, 5}};
    for (const auto& c : cases) EXPECT_EQ(SnapCoordinate(c.in), c.out) << c.in;
}

TEST_F(Tools, SnappingMovesTheRealPickPointOntoTheGrid) {
    clickElement("btn_start_poly"); // "FLAG DIV"
    ASSERT_EQ(Editor.SnapToGrid, 1);
    const struct {
        float x, z, snappedX, snappedZ;
    } cases[] = {{23, 0.4f, 25, 5}, {-3, 12, 5, 15}, {26, -8, 35, -5}};
    for (const auto& c : cases) {
        AimAt(c.x, c.z);
        EXPECT_EQ(Editor.PickPoint.X, c.snappedX) << c.x;
        EXPECT_EQ(Editor.PickPoint.Z, c.snappedZ) << c.z;
    }
    clickElement("btn_line_undo"); // "NO DIV"
    AimAt(23, 0.4f);
    EXPECT_NEAR(Editor.PickPoint.X, 23, 0.05f);
}

TEST_F(Tools, ThePickWaitsForTheEditor) {
    clickElement("btn_backtomenu");
    ASSERT_EQ(State(), "Menu");
    // A point set by hand, which survives as long as no pick runs in the menu.
    Editor.PickPoint = {1, 2, 3};
    frame(10);
    EXPECT_EQ(Editor.PickPoint.X, 1);
    EXPECT_EQ(Editor.PickPoint.Z, 3);
}

TEST_F(Tools, ViewDistanceAndLightColourTakeDecimalAndDollarHex) {
    const struct {
        const char* text;
        int32_t distance; // after "Apply", starting from 60
    } distances[] = {{"300", 200}, {"200", 200}, {"150", 150},       {"$40", 64},
                     {" 90 ", 90}, {"abc", 60},  {"", 60},           {"12x", 60},
                     {"$", 60},    {"$G1", 60},  {"99999999999", 60}};
    for (const auto& c : distances) {
        // Every case starts from 60, so a result of 60 means that the text was refused. Blanks
        // around a number are allowed, "$40" is 4 * 16 = 64, 300 is cut to 200, and a number too
        // large for 32 bits is refused, not cut.
        World.ViewDistance = 60;
        SetText("edt_fdist", c.text);
        clickElement("btn_fdist");
        EXPECT_EQ(World.ViewDistance, c.distance) << '"' << c.text << '"';
    }
    const struct {
        const char* text;
        int32_t colour;
    } colours[] = {{"$00FF00", 0x00FF00}, {"$ffffff", 0xFFFFFF}, {"16711680", 0xFF0000},
                   {"$FFFFFFFF", -1},     {"green", 0x123456},   {"$1FFFFFFFF", 0x123456}};
    for (const auto& c : colours) {
        // All 32 bits may be set: "$FFFFFFFF" is stored as -1, while the nine digits of
        // "$1FFFFFFFF" do not fit and leave the colour as it was.
        World.LightColour = 0x123456;
        SetText("edt_fcol", c.text);
        clickElement("btn_fcol");
        EXPECT_EQ(World.LightColour, c.colour) << '"' << c.text << '"';
    }
    // The angle box reads the same way.
    Editor.PlaceAngle = 7;
    SetText("edt_angle", "nine");
    clickElement("btn_angle");
    EXPECT_EQ(Editor.PlaceAngle, 7);
    // A negative angle is kept as typed, not turned into 315.
    SetText("edt_angle", "-45");
    clickElement("btn_angle");
    EXPECT_EQ(Editor.PlaceAngle, -45);
}

TEST_F(Tools, TheFogBoxSwitchesTheFog) {
    clickElement("chk_fog");
    // This settles that the box was unchecked before the first click, so the clicks after it
    // switch the fog off and on again.
    ASSERT_EQ(GuiElement("chk_fog").Checked, 1);
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    GLint mode = 0;
    glGetIntegerv(GL_FOG_MODE, &mode);
    EXPECT_EQ(mode, GL_LINEAR);
    clickElement("chk_fog");
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    clickElement("chk_fog");
    EXPECT_TRUE(glIsEnabled(GL_FOG));
}

TEST_F(Tools, FunctionKeysActOncePerPress) {
    AddObject("sm", "floor1", 0, 0, 0, 0, 0, 0);
    auto count = [](const char* name) {
        int32_t n = 0;
        for (int32_t i = 0; i < World.ObjectCount; ++i) n += World.Objects[i].Name == name;
        return n;
    };
    holdKey(VK_F1 + 2, 12); // F3 held for a dozen steps: one roof
    EXPECT_EQ(count("roof1"), 1);
    holdKey(VK_F1 + 2, 1);
    EXPECT_EQ(count("roof1"), 2);
    holdKey(VK_F1 + 1, 12); // F2: one ceiling tile, ceiling walls on the open sides
    EXPECT_EQ(count("roof2"), 1);
    // The single floor tile has no neighbours, so all four sides are open and each gets one piece.
    EXPECT_EQ(count("up1"), 4);
    holdKey(VK_F1, 12); // F1: the edges and borders are regenerated
    EXPECT_EQ(count("down1"), 4);
    EXPECT_EQ(count("border1"), 4);
    holdKey(VK_F1, 3);
    // Four, not eight: a second F1 replaces the edges made by the first.
    EXPECT_EQ(count("down1"), 4);

    AddObject("sm", "rooflamp", 5, 5, 0, 0, 0, 0);
    holdKey(VK_F1 + 7, 12); // F8
    EXPECT_EQ(World.Objects[World.ObjectCount - 1].Blend, 1);
    // Six presses give five steps: the second F1 builds the same pieces again and so changes
    // nothing. The objects added directly are no steps.
    EXPECT_EQ(UndoSteps(), 5) << "one history step per press";
}

TEST_F(Tools, UncheckingGuiHidesThePanelAndBothModelWindows) {
    frame();
    EXPECT_TRUE(Visible("wnd_main"));
    clickElement("btn_sm");
    EXPECT_TRUE(Visible("wnd_sm"));
    clickElement("chk_gui");
    frame();
    EXPECT_FALSE(Visible("wnd_main"));
    EXPECT_FALSE(Visible("wnd_sm"));
    EXPECT_FALSE(Visible("wnd_fam"));
    clickElement("chk_gui");
    frame();
    EXPECT_TRUE(Visible("wnd_main"));
    EXPECT_FALSE(Visible("wnd_sm")) << "the model windows wait for SM or FAM";
    // The first round hid wnd_sm; this opens the other window, so the second round can show that
    // it is hidden as well. The box itself has to stay clickable while the panel is hidden.
    GuiShow("wnd_fam", true);
    clickElement("chk_gui");
    frame();
    EXPECT_FALSE(Visible("wnd_fam"));
}

TEST_F(Tools, StatusLinesNameTheOutlineTheCountsAndUnsavedChanges) {
    frame();
    EXPECT_EQ(GuiElement("btn_mes").Caption, "Name: \"noway\", Poly: 0, Line: 0");
    EXPECT_EQ(GuiElement("btn_mes2").Caption, "Objects: 0");
    // Searching with rfind from position 0 can match at the start alone, so this checks the
    // beginning and leaves out the number, which varies.
    EXPECT_EQ(GuiElement("btn_fps").Caption.rfind("FPS: ", 0), 0u);
    SetText("edt_name", "");
    clickElement("btn_nameselect");
    frame();
    EXPECT_EQ(GuiElement("btn_mes").Caption, "Name: \"\", Poly: 0, Line: 0");
    SetText("edt_name", "lava");
    clickElement("btn_nameselect");
    clickElement("btn_end_poly"); // does nothing
    frame();
    EXPECT_EQ(GuiElement("btn_mes").Caption, "Name: \"lava\", Poly: 0, Line: 0");
    clickElement("btn_noway");
    frame();
    EXPECT_EQ(Editor.PolyName, "noway");

    SetChecked("chk_set_actor", true);
    ChooseModel("box1");
    AimAt(2, 2);
    ShiftClick();
    EXPECT_EQ(GuiElement("btn_mes2").Caption, "Objects: 1 *");
    SetText("edt_fname", "marked");
    clickElement("btn_save");
    frame();
    EXPECT_EQ(GuiElement("btn_mes2").Caption, "Objects: 1");
    EXPECT_NE(GuiElement("btn_fps").Caption.find("Saved marked.wld"), std::string::npos);
}

TEST_F(Tools, OutlinesUnderAShiftClickGoOneAtATimeLowerIndexFirst) {
    TPolyLine2D_Good square;
    square.Count = 4;
    // Count is the number of segments and Points has one more entry, so the closed square repeats
    // its first corner.
    square.Points = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}, {-2, -2}};
    AddPoly(square, "wall");
    TPolyLine2D_Good line;
    line.Count = 1;
    line.Points = {{2, -5}, {2, 5}};
    AddPoly(line, "door");
    TPolyLine2D_Good far;
    far.Count = 1;
    far.Points = {{30, 30}, {31, 31}};
    AddPoly(far, "noway");
    // The point (2, 0) lies on the right side of the square and on the door line, while the third
    // outline is far away.
    AimAt(2, 0);
    ShiftClick();
    EXPECT_EQ(World.PolyCount, 3) << "only with Delete Poly";
    SetChecked("chk_poly_del", true);
    AimAt(2, 0);
    ShiftClick();
    ASSERT_EQ(World.PolyCount, 2);
    // The wall at index 0 went and the others moved down, so the next click takes the door.
    EXPECT_EQ(World.Polys[0].Name, "door");
    ShiftClick();
    ASSERT_EQ(World.PolyCount, 1);
    EXPECT_EQ(World.Polys[0].Name, "noway");
    ShiftClick();
    EXPECT_EQ(World.PolyCount, 1);
}

TEST_F(Tools, TheCameraFliesLevelTurnsAndClimbs) {
    TCamera3D* camera = View.Camera;
    ResetCamera();
    moveTo(400, 100); // above the middle: flies, no strafe
    VXT_MouseButton(0, true);
    frame();
    moveTo(400, 80);
    frame(3);
    VXT_MouseButton(0, false);
    frame();
    // The camera looks downwards, yet flying along must not lower it: position and target both
    // keep their height.
    EXPECT_EQ(camera->Pos.Y, 25.0f) << "the height is kept";
    EXPECT_EQ(camera->View.Y, 3.0f);
    EXPECT_EQ(camera->Pos.X, 0.0f) << "on the middle line: no strafe";
    EXPECT_NE(camera->Pos.Z, 10.0f);

    ResetCamera();
    const TVector3 view = camera->View;
    VXT_KeyDown(VK_SHIFT);
    moveTo(700, 300);
    VXT_MouseButton(0, true);
    frame(5);
    VXT_MouseButton(0, false);
    VXT_KeyUp(VK_SHIFT);
    frame();
    EXPECT_EQ(camera->Pos.X, 0.0f) << "turns on the spot";
    EXPECT_NE(camera->View.X, view.X);

    ResetCamera();
    // VK_PRIOR is Page Up, which lowers the camera here. How far it sinks in three frames is left
    // open, so the height is kept for checking the wheel, whose step is exactly 1.
    holdKey(VK_PRIOR, 3);
    EXPECT_LT(camera->Pos.Y, 25.0f);
    const float low = camera->Pos.Y;
    VXT_Wheel(-1);
    frame();
    EXPECT_EQ(camera->Pos.Y, low + 1);
    clickElement("btn_cam"); // "RC"
    EXPECT_EQ(camera->Pos.Y, 25.0f);
    EXPECT_EQ(camera->Pos.Z, 10.0f);
}

// A console line typed and entered, as the player would.
void Console(const char* line) {
    // The same key opens and closes the console. A failed ASSERT leaves this helper alone, not the
    // test that called it.
    VXT_KeyDown(VK_OEM_3);
    VXT_KeyUp(VK_OEM_3);
    GameTest::frame();
    ASSERT_TRUE(Console_IsOpen());
    VXT_TypeText(line);
    VXT_KeyDown(VK_RETURN);
    VXT_KeyUp(VK_RETURN);
    GameTest::frame();
    VXT_KeyDown(VK_OEM_3);
    VXT_KeyUp(VK_OEM_3);
    GameTest::frame();
    ASSERT_FALSE(Console_IsOpen());
}

TEST_F(Tools, VAiRunsTheWorldStepInsideTheEditor) {
    // An object with the name "delete" is taken away by the world step, so its presence tells
    // whether that step runs.
    AddObject("sm", "delete", 0, 0, 0, 0, 0, 0);
    frame(5);
    EXPECT_EQ(World.ObjectCount, 1) << "the world stands still";
    Console("v_ai 1");
    ASSERT_EQ(Game.Running, 1);
    frame(2);
    EXPECT_EQ(World.ObjectCount, 0) << "the step's clean-up ran";
    const double time = World.Time;
    frame(2);
    EXPECT_GT(World.Time, time);
    Console("v_ai 0");
    const double stopped = World.Time;
    frame(3);
    EXPECT_EQ(World.Time, stopped);
}

} // namespace
