// Undo and redo with Ctrl+Z and Ctrl+Y: every kind of change to the objects is one
// step, undoing and redoing gives back the very same level file, the history is
// deep enough, and the unsaved mark follows the state saved.
#include "support_editor.h"

#include "gui/gui.h"
#include "sim/state.h"
#include "world/view.h"

#include <navro_test.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using History = EditorTest;

// Ctrl goes down one frame before the letter and comes up after it, so the editor sees both held
// together. The frames argument is how long the letter stays down.
void Press(int32_t letter, int frames = 1) {
    VXT_KeyDown(VK_CONTROL);
    GameTest::frame();
    GameTest::holdKey(letter, frames);
    VXT_KeyUp(VK_CONTROL);
    GameTest::frame();
}

void UndoKey(int frames = 1) {
    Press('Z', frames);
}
void RedoKey(int frames = 1) {
    Press('Y', frames);
}

// The level as saved now, with the camera at its start so only the level differs.
std::string Snapshot(const std::string& name) {
    // Saving goes through the panel, so it also makes the present state the saved one; the test of
    // the unsaved mark uses Snapshot for that.
    ResetCamera();
    EditorTest::SetText("edt_fname", name);
    GameTest::clickElement("btn_save");
    return EditorTest::Level(name);
}

void Paint(float x, float z, int32_t pixels) {
    EditorTest::AimAt(x, z);
    VXT_MouseButton(2, true);
    const int32_t x0 = Mouse_X(), y0 = Mouse_Y();
    // The cursor moves right in steps of 3 pixels, one mouse move each: 45 pixels give 16
    // positions.
    for (int32_t dx = 0; dx <= pixels; dx += 3) GameTest::moveTo(x0 + dx, y0);
    VXT_MouseButton(2, false);
    GameTest::frame();
}

TEST_F(History, EveryKindOfChangeUndoesAndRedoesToTheSameFile) {
    // A level to load in the middle, with its own light and distance.
    AddObject("sm", "crate1", 40, 40, 180, 1, 1, 1);
    World.LightColour = 0x8090A0;
    World.ViewDistance = 120;
    Snapshot("other");
    ClearWorld();
    World.LightColour = 1;
    World.ViewDistance = 60;
    // Whatever the set-up recorded is dropped, so the first change below starts from an empty
    // history.
    HistoryClear();

    SetChecked("chk_set_actor", true);
    // The order matters, since changes work on what the earlier ones left: F8, for one, needs the
    // lamp placed by "click 2", or it would change nothing and add no step.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"click", [] { ChooseModel("floor1"), AimAt(0, 0), ShiftClick(); }},
        {"paint", [] { ChooseModel("box1"), Paint(-10, 8, 45); }},
        {"F1", [] { holdKey(VK_F1, 3); }},
        // After F1, which clears the roof lamps.
        {"click 2", [] { ChooseModel("rooflamp", 30), AimAt(6, 3), ShiftClick(); }},
        {"F2", [] { holdKey(VK_F1 + 1, 3); }},
        {"F3", [] { holdKey(VK_F1 + 2, 3); }},
        {"F8", [] { holdKey(VK_F1 + 7, 3); }},
        {"Sort", [] { clickElement("chk_vis"); }},
        {"delete",
         [] {
             // Checking Del A unchecks Set A, so Set A is put back for the click that follows the
             // load.
             SetChecked("chk_del_actor", true);
             AimAt(0, 0);
             ShiftClick();
             SetChecked("chk_set_actor", true);
         }},
        {"load",
         [] {
             SetText("edt_fname", "other");
             clickElement("btn_load");
         }},
        {"click after load", [] { ChooseModel("box2"), AimAt(3, -3), ShiftClick(); }},
    };
    std::vector<std::string> states = {Snapshot("s0")};
    for (const auto& [what, change] : changes) {
        const int32_t steps = UndoSteps();
        change();
        // states[k] is the level after k changes: one state is stored before the first change, so
        // that change is saved as "s1".
        states.push_back(Snapshot("s" + std::to_string(states.size())));
        EXPECT_NE(states.back(), states[states.size() - 2]) << what << " changed nothing";
        EXPECT_EQ(UndoSteps(), steps + 1) << what << " is one step";
    }
    // After 11 changes k runs from 11 down to 1, and the last undo is compared with states[0].
    // Each comparison saves a file too, so saving may neither add a step nor drop the ones waiting
    // for redo.
    for (size_t k = states.size() - 1; k > 0; --k) {
        UndoKey();
        EXPECT_EQ(Snapshot("u"), states[k - 1]) << "undo back to state " << k - 1;
    }
    UndoKey(); // nothing left to undo
    EXPECT_EQ(Snapshot("u"), states[0]);
    for (size_t k = 1; k < states.size(); ++k) {
        RedoKey();
        EXPECT_EQ(Snapshot("r"), states[k]) << "redo to state " << k;
    }
    RedoKey();
    EXPECT_EQ(Snapshot("r"), states.back());
}

