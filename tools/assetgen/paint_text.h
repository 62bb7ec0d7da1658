// Lettering with FreeType from the fonts Debian installs (found through
// fontconfig). Used for the banners, the logos and the bitmap font.
#pragma once

#include "paint_image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace paint {

struct Glyph {
    int width = 0, height = 0; // bitmap size in pixels
    int left = 0, top = 0;     // bitmap offset from the pen: right, and up from the baseline
    int advance = 0;           // pen movement in whole pixels
    std::vector<uint8_t> coverage;
};

class Font {
  public:
    // The installed font of this family and style ("DejaVu Sans", "Bold"), or
    // nullptr when fontconfig finds no such family (no look-alike is taken, so
    // the pictures never change with whatever else happens to be installed).
    static std::unique_ptr<Font> open(const char* family, const char* style);
    ~Font();

    void set_pixel_size(int pixels);
    // Renders one character; false when the font has no glyph for it.
    // `hinted` snaps outlines to the pixel grid (small text).
    bool glyph(char32_t code, bool hinted, Glyph& out);
    float kerning(char32_t left, char32_t right); // pixels
    int ascender() const;                         // pixels above the baseline
    int descender() const;                        // pixels below it (positive)

  private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// A line of text as coverage (white, premultiplied) with `padding` free pixels
// on every side; `tracking` adds pixels between letters.
struct TextMask {
    Image image;
    int baseline = 0; // row of the baseline inside the image
};
TextMask text_mask(Font& font, const std::u32string& text, int pixelSize, float tracking,
                   int padding);

} // namespace paint
