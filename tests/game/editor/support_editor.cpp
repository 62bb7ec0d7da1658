/*
 * Drives the level editor for tests through simulated keys, mouse and GUI elements, running frames
 * so the game sees each input. SetUp opens the editor with F12 and sets known placing options; the
 * helpers then aim, click and choose models. An ASSERT that fails in a helper returns from that
 * helper alone, and the calling test goes on.
 */
#include "support_editor.h"

#include "gui/gui.h"
#include "sim/state.h"
#include "world/view.h"

#include <navro3d.h>
#include <navro_test.h>

#include <filesystem>

void EditorTest::SetUp() {
    GameTest::SetUp();
    OpenEditor();
}

void EditorTest::OpenEditor() {
    // Held until the menu timer has run with it.
    VXT_KeyDown(VK_F12);
    for (int i = 0; i < 20 && !Modes.EditorTimer->Enabled; ++i) frame();
    VXT_KeyUp(VK_F12);
    frame();
    ASSERT_EQ(State(), "Editor");
    // Keep the outlines and labels out of the way unless a test asks for them.
    Editor.SnapToGrid = 0;
    Editor.PlaceAngle = 0;
    Editor.PlaceKind = "sm";
    Editor.PolyName = "noway";
}

void EditorTest::TearDown() {
    // Input state outlives a test that stops early, so whatever it may still hold is released, and
    // one frame passes the releases on.
    for (int32_t vk : {int32_t{VK_SHIFT}, int32_t{VK_CONTROL}, int32_t{'Z'}, int32_t{'Y'}})
        VXT_KeyUp(vk);
    for (int32_t button : {0, 1, 2}) VXT_MouseButton(button, false);
    frame();
}

void EditorTest::WaitForPick() {
    frame(6);
}

void EditorTest::AimAt(float x, float z) {
    TCamera3D* camera = View.Camera;
    // The projection below uses this camera, so mode and camera must be set before Obj_Get2D turns
    // the world point into a mouse position.
    camera->Pos = {x, 25, z + 10};
    camera->View = {x, 3, z};
    // The pick's plane lies at -0.2: aim at the point of it over (x, z).
    Set3DMode(80);
    Cam3D_Set(camera);
    TScreenPoint p;
    Obj_Get2D(&p, x, -0.2f, z);
    moveTo(p.X, p.Y);
    WaitForPick();
}

void EditorTest::ShiftClick() {
    VXT_KeyDown(VK_SHIFT);
    frame();
    VXT_MouseButton(1, true);
    frame();
    VXT_MouseButton(1, false);
    frame();
    VXT_KeyUp(VK_SHIFT);
    frame();
}

void EditorTest::ChooseModel(const std::string& name, int32_t angle) {
    clickElement("btn_sm");
    Ilist* list = GuiElementAs<Ilist>("lst_sm");
    ASSERT_NE(list, nullptr);
    int32_t row = -1;
    // If a name is listed twice, the last row wins; -1 means it was not found.
    for (int32_t i = 0; i < list->Rows.Count; ++i)
        if (list->Rows.Items[i] == name) row = i;
    ASSERT_GE(row, 0) << name;
    list->Selected = row;
    // Setting Selected directly is not a click, so the choice is applied by hand.
    ChooseStaticModel();
    SetText("edt_angle", std::to_string(angle));
    clickElement("btn_angle");
    ASSERT_EQ(GuiElement("btn_actmodel").Caption, name);
}

void EditorTest::SetChecked(const std::string& name, bool on) {
    // A click toggles the box, so one already in the wanted state is left alone.
    if ((GuiElement(name).Checked != 0) != on) clickElement(name);
    ASSERT_EQ(GuiElement(name).Checked != 0, on) << name;
}

void EditorTest::SetText(const std::string& name, const std::string& text) {
    GuiElement(name).Caption = text;
}

bool EditorTest::LevelExists(const std::string& name) {
    return std::filesystem::exists(Folder() + "/data/world/" + name + ".wld");
}
