// Windows: a skinned panel with a title bar, dragged by it unless locked, and two
// turning decorations on its top corners. Its widgets are separate elements.
#include "draw.h"
#include "gui.h"

Iwindow::Iwindow(std::string name, int32_t x, int32_t y, int32_t width, int32_t height,
                 std::string caption, bool visible)
    : ielement(std::move(name), x, y, width, height, std::move(caption), visible) {
    InWindow = 0;
}

void Iwindow::Process() {
    if (!Visible) return;
    ielement::Process();
    const bool onTitle = MouseInRect(X, Y, Width, gui::kTitleHeight);
    if (Mouse_DblClick(1) && onTitle && OnClick) {
        const uint64_t generation = Gui.ListGeneration;
        OnClick();
        // The handler may have destroyed this window along with the whole list.
        if (Gui.ListGeneration != generation) return;
    }
    if (onTitle && Mouse_Click(1)) {
        Focused = 1;
        Dragging = 1;
        DragDX = Mouse_X() - X;
        DragDY = Mouse_Y() - Y;
    }
    if (Dragging && !Locked) {
        if (Mouse_Press(1)) Dragging = 0;
        if (Dragging && Mouse_Down(1)) {
            X = Mouse_X() - DragDX;
            Y = Mouse_Y() - DragDY;
        }
    }

    Pr2D_LineWidth(2);
    SSprite_Draw(Gui.WindowTexture, X, Y, Width, Height, 200, 0, FX_BLEND);
    gui::Fill(X, Y, Width, gui::kTitleHeight, Gui.HighlightColor, 128);
    if (Focused && !Locked) gui::FocusFrame(X, Y, Width, gui::kTitleHeight, 0xFFFFFF, 128);
    gui::DrawCentred(Caption, X, Width, Y + 4, Gui.TextColor);

    FX_SetBlendMode(FX_BLEND_ADD);
    SSprite_Draw(Gui.DecorTexture, X - 24, Y - 24, 64, 64, 255, Spin, FX_BLEND);
    SSprite_Draw(Gui.DecorTexture, X + Width - 40, Y - 24, 64, 64, 255, -Spin, FX_BLEND);
    FX_SetBlendMode(FX_BLEND_NORMAL);
    ++Spin;
}
