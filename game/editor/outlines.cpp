// The collision outlines in the editor: drawn as lines, and deleted one at a time
// under the pick point to try the level without them (until the next rebuild).
#include "editor.h"

#include "gui/gui.h"

#include <navro.h>
#include <navro3d.h>

#include <cmath>
#include <vector>

void DrawOutline(const tcoltype& poly, uint32_t colour, float height) {
    const std::vector<TVec2>& p = poly.Line.Points;
    const int32_t count = poly.Line.Count;
    if (count < 1 || static_cast<int32_t>(p.size()) < count + 1) return;
    for (int32_t k = 0; k < count; ++k) {
        Obj_SetColor(colour, 255);
        Pr3D_Line(p[k].X, height, p[k].Z, p[k + 1].X, height, p[k + 1].Z);
    }
    Pr3D_Line(p[0].X, height, p[0].Z, p[count].X, height, p[count].Z);
}

void DrawOutlines() {
    for (int32_t i = 0; i < World.PolyCount; ++i) {
        const tcoltype& poly = World.Polys[i];
        if (poly.Name.empty()) continue;
        // An open door's opening stands above the door line at the same place.
        if (poly.Name == "nothing")
            DrawOutline(poly, 0x00FF00, 0.3f);
        else if (poly.Name == "door")
            DrawOutline(poly, 0x0000FF, 0.1f);
        else
            DrawOutline(poly, 0xFFFFFF, 0.1f);
    }
}

void DeleteOutlineAt() {
    if (!GuiElement("chk_poly_del").Checked || !Key_Down(VK_SHIFT) || !Editor.Click.Pressed) return;
    const TCircle circle = {static_cast<int32_t>(std::nearbyint(Editor.PickPoint.X)),
                            static_cast<int32_t>(std::nearbyint(Editor.PickPoint.Z)), 1};
    for (int32_t i = 0; i < World.PolyCount; ++i) {
        const TPolyLine2D_Good& line = World.Polys[i].Line;
        std::vector<TPoint2D> points;
        points.reserve(line.Points.size());
        for (const TVec2& p : line.Points) points.push_back({p.X, p.Z});
        if (static_cast<int32_t>(points.size()) < line.Count + 1) continue;
        const TPolyLine2D engineLine = {line.Count, line.CX, line.CZ, points.data()};
        if (Col_PolyLineVsCircle(&engineLine, &circle)) {
            World.Polys[i].Name.clear();
            CloseGap(World.Polys, World.PolyCount, i);
            return;
        }
    }
}
