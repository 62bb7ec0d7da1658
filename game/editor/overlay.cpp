// What the editor adds to its 3D view after the world: the chosen model as a
// faint wireframe at the pick point, then, while "Show Extents" (or "v_ext") is
// on, the outlines and a coordinate label over every named object. The drawing
// itself is the frame's (render/render.h).
#include "editor.h"

#include "gui/gui.h"
#include "render/render.h"
#include "sim/state.h"
#include "world/view.h"

#include <navro3d.h>

#include <cmath>
#include <string>

void EditorOverlay() {
    const std::string& model = GuiElement("btn_actmodel").Caption;
    if (Modes.EditorTimer && Modes.EditorTimer->Enabled && !model.empty()) {
        // At the whole-number point a click would place it.
        const float x = std::nearbyint(Editor.PickPoint.X), z = std::nearbyint(Editor.PickPoint.Z);
        DrawPlacementPreview(model.c_str(), x, 0, z, Editor.PlaceAngle);
    }
    if (!GuiElement("chk_extents").Checked && Render.ShowExtents != 1) return;
    DrawOutlines();
    DrawPointLabels();
    // Back to the 3D view the frame goes on with.
    Set3DMode(static_cast<float>(Game.Fov));
    Cam3D_Set(View.Camera);
}
