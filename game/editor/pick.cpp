// The ground point under the mouse: an invisible plane drawn into the depth
// buffer between frames (the next frame clears it), read back at the cursor.
#include "editor.h"

#include "sim/state.h"
#include "world/view.h"

#include <navro.h>
#include <navro3d.h>

#include <cmath>

float SnapCoordinate(float v) {
    // Half to even, as the rest of the editor rounds: 25 stays on 25.
    return std::nearbyint(v / 10.0f) * 10.0f + 5.0f;
}

void PickTick() {
    if (!Modes.EditorTimer || !Modes.EditorTimer->Enabled) return;
    Set3DMode(static_cast<float>(Game.Fov));
    Cam3D_Set(View.Camera);
    Obj_Begin(OBJ_BLEND);
    Obj_SetColor(0, 0);
    Obj_Move(0, -0.2f, 0);
    Obj_RotateX(-90);
    Pr3D_Plane(500, 500);
    Obj_End();
    Obj_Get3D(&Editor.PickPoint, Mouse_X(), Mouse_Y());
    if (Editor.SnapToGrid == 1) {
        Editor.PickPoint.X = SnapCoordinate(Editor.PickPoint.X);
        Editor.PickPoint.Z = SnapCoordinate(Editor.PickPoint.Z);
    }
}
