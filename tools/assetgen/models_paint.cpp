/*
 * Paints skins as float RGBA pictures and shapes the height fields that shade them. A shape hands
 * each() a bounding box and a function; each() clips the box and passes pixel centres, the
 * function turns the distance to the shape's edge into coverage, and over() blends by it or add()
 * adds light. The noise functions rest on one integer hash and wrap their grid, so tiles join at
 * their edges. Surfaces need an order: fill a Field with the raise functions or blocks(), lay the
 * base colour, then call relief(), which multiplies what is already there.
 */
#include "models_paint.h"

#include "paint_math.h"

#include <algorithm>
#include <cmath>

namespace brush {

using paint::clamp01;

namespace {

// Eases 0..1 with zero slope at both ends, so value_noise shows no creases where two grid cells
// meet; t = 0.25 gives 0.156.
float smooth(float t) {
    return t * t * (3 - 2 * t);
}

uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
float hash01(uint32_t x, uint32_t y, uint32_t seed) {
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1; dividing
    // all 32 bits could round up to 1.
    return float(hash(x, y, seed) >> 8) / 16777216.0f;
}

int wrap(int i, int n) {
    // The second step brings negative indices into range as well: wrap(-1, 8) is (-1 + 8) % 8 = 7.
    return ((i % n) + n) % n;
}

// Paints colour c over the pixel with coverage cover (0..1).
void over(Colour& dst, const Colour& c, float cover) {
    // The colour's own alpha scales the coverage: alpha 0.85 at coverage 0.5 moves dst 0.425 of
    // the way to c.
    const float a = clamp01(c.a * cover);
    dst.r += (c.r - dst.r) * a;
    dst.g += (c.g - dst.g) * a;
    dst.b += (c.b - dst.b) * a;
    dst.a = dst.a + a * (1 - dst.a);
}

// Runs paint(x, y, px) over the pixels of a bounding box (clipped, no wrap).
template <typename F> void each(Image& img, float x0, float y0, float x1, float y1, F paintPixel) {
    // Without the clipping, Image::at would wrap and a shape over the right edge would reappear on
    // the left. A box wholly outside leaves the loops empty. The bounds include pixels just
    // outside the shape, so the callback must give those no coverage.
    const int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
    const int ix1 = std::min(img.w - 1, int(std::ceil(x1))),
              iy1 = std::min(img.h - 1, int(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) paintPixel(float(x) + 0.5f, float(y) + 0.5f, img.at(x, y));
}

float segment_distance(float px, float py, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float len2 = dx * dx + dy * dy;
    // Holding t between the ends gives lines round caps. A zero-length segment takes t = 0 and
    // becomes a round dot, which neon_text uses.
    const float t = len2 > 0 ? clamp01(((px - x0) * dx + (py - y0) * dy) / len2) : 0;
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

// 5 x 7 block glyphs, one row per entry, most significant of 5 bits on the left.
struct Glyph {
    char c;
    uint8_t rows[7];
};
// 'T' starts with 31 (11111, a full bar) and goes on with 4 (00100, the middle column). The space
// must stay last, since glyph() falls back to the last entry for characters it does not find,
// lower-case letters among them.
constexpr Glyph kGlyphs[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}},
    {'C', {14, 17, 16, 16, 16, 17, 14}}, {'D', {30, 17, 17, 17, 17, 17, 30}},
    {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}},
    {'I', {14, 4, 4, 4, 4, 4, 14}},      {'J', {7, 2, 2, 2, 2, 18, 12}},
    {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}},
    {'O', {14, 17, 17, 17, 17, 17, 14}}, {'P', {30, 17, 17, 30, 16, 16, 16}},
    {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},
    {'U', {17, 17, 17, 17, 17, 17, 14}}, {'V', {17, 17, 17, 17, 17, 10, 4}},
    {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},
    {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},
    {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},
    {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},
    {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {'-', {0, 0, 0, 31, 0, 0, 0}},       {'.', {0, 0, 0, 0, 0, 12, 12}},
    {'_', {0, 0, 0, 0, 0, 0, 31}},       {' ', {0, 0, 0, 0, 0, 0, 0}},
};

const Glyph& glyph(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return g;
    return kGlyphs[sizeof(kGlyphs) / sizeof(kGlyphs[0]) - 1];
}

bool lit(const Glyph& g, int col, int row) {
    // Cells outside the grid count as unlit, so neon_text can ask for neighbours past the glyph's
    // edge.
    return col >= 0 && col < 5 && row >= 0 && row < 7 && (g.rows[row] >> (4 - col)) & 1;
}

// Calls cell(x, y, glyph, col, row) for every lit cell of the text, with (x, y)
// the cell centre and `cell` pixels per cell.
template <typename F>
void each_cell(const std::string& s, float cx, float cy, float size, F visit) {
    // A letter takes five cells plus an empty one; the gap after the last letter is taken off so
    // that the text centres. Size 70 gives cells of 10 and an advance of 60, so six letters are 6
    // * 60 - 10 = 350 pixels wide.
    const float cell = size / 7.0f, advance = cell * 6;
    const float width = advance * float(s.size()) - cell;
    for (size_t i = 0; i < s.size(); ++i) {
        const Glyph& g = glyph(s[i]);
        const float left = cx - width / 2 + advance * float(i);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (lit(g, col, row))
                    visit(left + cell * (float(col) + 0.5f),
                          cy - size / 2 + cell * (float(row) + 0.5f), g, col, row, cell);
    }
}

} // namespace

