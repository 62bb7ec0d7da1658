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
    TextMask rendered = textMask(*font, text, pixelSize, tracking, padding);
    out.mask = std::move(rendered.image);
    out.halo = haloSigma > 0 ? blur(out.mask, haloSigma) : out.mask;
    out.width = float(out.mask.width);
    out.height = float(out.mask.height);
    return true;
}

float letterAt(const Lettering& l, const Image& channel, float x, float y, float cx, float cy,
               float scale, float slant) {
    const float my = (y - cy) / scale + l.height * 0.5f;
    const float mx = (x - cx) / scale + l.width * 0.5f + slant * (my - l.height * 0.5f);
    if (mx < 0 || my < 0 || mx > l.width || my > l.height) return 0;
    return channel.sample(mx, my).a;
}

} // namespace paint
