// Drawing and reaction steps the element kinds share; private to the GUI module.
#pragma once

#include "gui.h"

#include <cstdint>
#include <string>

namespace gui {

constexpr int32_t kTitleHeight = 20;
constexpr int32_t kRowHeight = 20;

// Through the game's sound player, when it has given one.
void PlaySound(const char* name);

void Fill(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, int32_t alpha);
void Frame(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, int32_t alpha);
// The frame one pixel outside the element.
void FocusFrame(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, int32_t alpha);
// x of text centred over (x, w); widths are measured anew every time.
int32_t CentredX(const std::string& text, int32_t x, int32_t w);
void DrawText(const std::string& text, int32_t x, int32_t y, uint32_t colour);
// The caption centred horizontally in (x, w), its top at y.
void DrawCentred(const std::string& text, int32_t x, int32_t w, int32_t y, uint32_t colour);

// The background sprite of buttons and pictures, in additive blending.
void AdditiveSprite(TTexture* texture, int32_t x, int32_t y, int32_t w, int32_t h);
// The hover fill over (x, y, w, h); on a click also the focus. True for a click.
bool HoverClick(ielement& e, int32_t x, int32_t y, int32_t w, int32_t h);

// What buttons, images and labels do after their background: the focus frame, the
// caption at captionY, the "select" sound on entering, the hover fill, and on a
// click the "click" sound and the handler, which comes last because it may
// destroy the element.
void PressableStep(ielement& e, int32_t x, int32_t y, int32_t captionY, uint32_t captionColour);

} // namespace gui
