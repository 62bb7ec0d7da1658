// Building blocks of the screen builders; private to the screens module.
#pragma once

#include "screens.h"

#include <cstdint>
#include <initializer_list>

namespace screens {

enum class Kind { Button, Image, Label, Text, Check, Edit, List };

// One widget of a window's table; positions are relative to the window.
struct WidgetRow {
    Kind kind;
    const char* name;
    const char* caption;
    int32_t x, y, w, h;
    GuiHandler handler = nullptr;
};

// Creates and appends a window; it becomes the parent of the widgets added next.
Iwindow& AddWindow(const char* name, const char* caption, int32_t x, int32_t y, int32_t w,
                   int32_t h, bool visible, bool locked);
ielement& AddWidget(const WidgetRow& row, bool visible = true);
// A picture widget showing the resource base's texture of that name.
Iimage& AddImage(const WidgetRow& row, const char* texture);
void AddWidgets(std::initializer_list<WidgetRow> rows);
Ilist& AddList(const char* name, const char* caption, int32_t x, int32_t y, int32_t w, int32_t h,
               bool noArrows, std::initializer_list<const char*> items);

// The two editor widgets created before any window, then the editor's windows.
void BuildEditorWidgets();
void BuildEditorWindows(int32_t W, int32_t H);
void BuildShopWindow(int32_t W, int32_t H);

} // namespace screens
