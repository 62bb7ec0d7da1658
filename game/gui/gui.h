// The GUI toolkit: windows and seven kinds of widget in one ordered element list,
// drawn with the engine's 2D calls. Once per frame GuiProcessAll walks the list;
// every element reads the mouse and keyboard, reacts and draws itself in the same
// step, and a clicked widget calls its handler from inside the pass. Later
// elements draw over earlier ones; the order never changes.
//
// Elements are found by name (GuiFind: the last match wins). A widget's position
// is relative to its parent window, the element at index Parent. The toolkit knows
// nothing of the game: the game hands it a font, a skin and a way to play sounds.
#pragma once

#include "world/lists.h"

#include <navro.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using GuiHandler = void (*)();
// Plays one of the toolkit's named sounds ("select", "click") once.
using GuiSoundPlayer = void (*)(const char* name);

// Fields every element has. A handler may rebuild the whole element list; the
// elements whose Process calls a handler touch nothing of themselves afterwards,
// except windows and list boxes, which go on only when the list was not rebuilt.
struct ielement {
    ielement(std::string name, int32_t x, int32_t y, int32_t width, int32_t height,
             std::string caption, bool visible);
    virtual ~ielement() = default;
    ielement(const ielement&) = delete;
    ielement& operator=(const ielement&) = delete;

    // The step every visible element starts with: button 1 held outside it takes
    // its focus away and restarts the engine's text capture.
    virtual void Process();

    // Top-left corner on screen: the parent window's corner added for widgets.
    int32_t ScreenX() const;
    int32_t ScreenY() const;

    uint8_t InWindow = 1; // 0 for windows
    std::string Name;
    int32_t Parent = 0; // index of the owning window
    uint8_t Visible = 0;
    int32_t X = 0, Y = 0; // parent-relative for widgets
    int32_t Width = 0, Height = 0;
    std::string Caption;
    uint8_t Hover = 0; // the mouse was inside last frame (the "select" sound's edge)
    uint8_t Checked = 0;
    GuiHandler OnClick = nullptr;
    uint8_t Focused = 0;
    uint8_t Locked = 0; // windows: no drag, no focus frame
};

struct Iwindow : ielement {
    Iwindow(std::string name, int32_t x, int32_t y, int32_t width, int32_t height,
            std::string caption, bool visible);
    void Process() override;

    int32_t Spin = 0; // turns the corner decorations, one unit per processed frame
    uint8_t Dragging = 0;
    int32_t DragDX = 0, DragDY = 0; // mouse minus window corner at the drag's start
};

struct Ibutton : ielement {
    using ielement::ielement;
    void Process() override;
};

// A button showing its own picture, with the caption under it.
struct Iimage : ielement {
    using ielement::ielement;
    void Process() override;
    TTexture* Texture = nullptr;
};

// A framed caption that reacts like a button (the shop's price tags).
struct Ilabel : ielement {
    using ielement::ielement;
    void Process() override;
};

// A centred caption, nothing else.
struct Itext : ielement {
    using ielement::ielement;
    void Process() override;
};

// Toggles Checked on a click, before its handler runs.
struct Icheckbox : ielement {
    using ielement::ielement;
    void Process() override;
};

// One line of typed text in Caption while focused; Backspace deletes.
struct Iedit : ielement {
    using ielement::ielement;
    void Process() override;
};

// A header row (the caption) over rows of 20 pixels, with optional scroll boxes
// that rotate the rows and a bar over the selected row.
struct Ilist : ielement {
    using ielement::ielement;
    void Process() override;
    TF_list Rows;
    int32_t Selected = 0; // not bounded by the row count
    uint8_t NoArrows = 0;
    uint8_t NoSelectionBar = 0;
};

// The toolkit's state.
struct TGui {
    // All elements; index = creation order = processing and drawing order.
    std::vector<std::unique_ptr<ielement>> Elements;
    TFont* Font = nullptr;
    int32_t CurrentParent = 0; // parent index of the widgets created next
    TTexture* WindowTexture = nullptr;
    TTexture* DecorTexture = nullptr;
    TTexture* ButtonTexture = nullptr;
    uint32_t HighlightColor = 0xFFFFFF; // title bars, hover fills, ticked check boxes
    uint32_t TextColor = 0xFFFFFF;
    uint32_t ButtonTextColor = 0xFFFFFF;
    // Counts the rebuilds of the element list, so an element whose handler
    // returned can tell whether it still exists.
    uint64_t ListGeneration = 0;
    GuiSoundPlayer PlaySound = nullptr; // silent without one
};

extern TGui Gui;

// Index of the last element named name (exact, case-sensitive); 0 when none is.
int32_t GuiFind(const std::string& name);
// The element appended last becomes the parent of the widgets created next.
void GuiBeginWindow();
void GuiEndWindow();
// The per-frame pass, in 2D mode. A widget is processed only while its parent is
// visible. A handler may clear and rebuild the list; the pass then goes on with
// the next index of the new list.
void GuiProcessAll();
// Destroys every element and starts an empty list.
void GuiClear();

void GuiSetFont(TFont* font);
void GuiSetHighlightColor(uint32_t c);
void GuiSetTextColor(uint32_t c);
void GuiSetButtonTextColor(uint32_t c);
void GuiSetWindowTexture(TTexture* t);
void GuiSetDecorTexture(TTexture* t);
void GuiSetButtonTexture(TTexture* t);
void GuiSetSoundPlayer(GuiSoundPlayer player);

// Strictly inside: a mouse on the left or top edge is outside.
bool MouseInRect(int32_t x, int32_t y, int32_t w, int32_t h);

// Appends a new element and returns it.
template <typename T, typename... Args> T& GuiAdd(Args&&... args) {
    auto element = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *element;
    Gui.Elements.push_back(std::move(element));
    return added;
}

// The element GuiFind picks for name. A missing name gives element 0, as GuiFind
// does; on an empty list a scratch element takes the writes.
ielement& GuiElement(const std::string& name);
// The same element when it is of kind T; nullptr otherwise.
template <typename T> T* GuiElementAs(const std::string& name) {
    return dynamic_cast<T*>(&GuiElement(name));
}
void GuiShow(const std::string& name, bool visible);
