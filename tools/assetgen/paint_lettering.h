// Lettering placed into pictures: a line of text as coverage plus a blurred
// copy for its glow, sampled in the picture's own pixel coordinates.
#pragma once

#include "paint_text.h"

namespace paint {

struct Lettering {
    Image mask;
    Image halo; // the mask blurred, for glows
};

// Renders `text` with the font at `pixelSize` (tracking: extra pixels between
// letters) and blurs a copy by `haloSigma` pixels. Returns false when the font
// is not installed.
bool letter(const char* family, const char* style, const std::u32string& text, int pixelSize,
            float tracking, float haloSigma, Lettering& out);

// Coverage of the lettering at picture pixel (x, y) when its centre sits at
// (cx, cy), scaled by `scale` and slanted by `slant` (x shift per pixel up).
float letter_at(const Lettering& l, const Image& channel, float x, float y, float cx, float cy,
                float scale = 1, float slant = 0);

} // namespace paint
