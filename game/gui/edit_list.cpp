// One-line edit boxes and list boxes.
#include "draw.h"
#include "gui.h"

void Iedit::Process() {
    if (!Visible) return;
    ielement::Process();
    const int32_t x = ScreenX(), y = ScreenY();
    Pr2D_LineWidth(2);
    if (Focused) {
        // Text typed while the caption is already too wide is dropped: the capture
        // restarts every frame either way.
        const int32_t width = Text_GetWidth(Gui.Font, Caption.c_str(), 1.0f, 0);
        if (width + 20 < Width) Caption += Key_EndReadText();
        Key_BeginReadText("");
        if (Key_Down(VK_BACK)) {
            if (!Caption.empty()) Caption.pop_back();
            U_Sleep(100); // about ten characters a second while held
        }
    }
    gui::Fill(x, y, Width, Height, 0x000000, 64);
    gui::FocusFrame(x, y, Width, Height, 0xFFFFFF, 64);
    if (Focused) gui::FocusFrame(x, y, Width, Height, 0x000000, 128);
    const int32_t captionX = gui::CentredX(Caption, x, Width);
    gui::DrawText(Caption, captionX, y, Gui.TextColor);
    if (Focused) gui::DrawText(Caption + "_", captionX, y, Gui.TextColor);
    if (!gui::HoverClick(*this, x, y, Width, Height)) return;
    if (GuiHandler handler = OnClick) handler();
}

void Ilist::Process() {
    if (!Visible) return;
    ielement::Process();
    const int32_t x = ScreenX(), y = ScreenY();
    const int32_t w = Width, h = Height;
    constexpr int32_t row = gui::kRowHeight;
    Pr2D_LineWidth(2);
    gui::Fill(x, y, w, h, 0x000000, 64);
    gui::FocusFrame(x, y, w, h, 0xFFFFFF, 64);
    gui::Frame(x, y, w, row, 0xFFFFFF, 64);
    gui::Fill(x, y, w, row, 0xFFFFFF, 32);
    if (!NoArrows) {
        gui::Frame(x + w - row, y, row, row, 0xFFFFFF, 64);
        gui::Frame(x + w - row, y + h - row, row, row, 0xFFFFFF, 64);
        // Held, the boxes rotate once per frame; the selection keeps its row.
        if (MouseInRect(x + w - row, y, row, row) && Mouse_Down(1)) {
            ListCycle(Rows, 1);
            U_Sleep(50);
        }
        if (MouseInRect(x + w - row, y + h - row, row, row) && Mouse_Down(1)) {
            ListCycle(Rows, -1);
            U_Sleep(50);
        }
    }
    if (!NoSelectionBar) gui::Fill(x, y + row + Selected * row, w, row, 0xFFFFFF, 64);
    if (Focused) gui::FocusFrame(x, y, w, h, 0x000000, 128);
    gui::DrawCentred(Caption, x, w, y + 4, Gui.TextColor);
    if (gui::HoverClick(*this, x, y, w, h)) {
        // The scroll column and the bottom row never select; the header row
        // truncates to row 0.
        if (MouseInRect(x, y, w - row, h - row)) Selected = (Mouse_Y() - (y + row)) / row;
        const uint64_t generation = Gui.ListGeneration;
        if (GuiHandler handler = OnClick) handler();
        if (Gui.ListGeneration != generation) return; // this list is gone
    }
    for (int32_t i = 0; i < Rows.Count; ++i)
        if (i * row < h - 2 * row)
            gui::DrawText(Rows.Items[i], x + 10, y + 24 + i * row, Gui.TextColor);
}
