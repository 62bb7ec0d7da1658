// Collision outlines deleted one at a time under the pick point, to try the level
// without them (until the next rebuild). The overlay draws them.
#include "editor.h"

#include "gui/gui.h"

#include <navro.h>

#include <cmath>
#include <vector>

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
