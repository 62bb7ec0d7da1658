// Push buttons, picture buttons, price labels, plain texts and check boxes.
#include "draw.h"
#include "gui.h"

namespace {

int32_t MiddleY(const ielement& e, int32_t y) {
    return y + e.Height / 2 - 8; // the font is 16 pixels high
}

} // namespace

void Ibutton::Process() {
    if (!Visible) return;
    ielement::Process();
    const int32_t x = ScreenX(), y = ScreenY();
    Pr2D_LineWidth(2);
    gui::AdditiveSprite(Gui.ButtonTexture, x, y, Width, Height);
    gui::PressableStep(*this, x, y, MiddleY(*this, y), Gui.ButtonTextColor);
}

void Iimage::Process() {
    if (!Visible) return;
    ielement::Process();
    const int32_t x = ScreenX(), y = ScreenY();
    Pr2D_LineWidth(2);
    gui::AdditiveSprite(Texture, x, y, Width, Height);
    gui::PressableStep(*this, x, y, y + Height + 8, Gui.TextColor);
}

void Ilabel::Process() {
    if (!Visible) return;
    ielement::Process();
    const int32_t x = ScreenX(), y = ScreenY();
    Pr2D_LineWidth(2);
    gui::Fill(x, y, Width, Height, 0x444444, 128);
    gui::Frame(x, y, Width, Height, 0x444444, 128);
    gui::PressableStep(*this, x, y, MiddleY(*this, y), Gui.TextColor);
}

void Itext::Process() {
    if (!Visible) return;
    ielement::Process();
    const int32_t x = ScreenX(), y = ScreenY();
    Pr2D_LineWidth(2);
    gui::DrawCentred(Caption, x, Width, MiddleY(*this, y), 0x00FFFF);
}

void Icheckbox::Process() {
    if (!Visible) return;
    ielement::Process();
    const int32_t x = ScreenX(), y = ScreenY();
    Pr2D_LineWidth(2);
    if (Checked)
        gui::Fill(x, y, Width, Height, Gui.HighlightColor, 64);
    else
        gui::Fill(x, y, Width, Height, 0x000000, 255);
    if (Focused) gui::FocusFrame(x, y, Width, Height, 0x000000, 128);
    // A darker shade of the text colour, drawn twice a pixel apart for a bold face.
    const uint32_t shade = Gui.TextColor >> 1;
    const int32_t captionX = gui::CentredX(Caption, x, Width);
    gui::DrawText(Caption, captionX, y, shade);
    gui::DrawText(Caption, captionX + 1, y, shade);
    if (!gui::HoverClick(*this, x, y, Width, Height)) return;
    Checked = Checked ? 0 : 1; // before the handler, which reads the new state
    if (GuiHandler handler = OnClick) handler();
}
