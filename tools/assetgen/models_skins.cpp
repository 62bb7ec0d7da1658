/*
 * Paints stone, metal, stripes, carved stars and grime into an image one pixel at a time. The
 * block and plate painters first build a height field the size of the image, choose joint colours
 * where it is near zero, and hand it to relief once the colours are in. Those two overwrite the
 * pixels they cover, while stripes, stars and weathering blend into or darken what is already
 * there, so they belong after a base coat. Noise is sampled at pixel centres in 0..1 coordinates,
 * and offsets to the seed keep layers from sharing a pattern.
 */
#include "models_skins.h"

#include <algorithm>
#include <cmath>

namespace skins {

using namespace brush;

void stone_blocks(Image& img, int rows, int columns, Colour base, uint32_t seed) {
    Field height(img.w, img.h);
    // The last two sizes follow the image width, so the look keeps its proportions at other
    // resolutions: 256 pixels give 2 and 4.
    blocks(height, 0, 0, img.w, img.h, rows, columns, 0.5f, float(img.w) / 128, float(img.w) / 64,
           seed);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const float u = (float(x) + 0.5f) / float(img.w), v = (float(y) + 0.5f) / float(img.h);
            const float h = height.at(x, y);
            // Blocks vary in shade with a coarse noise, grain on top.
            const float tone = value_noise(u, v, columns * 2, seed + 11);
            Colour c = mix(base, scaled(base, 0.7f), tone);
            c = scaled(c, 0.85f + 0.3f * fbm(u, v, 8, 5, seed + 3));
            // Near-zero height marks a joint. Mortar replaces the tone and grain worked out above,
            // but chips can still darken it.
            if (h <= 0.01f) c = kMortar;
            // Chips: small pits where the stone broke away.
            if (cells(u, v, 24, seed + 5) < 0.08f) c = scaled(c, 0.6f);
            img.at(x, y) = c;
        }
    relief(img, height, 1.2f);
}

void metal_plates(Image& img, int x0, int y0, int x1, int y1, int rows, int columns, Colour base,
                  uint32_t seed) {
    Field height(img.w, img.h);
    const float gap = std::max(2.0f, float(img.w) / 170);
    blocks(height, x0, y0, x1, y1, rows, columns, 0, gap, gap * 1.5f, seed);
    const float pw = float(x1 - x0) / float(columns), ph = float(y1 - y0) / float(rows);
    // Rivets scale with the shorter plate side and sit three times their size in from the edges: a
    // 100 by 60 plate gets 2.1, inset 6.3.
    const float rivet = std::max(1.5f, std::min(pw, ph) * 0.035f);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const float left = float(x0) + pw * float(c), top = float(y0) + ph * float(r);
            const float inset = rivet * 3;
            for (float fx : {left + inset, left + pw - inset})
                for (float fy : {top + inset, top + ph - inset})
                    raise_dome(height, fx, fy, rivet, 1.6f);
        }
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float u = (float(x) + 0.5f) / float(img.w), v = (float(y) + 0.5f) / float(img.h);
            Colour c = scaled(base, 0.8f + 0.35f * fbm(u, v, 6, 5, seed));
            // Brushed streaks along the plates.
            c = scaled(c, 0.92f + 0.16f * value_noise(u * 0.05f, v, 128, seed + 9));
            if (height.at(x, y) <= 0.01f) c = scaled(base, 0.25f);
            img.at(x, y) = c;
        }
    relief(img, height, 0.9f);
}

void hazard(Image& img, float x0, float y0, float x1, float y1, float stripe, Colour a, Colour b) {
    for (int y = int(y0); y < int(y1); ++y)
        for (int x = int(x0); x < int(x1); ++x) {
            // x + y is constant along a diagonal. With stripe 8, a sum of 4 gives 0.5 and colour
            // a, 12 gives 1.5 and b, and 16 starts over.
            const float s = std::fmod(float(x + y) / stripe, 2.0f);
            img.at(x, y) = mix(img.at(x, y), s < 1 ? a : b, 0.9f);
        }
}

void star(Image& img, float cx, float cy, float r, Colour c) {
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
        for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
            const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            const float square = std::max(std::fabs(dx), std::fabs(dy));
            const float diamond = (std::fabs(dx) + std::fabs(dy)) / std::sqrt(2.0f);
            // Taking the smaller distance joins the two squares. Half a side is 0.72 r, so the
            // corners reach 0.72 * 1.414, just past r.
            const float d = std::min(square, diamond) - r * 0.72f;
            if (d < 0.5f) {
                Colour& p = img.at(x, y);
                // Soft edge one pixel wide: d of -0.5 or less covers fully, 0 covers half.
                p = mix(p, c, std::clamp(0.5f - d, 0.0f, 1.0f) * c.a);
            }
        }
}

void star_band(Image& img, float y0, float y1, Colour base, Colour inlay) {
    rect(img, 0, y0, float(img.w), y1, base);
    const float h = y1 - y0;
    rect(img, 0, y0, float(img.w), y0 + h * 0.12f, scaled(base, 1.35f));
    rect(img, 0, y1 - h * 0.12f, float(img.w), y1, scaled(base, 0.6f));
    // The count rounds down and the step then stretches to fill the width: 256 wide with h 40
    // gives 5 stars, 51.2 apart.
    const int count = std::max(1, int(float(img.w) / (h * 1.2f)));
    const float step = float(img.w) / float(count);
    for (int i = 0; i < count; ++i) {
        const float cx = step * (float(i) + 0.5f), cy = (y0 + y1) / 2;
        star(img, cx, cy, h * 0.36f, scaled(base, 0.55f));
        star(img, cx, cy, h * 0.27f, inlay);
        disc(img, cx, cy, h * 0.07f, scaled(base, 0.5f));
        // Skipped after the last star, where the disc would be centred on the image's right edge.
        if (i + 1 < count) disc(img, cx + step / 2, cy, h * 0.06f, inlay);
    }
}

void weather(Image& img, float amount, uint32_t seed) {
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const float u = (float(x) + 0.5f) / float(img.w), v = (float(y) + 0.5f) / float(img.h);
            // Streaks run down from the top; dirt gathers at the foot.
            const float streak = value_noise(u, v * 0.15f, 32, seed);
            const float dirt = fbm(u, v, 4, 4, seed + 1);
            // Squaring weakens faint noise, and v fades the dirt out towards the top. With amount
            // and both noises at 1, the foot comes to about -0.1, hence the floor below.
            const float k = 1 - amount * (0.5f * streak * streak + 0.6f * dirt * dirt * v);
            img.at(x, y) = scaled(img.at(x, y), std::max(0.2f, k));
        }
    speckle(img, 0.05f, seed + 2);
}

} // namespace skins
