/*
 * Renders a line of text into a coverage mask with a blurred companion, then looks either one up
 * from picture coordinates, so a shader can place, scale and slant it.
 */
#include "paint_lettering.h"

#include <cstdio>

namespace paint {

bool letter(const char* family, const char* style, const std::u32string& text, int pixelSize,
            float tracking, float haloSigma, Lettering& out) {
    const std::unique_ptr<Font> font = Font::open(family, style);
    if (!font) {
        std::fprintf(stderr, "assetgen: the font %s %s is not installed (fonts-dejavu-core)\n",
                     family, style);
        return false;
    }
    // Room round the letters for the glow to fade out in.
    const int padding = int(std::ceil(haloSigma * 3)) + 2;
    TextMask rendered = text_mask(*font, text, pixelSize, tracking, padding);
    out.mask = std::move(rendered.image);
    // blur needs a positive sigma, so zero simply copies the mask.
    out.halo = haloSigma > 0 ? blur(out.mask, haloSigma) : out.mask;
    return true;
}

float letter_at(const Lettering& l, const Image& channel, float x, float y, float cx, float cy,
                float scale, float slant) {
    const float width = float(l.mask.width), height = float(l.mask.height);
    const float my = (y - cy) / scale + height * 0.5f;
    // The mapping runs backwards, from picture to mask: with slant 0.2, a point 10 mask pixels
    // above centre reads 2 further left, so the letters lean right.
    const float mx = (x - cx) / scale + width * 0.5f + slant * (my - height * 0.5f);
    if (mx < 0 || my < 0 || mx > width || my > height) return 0;
    return channel.sample(mx, my).a;
}

} // namespace paint
