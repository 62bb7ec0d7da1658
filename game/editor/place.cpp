// Placing objects with the mouse at the pick point, painting them, deleting them.
#include "editor.h"

#include "gui/gui.h"

#include <navro.h>

#include <cmath>

namespace {

// Ties go to the even number in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundHalfEven(float v) {
    return static_cast<int32_t>(std::nearbyint(v));
}

// Positions are compared after rounding, so objects at 9.6 and 10.4 both occupy 10. Objects with
// an empty name do not count.
bool NamedObjectAt(int32_t x, int32_t z) {
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& o = World.Objects[i];
        if (!o.Name.empty() && RoundHalfEven(o.X) == x && RoundHalfEven(o.Z) == z) return true;
    }
    return false;
}

void Place(const std::string& model, float x, float z) {
    AddObject(Editor.PlaceKind, model, x, z, Editor.PlaceAngle, GuiElement("chk_shaded").Checked,
              GuiElement("chk_blend").Checked, GuiElement("chk_alpha").Checked);
}

// Button 2 held paints one object per whole-number position; the stroke, from
// press to release, is one history step.
void Paint(const std::string& model) {
    const bool down = Mouse_Down(2) && !model.empty();
    // Painting still holds the previous step's state here, so the history step opens only on the
    // first step of a stroke and closes only on the first step after it. An emptied model name
    // ends the stroke as well.
    if (down && !Editor.Painting) HistoryBegin();
    if (!down && Editor.Painting) HistoryEnd();
    Editor.Painting = down;
    if (!down) return;
    const TVector3 p = Editor.PickPoint;
    // This runs at every step while the button is held; without the test a resting mouse would
    // pile up copies. Only the test rounds: at X 12.3 it looks for an object at 12 but places at
    // 12.3.
    if (!NamedObjectAt(RoundHalfEven(p.X), RoundHalfEven(p.Z))) Place(model, p.X, p.Z);
}

} // namespace

// Removes the first object in list order whose circle of radius 2 contains the point, and returns
// at once because the removal changes the list being walked.
bool DeleteObjectAt(int32_t x, int32_t z) {
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& o = World.Objects[i];
        const TCircle circle = {M_Round(o.X), M_Round(o.Z), 2};
        if (Col_PointInCircle(static_cast<float>(x), static_cast<float>(z), &circle)) {
            RemoveObject(i);
            return true;
        }
    }
    return false;
}

void PlaceInput() {
    const std::string model = GuiElement("btn_actmodel").Caption;
    const bool shiftClick = Key_Down(VK_SHIFT) && Editor.Click.Pressed;
    const TVector3 p = Editor.PickPoint;
    if (GuiElement("chk_set_actor").Checked) {
        if (shiftClick && !model.empty()) {
            HistoryBegin();
            Place(model, static_cast<float>(RoundHalfEven(p.X)),
                  static_cast<float>(RoundHalfEven(p.Z)));
            HistoryEnd();
        }
        Paint(model);
    } else if (Editor.Painting) {
        // "Set A" unchecked mid-stroke ends the stroke.
        HistoryEnd();
        Editor.Painting = false;
    }
    // Click.Pressed lasts one step, so holding the button deletes one object and not one per step.
    if (GuiElement("chk_del_actor").Checked && shiftClick) {
        HistoryBegin();
        DeleteObjectAt(RoundHalfEven(p.X), RoundHalfEven(p.Z));
        HistoryEnd();
    }
}
