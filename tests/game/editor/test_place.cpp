// Placing, painting and deleting objects with the scripted mouse through the real
// pick, and the model windows that choose what is placed.
#include "support_editor.h"

#include "gui/gui.h"
#include "world/base.h"

#include <navro_test.h>

#include <cmath>
#include <set>
#include <utility>

namespace {

using Place = EditorTest;

TEST_F(Place, ShiftClickPlacesTheChosenModelAtTheRoundedPickPoint) {
    SetChecked("chk_set_actor", true);
    ChooseModel("wall1", 90);
    AimAt(12.4f, 7.6f);
    // The pick point itself stays unrounded; 12.4 and 7.6 become 12 and 8 when the object is
    // placed.
    EXPECT_NEAR(Editor.PickPoint.X, 12.4f, 0.05f);
    EXPECT_NEAR(Editor.PickPoint.Z, 7.6f, 0.05f);
    ShiftClick();
    ASSERT_EQ(World.ObjectCount, 1);
    const TMinimal& o = World.Objects[0];
    EXPECT_EQ(o.Kind, "sm");
    EXPECT_EQ(o.Name, "wall1");
    EXPECT_EQ(o.X, 12.0f);
    EXPECT_EQ(o.Z, 8.0f);
    EXPECT_EQ(o.Angle, 90);
    EXPECT_EQ(o.Active, 1);
}

TEST_F(Place, ClickPlacementNeedsShiftAModelAndSetA) {
    AimAt(3, 3);
    SetChecked("chk_set_actor", true);
    clickAt(Mouse_X(), Mouse_Y()); // no Shift
    EXPECT_EQ(World.ObjectCount, 0);
    // The chosen model is held in this button's caption, so emptying it means that no model is
    // chosen.
    GuiElement("btn_actmodel").Caption.clear();
    ShiftClick(); // no model
    EXPECT_EQ(World.ObjectCount, 0);
    ChooseModel("box1");
    SetChecked("chk_set_actor", false);
    // Clicks in the panel move the mouse and with it the pick, so the ground point is aimed at
    // again before the next try.
    AimAt(3, 3);
    ShiftClick();
    EXPECT_EQ(World.ObjectCount, 0);
    SetChecked("chk_set_actor", true);
    AimAt(3, 3);
    ShiftClick();
    EXPECT_EQ(World.ObjectCount, 1);
}

TEST_F(Place, TheThreeFlagsComeFromTheirCheckBoxes) {
    SetChecked("chk_set_actor", true);
    SetChecked("chk_shaded", true);
    SetChecked("chk_alpha", true);
    ChooseModel("box1");
    AimAt(0, 0);
    ShiftClick();
    ASSERT_EQ(World.ObjectCount, 1);
    EXPECT_EQ(World.Objects[0].Shaded, 1);
    // The box for Blend is left alone, so flags swapped between the boxes would show here.
    EXPECT_EQ(World.Objects[0].Blend, 0);
    EXPECT_EQ(World.Objects[0].Alpha, 1);
}

TEST_F(Place, PaintingAddsOneObjectPerWholeNumberCell) {
    SetChecked("chk_set_actor", true);
    ChooseModel("floor1");
    AimAt(0, 0);
    VXT_MouseButton(2, true);
    // The button stays down for ten frames, but the cell already has an object after the first
    // one, so no more are added.
    frame(10); // held still: one object
    EXPECT_EQ(World.ObjectCount, 1);
    // Across four cells, several steps in each.
    const int32_t x0 = Mouse_X(), y0 = Mouse_Y();
    for (int32_t dx = 0; dx <= 60; dx += 2) {
        moveTo(x0 + dx, y0);
        frame(2);
    }
    VXT_MouseButton(2, false);
    frame();
    std::set<std::pair<int, int>> cells;
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& o = World.Objects[i];
        // The cell is the position rounded to whole numbers, so 2.6 and 3.4 share cell 3. The
        // insert reports false for a cell already seen.
        EXPECT_TRUE(cells
                        .insert({static_cast<int>(std::nearbyint(o.X)),
                                 static_cast<int>(std::nearbyint(o.Z))})
                        .second)
            << "two objects in the cell of " << o.X << ", " << o.Z;
    }
    EXPECT_GT(World.ObjectCount, 2);
    // The picked position itself, not rounded.
    bool fractional = false;
    // A stroke keeps the picked position, unlike a click, which rounds it, so at least one X
    // should have a fraction.
    for (int32_t i = 0; i < World.ObjectCount; ++i)
        fractional |= World.Objects[i].X != std::nearbyint(World.Objects[i].X);
    EXPECT_TRUE(fractional);
}

TEST_F(Place, PaintingWithSnappingAddsOnePerGridCell) {
    SetChecked("chk_set_actor", true);
    ChooseModel("floor1");
    clickElement("btn_start_poly"); // "FLAG DIV"
    AimAt(3, 3);
    VXT_MouseButton(2, true);
    const int32_t x0 = Mouse_X(), y0 = Mouse_Y();
    for (int32_t dx = 0; dx <= 40; dx += 4) {
        moveTo(x0 + dx, y0);
        frame(6);
    }
    VXT_MouseButton(2, false);
    frame();
    ASSERT_GE(World.ObjectCount, 1);
    std::set<float> xs;
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        // Grid lines lie at 5, 15, 25 and so on. The result of fmod keeps the sign of its first
        // argument, so 1000 is added: -15 becomes 985 and leaves 5, where -15 itself would leave
        // -5.
        EXPECT_EQ(std::fmod(World.Objects[i].X + 1000.0f, 10.0f), 5.0f);
        // X alone must be unique, so the stroke has to stay within one row of the grid.
        EXPECT_TRUE(xs.insert(World.Objects[i].X).second);
    }
    clickElement("btn_line_undo"); // "NO DIV"
    EXPECT_EQ(Editor.SnapToGrid, 0);
}

