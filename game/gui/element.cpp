// The element list, the per-frame pass, the skin and the lookups by name.
#include "draw.h"
#include "gui.h"

TGui Gui;

ielement::ielement(std::string name, int32_t x, int32_t y, int32_t width, int32_t height,
                   std::string caption, bool visible)
    : Name(std::move(name)), Parent(Gui.CurrentParent), Visible(visible ? 1 : 0), X(x), Y(y),
      Width(width), Height(height), Caption(std::move(caption)) {}

namespace {

// A widget's window; none for a window, or for a parent index outside the list
// (-1 when a window was begun on an empty list).
const ielement* ParentOf(const ielement& e) {
    if (!e.InWindow || e.Parent < 0 || e.Parent >= static_cast<int32_t>(Gui.Elements.size()))
        return nullptr;
    return Gui.Elements[e.Parent].get();
}

} // namespace

int32_t ielement::ScreenX() const {
    const ielement* parent = ParentOf(*this);
    return parent ? X + parent->X : X;
}

int32_t ielement::ScreenY() const {
    const ielement* parent = ParentOf(*this);
    return parent ? Y + parent->Y : Y;
}

void ielement::Process() {
    if (!MouseInRect(ScreenX(), ScreenY(), Width, Height) && Mouse_Down(1)) {
        Focused = 0;
        Key_BeginReadText("");
    }
}

int32_t GuiFind(const std::string& name) {
    int32_t found = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(Gui.Elements.size()); ++i)
        if (Gui.Elements[i]->Name == name) found = i;
    return found;
}

void GuiBeginWindow() {
    Gui.CurrentParent = static_cast<int32_t>(Gui.Elements.size()) - 1;
}

void GuiEndWindow() {
    Gui.CurrentParent = 0;
}

void GuiProcessAll() {
    // The list is indexed afresh at every step: a handler run by element i may have
    // replaced every element, and i + 1 is then the next element of the new list.
    for (size_t i = 0; i < Gui.Elements.size(); ++i) {
        ielement* element = Gui.Elements[i].get();
        if (element->InWindow) {
            const ielement* parent = ParentOf(*element);
            if (!parent || !parent->Visible) continue;
        }
        element->Process();
    }
}

void GuiClear() {
    ++Gui.ListGeneration;
    Gui.Elements.clear();
    Gui.CurrentParent = 0;
}

void GuiSetFont(TFont* font) {
    Gui.Font = font;
}
void GuiSetHighlightColor(uint32_t c) {
    Gui.HighlightColor = c;
}
void GuiSetTextColor(uint32_t c) {
    Gui.TextColor = c;
}
void GuiSetButtonTextColor(uint32_t c) {
    Gui.ButtonTextColor = c;
}
void GuiSetWindowTexture(TTexture* t) {
    Gui.WindowTexture = t;
}
void GuiSetDecorTexture(TTexture* t) {
    Gui.DecorTexture = t;
}
void GuiSetButtonTexture(TTexture* t) {
    Gui.ButtonTexture = t;
}
void GuiSetSoundPlayer(GuiSoundPlayer player) {
    Gui.PlaySound = player;
}

bool MouseInRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t mx = Mouse_X(), my = Mouse_Y();
    return x < mx && mx < x + w && y < my && my < y + h;
}

ielement& GuiElement(const std::string& name) {
    if (Gui.Elements.empty()) {
        // Screen code may run before the screens exist (a level loaded by a tool or
        // a test); its writes land here instead of nowhere.
        static ielement scratch("", 0, 0, 0, 0, "", false);
        return scratch;
    }
    return *Gui.Elements[GuiFind(name)];
}

void GuiShow(const std::string& name, bool visible) {
    GuiElement(name).Visible = visible ? 1 : 0;
}

namespace gui {

void PlaySound(const char* name) {
    if (Gui.PlaySound) Gui.PlaySound(name);
}

void Fill(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, int32_t alpha) {
    Pr2D_Rect(x, y, w, h, colour, alpha, 1);
}

void Frame(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, int32_t alpha) {
    Pr2D_Rect(x, y, w, h, colour, alpha, 0);
}

void FocusFrame(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, int32_t alpha) {
    Frame(x - 1, y - 1, w + 2, h + 2, colour, alpha);
}

int32_t CentredX(const std::string& text, int32_t x, int32_t w) {
    return x + w / 2 - Text_GetWidth(Gui.Font, text.c_str(), 1.0f, 0) / 2;
}

void DrawText(const std::string& text, int32_t x, int32_t y, uint32_t colour) {
    Text_Draw(Gui.Font, x, y, text.c_str(), 1.0f, 0, 255, colour);
}

void DrawCentred(const std::string& text, int32_t x, int32_t w, int32_t y, uint32_t colour) {
    DrawText(text, CentredX(text, x, w), y, colour);
}

void AdditiveSprite(TTexture* texture, int32_t x, int32_t y, int32_t w, int32_t h) {
    FX_SetBlendMode(FX_BLEND_ADD);
    SSprite_Draw(texture, x, y, w, h, 200, 0, FX_BLEND);
    FX_SetBlendMode(FX_BLEND_NORMAL);
}

bool HoverClick(ielement& e, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!MouseInRect(x, y, w, h)) return false;
    Fill(x, y, w, h, Gui.HighlightColor, 64);
    if (!Mouse_Click(1)) return false;
    e.Focused = 1;
    return true;
}

void PressableStep(ielement& e, int32_t x, int32_t y, int32_t captionY, uint32_t captionColour) {
    const int32_t w = e.Width, h = e.Height;
    if (e.Focused) FocusFrame(x, y, w, h, 0x000080, 0);
    DrawCentred(e.Caption, x, w, captionY, captionColour);
    const bool hover = MouseInRect(x, y, w, h);
    if (hover && !e.Hover) PlaySound("select");
    e.Hover = hover ? 1 : 0;
    if (!HoverClick(e, x, y, w, h)) return;
    PlaySound("click");
    if (GuiHandler handler = e.OnClick) handler();
}

} // namespace gui