TEST_F(History, KeysActOncePerPressAndANewChangeDropsTheRedoSteps) {
    SetChecked("chk_set_actor", true);
    ChooseModel("box1");
    for (float x : {0.0f, 5.0f, 10.0f}) {
        AimAt(x, 0);
        ShiftClick();
    }
    ASSERT_EQ(World.ObjectCount, 3);
    UndoKey(10); // Ctrl+Z held: one step
    EXPECT_EQ(World.ObjectCount, 2);
    holdKey('Z', 3); // Z without Ctrl: no undo
    EXPECT_EQ(World.ObjectCount, 2);
    UndoKey();
    EXPECT_EQ(World.ObjectCount, 1);
    RedoKey(10);
    EXPECT_EQ(World.ObjectCount, 2);
    EXPECT_EQ(RedoSteps(), 1);
    AimAt(20, 0);
    ShiftClick();
    EXPECT_EQ(RedoSteps(), 0);
    // The step that placed the object at 10 is gone. Had it survived, this key would add a fourth
    // object.
    RedoKey();
    EXPECT_EQ(World.ObjectCount, 3);
    EXPECT_EQ(World.Objects[2].X, 20);
}

TEST_F(History, APaintStrokeIsOneStep) {
    SetChecked("chk_set_actor", true);
    ChooseModel("floor2");
    Paint(0, 0, 60);
    // More than three objects make sure that the single step covers a real stroke.
    ASSERT_GT(World.ObjectCount, 3);
    EXPECT_EQ(UndoSteps(), 1);
    UndoKey();
    EXPECT_EQ(World.ObjectCount, 0);
    RedoKey();
    EXPECT_GT(World.ObjectCount, 3);
}

TEST_F(History, KeepsAtLeastAHundredSteps) {
    const int32_t steps = kHistoryDepth + 5;
    for (int32_t i = 0; i < steps; ++i) {
        HistoryBegin();
        AddObject("sm", "box1", static_cast<float>(i), 0, 0, 0, 0, 0);
        HistoryEnd();
    }
    EXPECT_GE(kHistoryDepth, 100);
    EXPECT_EQ(UndoSteps(), kHistoryDepth);
    int32_t undone = 0;
    while (Undo()) ++undone;
    EXPECT_EQ(undone, kHistoryDepth);
    // Five more steps are recorded than fit, so five objects can no longer be undone and stay.
    EXPECT_EQ(World.ObjectCount, steps - kHistoryDepth) << "the oldest steps are dropped";
    while (Redo()) {
    }
    EXPECT_EQ(World.ObjectCount, steps);
    EXPECT_EQ(World.Objects[steps - 1].X, steps - 1);
}

TEST_F(History, TheUnsavedMarkFollowsTheStateSavedThroughUndoAndRedo) {
    auto marked = [] {
        GameTest::frame();
        return GuiElement("btn_mes2").Caption.back() == '*';
    };
    EXPECT_FALSE(marked());
    SetChecked("chk_set_actor", true);
    ChooseModel("box1");
    AimAt(0, 0);
    ShiftClick();
    EXPECT_TRUE(marked());
    Snapshot("clean");
    EXPECT_FALSE(marked());
    AimAt(5, 0);
    ShiftClick();
    EXPECT_TRUE(marked());
    UndoKey();
    EXPECT_FALSE(marked()) << "back at the state saved";
    // The world is as empty as at the start, but the saved file holds one box, so the mark
    // returns.
    UndoKey();
    EXPECT_TRUE(marked());
    RedoKey();
    EXPECT_FALSE(marked());
    // A change that changes nothing (F8 with no roof lamp) is no step.
    holdKey(VK_F1 + 7);
    EXPECT_FALSE(marked());
    // The change without effect also leaves the redo step of the second box in place.
    EXPECT_EQ(RedoSteps(), 1);
}

TEST_F(History, ReopeningTheEditorStartsANewHistory) {
    HistoryBegin();
    AddObject("sm", "box1", 0, 0, 0, 0, 0, 0);
    HistoryEnd();
    ASSERT_EQ(UndoSteps(), 1);
    clickElement("btn_backtomenu");
    // F12 stays down until the editor's timer is on, for 20 frames at most. If it does not come
    // on, the loop still ends and State() is checked next.
    VXT_KeyDown(VK_F12);
    for (int i = 0; i < 20 && !Modes.EditorTimer->Enabled; ++i) frame();
    VXT_KeyUp(VK_F12);
    frame();
    EXPECT_EQ(State(), "Editor");
    EXPECT_EQ(UndoSteps(), 0);
    UndoKey();
    EXPECT_EQ(World.ObjectCount, 0);
}

} // namespace