Colour rgb(uint32_t hex, float alpha) {
    return {float((hex >> 16) & 255) / 255.0f, float((hex >> 8) & 255) / 255.0f,
            float(hex & 255) / 255.0f, alpha};
}
Colour mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
Colour scaled(Colour c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a};
}
void add(Colour& dst, const Colour& c, float amount) {
    // Nothing is clamped here, so overlapping lights can push a channel above 1; bytes_of cuts it
    // back when encoding.
    dst.r += c.r * amount;
    dst.g += c.g * amount;
    dst.b += c.b * amount;
}

float white_noise(int x, int y, uint32_t seed) {
    return hash01(uint32_t(x), uint32_t(y), seed);
}

float value_noise(float u, float v, int frequency, uint32_t seed) {
    const float x = u * float(frequency), y = v * float(frequency);
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = smooth(x - float(x0)), fy = smooth(y - float(y0));
    auto corner = [&](int cx, int cy) {
        // Wrapping the corner makes grid column `frequency` read the same value as column 0, so u
        // = 1 meets u = 0. The frequency must be at least 1.
        return hash01(uint32_t(wrap(cx, frequency)), uint32_t(wrap(cy, frequency)), seed);
    };
    const float top = corner(x0, y0) + (corner(x0 + 1, y0) - corner(x0, y0)) * fx;
    const float bottom = corner(x0, y0 + 1) + (corner(x0 + 1, y0 + 1) - corner(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
}

float fbm(float u, float v, int frequency, int octaves, uint32_t seed) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        // Doubling keeps the frequency whole and so tileable; the changed seed keeps the octaves
        // from repeating one another.
        sum += value_noise(u, v, frequency << o, seed + uint32_t(o) * 7919u) * amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
    }
    // Dividing by the summed weights (1.875 for four octaves) brings the result back to 0..1. With
    // no octaves this would be 0 / 0.
    return sum / weight;
}

float cells(float u, float v, int frequency, uint32_t seed) {
    const float x = u * float(frequency), y = v * float(frequency);
    const int cx = int(std::floor(x)), cy = int(std::floor(y));
    float best = 9;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            // The hash takes the wrapped cell but the position the unwrapped one: across the
            // image's edge the point matches the one on the far side, while its distance is
            // measured as if the tile went on.
            const uint32_t hx = uint32_t(wrap(cx + dx, frequency)),
                           hy = uint32_t(wrap(cy + dy, frequency));
            const float px = float(cx + dx) + hash01(hx, hy, seed),
                        py = float(cy + dy) + hash01(hx, hy, seed + 1);
            best = std::min(best, std::hypot(x - px, y - py));
        }
    return best;
}

void fill(Image& img, Colour c) {
    std::fill(img.px.begin(), img.px.end(), c);
}

void rect(Image& img, float x0, float y0, float x1, float y1, Colour c) {
    each(img, x0, y0, x1, y1, [&](float x, float y, Colour& p) {
        // Coverage falls from 1 to 0 across one pixel at the edge. With x0 = 8 the pixel centred
        // at 8.5 gets 0.5 + 0.5 = 1 and the one at 7.5 gets 0, so whole coordinates give crisp
        // edges.
        const float cx = clamp01(std::min(x - x0, x1 - x) + 0.5f),
                    cy = clamp01(std::min(y - y0, y1 - y) + 0.5f);
        over(p, c, cx * cy);
    });
}

