// What the editor adds to its 3D view after the world: the chosen model as a
// faint wireframe at the pick point, then, while "Show Extents" (or "v_ext") is
// on, the outlines and a coordinate label over every named object.
#include "editor.h"

#include "gui/gui.h"
#include "render/render.h"
#include "sim/state.h"
#include "world/base.h"
#include "world/view.h"

#include <navro.h>
#include <navro3d.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A float's exact value with 15 significant digits: 1.1f reads 1.10000002384186.
std::string Coordinate(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15G", static_cast<double>(v));
    return text;
}

void Outline(const tcoltype& poly, uint32_t colour, float height) {
    const std::vector<TVec2>& p = poly.Line.Points;
    const int32_t count = poly.Line.Count;
    if (count < 1 || static_cast<int32_t>(p.size()) < count + 1) return;
    for (int32_t k = 0; k < count; ++k) {
        Obj_SetColor(colour, 255);
        Pr3D_Line(p[k].X, height, p[k].Z, p[k + 1].X, height, p[k + 1].Z);
    }
    Pr3D_Line(p[0].X, height, p[0].Z, p[count].X, height, p[count].Z);
}

void Outlines() {
    for (int32_t i = 0; i < World.PolyCount; ++i) {
        const tcoltype& poly = World.Polys[i];
        if (poly.Name.empty()) continue;
        // An open door's opening stands above the door line at the same place.
        if (poly.Name == "nothing")
            Outline(poly, 0x00FF00, 0.3f);
        else if (poly.Name == "door")
            Outline(poly, 0x0000FF, 0.1f);
        else
            Outline(poly, 0xFFFFFF, 0.1f);
    }
}

void DrawLabels() {
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& o = World.Objects[i];
        if (o.Name.empty()) continue;
        Set3DMode(static_cast<float>(Game.Fov));
        Cam3D_Set(View.Camera);
        TScreenPoint p;
        Obj_Get2D(&p, o.X, 0, o.Z);
        Set2DMode();
        const std::string label = Coordinate(o.X) + ":" + Coordinate(o.Z);
        Text_Draw(Render.Font, p.X - 10, p.Y - 5, label.c_str(), 1.0f, 0, 255, 0xFFFFFF);
    }
}

void DrawPreview(const std::string& kind, const std::string& name, int32_t x, int32_t z,
                 int32_t angle) {
    const bool statics = kind == "sm";
    if (!statics && kind != "fam") return;
    ZBuffer_SetActive(false);
    Obj_Begin(OBJ_BLEND | OBJ_WIREFRAME);
    Obj_SetColor(0xFFFFFF, 64);
    Obj_Move(static_cast<float>(x), 0, static_cast<float>(z));
    Obj_RotateY(static_cast<float>(angle));
    if (statics)
        SMesh_Draw(StaticMeshOf(name));
    else
        FFAMesh_Draw(AnimMeshOf(name), 0);
    Obj_End();
    ZBuffer_SetActive(true);
}

} // namespace

void EditorOverlay() {
    const std::string& model = GuiElement("btn_actmodel").Caption;
    if (Modes.EditorTimer && Modes.EditorTimer->Enabled && !model.empty())
        DrawPreview(Editor.PlaceKind, model,
                    static_cast<int32_t>(std::nearbyint(Editor.PickPoint.X)),
                    static_cast<int32_t>(std::nearbyint(Editor.PickPoint.Z)), Editor.PlaceAngle);
    if (!GuiElement("chk_extents").Checked && Render.ShowExtents != 1) return;
    Obj_Begin(0);
    Outlines();
    Obj_End();
    DrawLabels();
    // Back to the 3D view the frame goes on with.
    Set3DMode(static_cast<float>(Game.Fov));
    Cam3D_Set(View.Camera);
}
