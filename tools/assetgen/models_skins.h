// The look shared by the model skins: one night-time palette and the surface
// painters several models use (stone blocks, metal plates, hazard stripes,
// carved bands, the chrome pictures of the sphere-mapped models).
#pragma once

#include "models_paint.h"

namespace skins {

using brush::Colour;
using brush::rgb;

// Palette: cool moonlit stone, dark iron, warm brass, and the neon and fire
// that light the night.
inline const Colour kStone = rgb(0x4A505F);
inline const Colour kStoneDark = rgb(0x2A2E38);
inline const Colour kMortar = rgb(0x14151B);
inline const Colour kIron = rgb(0x33373F);
inline const Colour kSteel = rgb(0x6A7382);
inline const Colour kBrass = rgb(0xC0964A);
inline const Colour kBrassDark = rgb(0x6E5224);
inline const Colour kWood = rgb(0x5A3C24);
inline const Colour kCyan = rgb(0x38E6FF);
inline const Colour kMagenta = rgb(0xFF40D0);
inline const Colour kAmber = rgb(0xFFA638);
inline const Colour kGreen = rgb(0x58FF78);
inline const Colour kRed = rgb(0xFF3030);
inline const Colour kFire = rgb(0xFF7A24);
inline const Colour kWhite = rgb(0xFFFFFF);
inline const Colour kBlack = rgb(0x000000);

// Dressed stone blocks over the whole image, with mortar, chips and grime.
void stone_blocks(brush::Image& img, int rows, int columns, Colour base, uint32_t seed);
// Riveted metal plates over a rectangle of the image.
void metal_plates(brush::Image& img, int x0, int y0, int x1, int y1, int rows, int columns,
                  Colour base, uint32_t seed);
// Diagonal warning stripes over a rectangle.
void hazard(brush::Image& img, float x0, float y0, float x1, float y1, float stripe, Colour a,
            Colour b);
// A carved band: a row of eight-pointed stars between two ridges.
void star_band(brush::Image& img, float y0, float y1, Colour base, Colour inlay);
// An eight-pointed star (two overlapped squares), filled.
void star(brush::Image& img, float cx, float cy, float r, Colour c);
// Weathering: dark grime gathering downwards and fine grain.
void weather(brush::Image& img, float amount, uint32_t seed);

// The picture a chrome or iridescent surface reflects under sphere mapping, in
// its model's colours: the middle faces the viewer, the top reflects the night
// sky, the lower half the lit ground; `tint` colours the sky glow and horizon,
// `accent` the lamps and neon reflected in it, `rainbow` (0..1) adds an oily
// sheen at the rim.
brush::Image chrome(Colour tint, Colour accent, float rainbow, uint32_t seed, int size = 256);

} // namespace skins