void rounded_rect(Image& img, float x0, float y0, float x1, float y1, float radius, Colour c) {
    const float hx = (x1 - x0) / 2, hy = (y1 - y0) / 2, mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    radius = std::min({radius, hx, hy});
    each(img, x0, y0, x1, y1, [&](float x, float y, Colour& p) {
        // Signed distance to the outline, negative inside. Where qx and qy are both positive the
        // pixel is in a corner and is measured from the arc's centre; elsewhere the nearer
        // straight side decides.
        const float qx = std::fabs(x - mx) - hx + radius, qy = std::fabs(y - my) - hy + radius;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                              std::min(std::max(qx, qy), 0.0f) - radius;
        over(p, c, clamp01(0.5f - outside));
    });
}

void disc(Image& img, float cx, float cy, float r, Colour c, float feather) {
    each(img, cx - r - feather, cy - r - feather, cx + r + feather, cy + r + feather,
         [&](float x, float y, Colour& p) {
             // Coverage is 0.5 at distance r and runs out over `feather` pixels, which must be
             // above 0.
             over(p, c, clamp01((r - std::hypot(x - cx, y - cy)) / feather + 0.5f));
         });
}

void ring(Image& img, float cx, float cy, float r, float width, Colour c) {
    each(img, cx - r - width, cy - r - width, cx + r + width, cy + r + width,
         [&](float x, float y, Colour& p) {
             over(p, c, clamp01(width / 2 - std::fabs(std::hypot(x - cx, y - cy) - r) + 0.5f));
         });
}

void line(Image& img, float x0, float y0, float x1, float y1, float width, Colour c) {
    const float pad = width + 1;
    each(img, std::min(x0, x1) - pad, std::min(y0, y1) - pad, std::max(x0, x1) + pad,
         std::max(y0, y1) + pad, [&](float x, float y, Colour& p) {
             over(p, c, clamp01(width / 2 - segment_distance(x, y, x0, y0, x1, y1) + 0.5f));
         });
}

void glow(Image& img, float cx, float cy, float r, Colour c, float strength) {
    each(img, cx - r, cy - r, cx + r, cy + r, [&](float x, float y, Colour& p) {
        const float d = std::hypot(x - cx, y - cy) / r;
        // At half the radius a quarter of the strength is left. The test on d stops the square
        // from rising again outside the circle.
        if (d < 1) add(p, c, strength * (1 - d) * (1 - d));
    });
}

void neon(Image& img, float x0, float y0, float x1, float y1, float width, Colour c) {
    const float halo = width * 4;
    each(img, std::min(x0, x1) - halo, std::min(y0, y1) - halo, std::max(x0, x1) + halo,
         std::max(y0, y1) + halo, [&](float x, float y, Colour& p) {
             const float d = segment_distance(x, y, x0, y0, x1, y1);
             // The halo goes on before the core, which then covers it. Halos of separate calls add
             // up, so tubes that join or overlap glow brighter there.
             if (d < halo) add(p, c, 0.45f * (1 - d / halo) * (1 - d / halo));
             const float core = clamp01(width / 2 - d + 0.5f);
             over(p, mix(c, rgb(0xFFFFFF), 0.6f), core);
         });
}

void text(Image& img, const std::string& s, float cx, float cy, float size, Colour c) {
    each_cell(s, cx, cy, size, [&](float x, float y, const Glyph&, int, int, float cell) {
        rounded_rect(img, x - cell * 0.5f, y - cell * 0.5f, x + cell * 0.5f, y + cell * 0.5f,
                     cell * 0.2f, c);
    });
}

void neon_text(Image& img, const std::string& s, float cx, float cy, float size, Colour c) {
    // Tubes join each lit cell to its lit neighbours to the right and below.
    each_cell(s, cx, cy, size, [&](float x, float y, const Glyph& g, int col, int row, float cell) {
        const float width = cell * 0.45f;
        bool joined = false;
        if (lit(g, col + 1, row)) joined = true, neon(img, x, y, x + cell, y, width, c);
        if (lit(g, col, row + 1)) joined = true, neon(img, x, y, x, y + cell, width, c);
        // Diagonals are joined only where no straight neighbour links the cells already, as low in
        // the 'V', where column 0 of row 4 meets column 1 of row 5.
        if (lit(g, col + 1, row + 1) && !lit(g, col + 1, row) && !lit(g, col, row + 1))
            joined = true, neon(img, x, y, x + cell, y + cell, width, c);
        if (lit(g, col - 1, row + 1) && !lit(g, col - 1, row) && !lit(g, col, row + 1))
            joined = true, neon(img, x, y, x - cell, y + cell, width, c);
        // Reached by cells with nothing to join to the right or below, which includes the far ends
        // of strokes drawn from other cells.
        if (!joined) neon(img, x, y, x, y, width, c);
    });
}