TEST_F(Place, DelARemovesTheLowerIndexOfTwoObjectsUnderTheClick) {
    AddObject("sm", "box1", 0, 0, 0, 0, 0, 0);
    AddObject("sm", "box2", 1, 0, 0, 0, 0, 0);
    SetChecked("chk_del_actor", true);
    // The click rounds to (1, 0), where box2 stands, and box1 is 1 away. Even so box1 goes first,
    // because the index decides and not the distance. After that box2 has index 0 and the second
    // click takes it.
    AimAt(0.6f, 0.1f);
    ShiftClick();
    ASSERT_EQ(World.ObjectCount, 1);
    EXPECT_EQ(World.Objects[0].Name, "box2");
    ShiftClick();
    EXPECT_EQ(World.ObjectCount, 0);
    ShiftClick(); // nothing left: nothing happens
    EXPECT_EQ(World.ObjectCount, 0);
}

TEST_F(Place, DeleteObjectAtUsesATwoUnitCircleAroundTheRoundedPosition) {
    struct Case {
        float x, z;
        int32_t at_x, at_z;
        bool removed;
    } cases[] = {
        {0, 0, 2, 0, true},       // exactly on the radius counts
        {0, 0, 2, 1, false},      // just outside
        {0.4f, 0, 2, 0, true},    // the object's position is rounded first
        {10.6f, 5, 13, 5, true},  // rounds to 11: 2 away
        {10.4f, 5, 13, 5, false}, // rounds to 10: 3 away
    };
    // The point (2, 1) is about 2.24 from the origin and misses. Clearing the world first leaves
    // one object per case, so the count shows whether it was the one removed.
    for (const Case& c : cases) {
        ClearWorld();
        AddObject("sm", "box1", c.x, c.z, 0, 0, 0, 0);
        EXPECT_EQ(DeleteObjectAt(c.at_x, c.at_z), c.removed) << c.x << " at " << c.at_x;
        EXPECT_EQ(World.ObjectCount, c.removed ? 0 : 1);
    }
}

TEST_F(Place, SetAAndDelAExcludeEachOther) {
    // Set A starts on, so the first click has something to switch off.
    SetChecked("chk_set_actor", true);
    clickElement("chk_del_actor");
    EXPECT_EQ(GuiElement("chk_del_actor").Checked, 1);
    EXPECT_EQ(GuiElement("chk_set_actor").Checked, 0);
    clickElement("chk_set_actor");
    EXPECT_EQ(GuiElement("chk_set_actor").Checked, 1);
    EXPECT_EQ(GuiElement("chk_del_actor").Checked, 0);
}

TEST_F(Place, ModelWindowsShowOneListAtATimeAndAClickChoosesItsRow) {
    clickElement("btn_fam");
    EXPECT_TRUE(Visible("wnd_fam"));
    EXPECT_FALSE(Visible("wnd_sm"));
    const Ilist* anims = GuiElementAs<Ilist>("lst_fam");
    ASSERT_NE(anims, nullptr);
    ASSERT_EQ(anims->Rows.Count, Base.AnimCount);
    ASSERT_GE(anims->Rows.Count, 2);
    // The second row of the list, clicked.
    clickAt(anims->ScreenX() + 40, anims->ScreenY() + 20 + 20 + 10);
    EXPECT_EQ(anims->Selected, 1);
    EXPECT_EQ(GuiElement("btn_actmodel").Caption, anims->Rows.Items[1]);
    EXPECT_EQ(Editor.PlaceKind, "fam");

    clickElement("btn_sm");
    EXPECT_TRUE(Visible("wnd_sm"));
    EXPECT_FALSE(Visible("wnd_fam"));
    EXPECT_EQ(GuiElement("btn_actmodel").Caption, "") << "a new list chooses anew";
    const Ilist* statics = GuiElementAs<Ilist>("lst_sm");
    ASSERT_EQ(statics->Rows.Count, Base.StaticCount);
    clickAt(statics->ScreenX() + 40, statics->ScreenY() + 20 + 10);
    EXPECT_EQ(GuiElement("btn_actmodel").Caption, statics->Rows.Items[0]);
    EXPECT_EQ(Editor.PlaceKind, "sm");
}

TEST_F(Place, RndGivesEveryPlacedObjectADrawnAngle) {
    SetChecked("chk_set_actor", true);
    ChooseModel("box1", 45);
    SetChecked("chk_rnd", true);
    std::set<int32_t> angles;
    for (float x : {0.0f, 5.0f, 10.0f, 15.0f}) {
        AimAt(x, 0);
        ShiftClick();
    }
    ASSERT_EQ(World.ObjectCount, 4);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_GE(World.Objects[i].Angle, 0);
        EXPECT_LT(World.Objects[i].Angle, 360);
        angles.insert(World.Objects[i].Angle);
    }
    // Random draws may repeat, so two different angles among the four are enough. Had the chosen
    // 45 been used, there would be just one.
    EXPECT_GT(angles.size(), 1u);
}

} // namespace
