// What the editor's overlay draws over the level: coordinate labels and the
// collision outlines.
#include "draw.h"
#include "render.h"

#include "sim/state.h"
#include "world/view.h"
#include "world/world.h"

#include <cstdio>
#include <string>

namespace {

// 15 significant digits of the float's exact value: 1.1f reads 1.10000002384186.
std::string Coordinate(float v) {
    char text[32];
    // The longest results, such as -1.17549435082229E-38, have 21 characters, so 32 bytes are
    // enough.
    std::snprintf(text, sizeof text, "%.15G", static_cast<double>(v));
    return text;
}

void DrawOutline(const tcoltype& poly, uint32_t colour, float height) {
    const std::vector<TVec2>& p = poly.Line.Points;
    const int32_t count = poly.Line.Count;
    // Count is the number of edges, so Count + 1 points are needed: 4 edges read p[0] to p[4]. An
    // outline with fewer points is skipped whole.
    if (count < 1 || static_cast<int32_t>(p.size()) < count + 1) return;
    for (int32_t k = 0; k < count; ++k) {
        Obj_SetColor(colour, 255);
        Pr3D_Line(p[k].X, height, p[k].Z, p[k + 1].X, height, p[k + 1].Z);
    }
    // Joins the first point to the last in the loop's colour; the line has no length if the last
    // point repeats the first.
    Pr3D_Line(p[0].X, height, p[0].Z, p[count].X, height, p[count].Z);
}

} // namespace

void DrawPointLabels() {
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& o = World.Objects[i];
        if (o.Name.empty()) continue;
        // Projection needs the 3D camera view and text needs 2D mode, so both are set again for
        // each label: the one before left 2D mode on.
        Set3DMode(static_cast<float>(Game.Fov));
        Cam3D_Set(View.Camera);
        TScreenPoint p;
        Obj_Get2D(&p, o.X, 0, o.Z);
        Set2DMode();
        const std::string text = Coordinate(o.X) + ":" + Coordinate(o.Z);
        Text_Draw(Render.Font, p.X - 10, p.Y - 5, text.c_str(), 1.0f, 0, 255, 0xFFFFFF);
    }
}

void DrawOutlines() {
    for (int32_t i = 0; i < World.PolyCount; ++i) {
        const tcoltype& poly = World.Polys[i];
        if (poly.Name.empty()) continue;
        // Drawn 0.2 above the other outlines, so edges they share do not coincide.
        if (poly.Name == "nothing")
            DrawOutline(poly, 0x00FF00, 0.3f);
        else if (poly.Name == "door")
            DrawOutline(poly, 0x0000FF, 0.1f);
        else
            DrawOutline(poly, 0xFFFFFF, 0.1f);
    }
}