void multiply_noise(Image& img, int frequency, float amount, uint32_t seed) {
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const float n = fbm((float(x) + 0.5f) / float(img.w), (float(y) + 0.5f) / float(img.h),
                                frequency, 4, seed);
            // Noise below about 0.71 darkens and noise above it brightens: amount 0.3 at n = 0.5
            // gives 0.7 + 0.3 * 2 * 0.25 = 0.85.
            const float k = 1 - amount + amount * 2 * n * n;
            Colour& p = img.at(x, y);
            p = scaled(p, std::max(0.0f, k));
        }
}

void speckle(Image& img, float amount, uint32_t seed) {
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const float n = (hash01(uint32_t(x), uint32_t(y), seed) - 0.5f) * 2 * amount;
            Colour& p = img.at(x, y);
            p = scaled(p, 1 + n);
        }
}

void relief(Image& img, const Field& height, float strength) {
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            // The field may differ in size from the image and is stretched over it. Neighbours
            // past the border wrap in Field::at, so a tile's shading has no seam.
            const int hx = x * height.w / img.w, hy = y * height.h / img.h;
            // Light from the top left: slopes facing it brighten.
            const float dx = height.at(hx + 1, hy) - height.at(hx - 1, hy);
            const float dy = height.at(hx, hy + 1) - height.at(hx, hy - 1);
            // Flat ground gives exactly 1 and keeps its colour; the limits stop steep bevels from
            // going black or burning out.
            const float shade = std::clamp(1 - (dx + dy) * strength, 0.35f, 1.6f);
            Colour& p = img.at(x, y);
            p = scaled(p, shade);
        }
}

void raise_rect(Field& f, float x0, float y0, float x1, float y1, float bevel, float height) {
    const int ix0 = int(std::floor(x0)), iy0 = int(std::floor(y0));
    const int ix1 = int(std::ceil(x1)), iy1 = int(std::ceil(y1));
    // Unlike the image shapes, these loops are not clipped: a block over the border comes back on
    // the other side.
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            const float edge = std::min({px - x0, x1 - px, py - y0, y1 - py});
            if (edge <= 0) continue;
            const float t = bevel > 0 ? clamp01(edge / bevel) : 1;
            // Taking the larger height keeps overlapping shapes from adding up and makes their
            // order irrelevant. With bevel 8 and height 1, a point 2 pixels inside the edge gets
            // 0.25.
            f.at(x, y) = std::max(f.at(x, y), height * t);
        }
}

void raise_dome(Field& f, float cx, float cy, float r, float height) {
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
        for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
            const float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) / r;
            // A hemisphere's profile: at d = 0.6 the height is 0.8 of the full.
            if (d < 1) f.at(x, y) = std::max(f.at(x, y), height * std::sqrt(1 - d * d));
        }
}

void blocks(Field& f, int x0, int y0, int x1, int y1, int rows, int columns, float offset,
            float gap, float bevel, uint32_t seed) {
    const float bw = float(x1 - x0) / float(columns), bh = float(y1 - y0) / float(rows);
    Rng rng(seed);
    for (int r = 0; r < rows; ++r) {
        const float shift = (r % 2) ? offset * bw : 0;
        // Starts one column early to fill the hole a shifted row leaves at its left. With blocks
        // 64 wide and offset 0.5, column -1 runs from x0 - 32 to x0 + 32 and is cut at x0; in an
        // unshifted row it ends by x0 and the hi > lo test drops it.
        for (int c = -1; c < columns; ++c) {
            const float left = float(x0) + shift + float(c) * bw;
            const float lo = std::max(left + gap / 2, float(x0)),
                        hi = std::min(left + bw - gap / 2, float(x1));
            const float top = float(y0) + float(r) * bh + gap / 2,
                        bottom = float(y0) + float(r + 1) * bh - gap / 2;
            // Heights vary from 0.8 to 1.2, so bevels differ in steepness from block to block. A
            // dropped block takes no number from rng.
            if (hi > lo) raise_rect(f, lo, top, hi, bottom, bevel, 0.8f + 0.4f * rng.unit());
        }
    }
}

} // namespace brush
