/*
 * Finds an installed font through fontconfig, renders its characters with FreeType and assembles
 * them into a line of text. Font::open yields a usable face or nullptr, and a pixel size must be
 * set before glyphs or metrics are asked for. text_mask sets that size itself, so it changes the
 * state of the font it is given.
 */
#include "paint_text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstring>
#include <mutex>
#include <strings.h>

namespace paint {

struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes first because closing the library also destroys its faces.
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

// fontconfig's configuration is process-wide; one lookup at a time.
std::mutex fontconfigMutex;

// Returns an empty string on failure. FcFontMatch offers the closest font it has even when the
// family is absent, so the matched family name is compared with the requested one.
std::string find_font_file(const char* family, const char* style) {
    std::lock_guard<std::mutex> lock(fontconfigMutex);
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string file;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style));
    // Both substitutions have to run before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* matchedFamily = nullptr;
        FcChar8* path = nullptr;
        // The strings belong to the match, so the path is copied into file before the match is
        // destroyed.
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            strcasecmp(reinterpret_cast<const char*>(matchedFamily), family) == 0)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

} // namespace

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::open(const char* family, const char* style) {
    const std::string file = find_font_file(family, style);
    if (file.empty()) return nullptr;
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) return nullptr;
    // On an early return the Impl destructor releases whatever was already opened.
    if (FT_New_Face(impl->library, file.c_str(), 0, &impl->face) != 0) return nullptr;
    return std::unique_ptr<Font>(new Font(std::move(impl)));
}

void Font::set_pixel_size(int pixels) {
    FT_Set_Pixel_Sizes(impl_->face, 0, FT_UInt(pixels));
}

bool Font::glyph(char32_t code, bool hinted, Glyph& out) {
    const FT_UInt index = FT_Get_Char_Index(impl_->face, FT_ULong(code));
    // Index 0 is FreeType's missing-glyph box, reported here as a failure instead of being drawn.
    if (index == 0) return false;
    const FT_Int32 flags = FT_LOAD_RENDER | (hinted ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING);
    if (FT_Load_Glyph(impl_->face, index, flags) != 0) return false;
    const FT_GlyphSlot slot = impl_->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.width = int(bitmap.width);
    out.height = int(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    // FreeType counts in 1/64 pixel: an advance of 650 is 10.16 pixels and becomes 10.
    out.advance = int(std::lround(slot->advance.x / 64.0));
    // Rows are copied one by one because the bitmap's pitch can exceed its width, while coverage
    // is tightly packed.
    out.coverage.assign(size_t(out.width) * out.height, 0);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.coverage[size_t(y) * out.width], bitmap.buffer + y * bitmap.pitch,
                    size_t(out.width));
    return true;
}

float Font::kerning(char32_t left, char32_t right) {
    FT_Vector delta{0, 0};
    FT_Get_Kerning(impl_->face, FT_Get_Char_Index(impl_->face, FT_ULong(left)),
                   FT_Get_Char_Index(impl_->face, FT_ULong(right)), FT_KERNING_DEFAULT, &delta);
    return float(delta.x) / 64.0f;
}

int Font::ascender() const {
    return int(std::lround(impl_->face->size->metrics.ascender / 64.0));
}

int Font::descender() const {
    // FreeType gives the descender as a negative number: -512 becomes 8.
    return int(std::lround(-impl_->face->size->metrics.descender / 64.0));
}

// Works in two passes, since the image width is known only once every glyph has been placed. With
// padding 4, ascent 30 and descent 8, the image is 46 high and its baseline is row 34.
TextMask text_mask(Font& font, const std::u32string& text, int pixelSize, float tracking,
                   int padding) {
    font.set_pixel_size(pixelSize);
    struct Placed {
        Glyph glyph;
        int x;
    };
    std::vector<Placed> placed;
    float pen = 0;
    int right = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0) pen += font.kerning(text[i - 1], text[i]) + tracking;
        Placed p;
        // A character without a glyph adds no advance, but the kerning and tracking before it stay
        // in the pen.
        if (!font.glyph(text[i], false, p.glyph)) continue;
        p.x = int(std::lround(pen));
        right = std::max(right, p.x + p.glyph.left + p.glyph.width);
        pen += float(p.glyph.advance);
        placed.push_back(std::move(p));
    }
    TextMask mask;
    const int ascent = font.ascender(), descent = font.descender();
    mask.baseline = padding + ascent;
    mask.image = Image(right + 2 * padding, ascent + descent + 2 * padding);
    for (const Placed& p : placed) {
        for (int y = 0; y < p.glyph.height; ++y) {
            for (int x = 0; x < p.glyph.width; ++x) {
                const int tx = padding + p.x + p.glyph.left + x;
                const int ty = mask.baseline - p.glyph.top + y;
                if (tx < 0 || ty < 0 || tx >= mask.image.width || ty >= mask.image.height) continue;
                const float c = p.glyph.coverage[size_t(y) * p.glyph.width + x] / 255.0f;
                Color& dst = mask.image.at(tx, ty);
                // Overlapping glyphs add up and stop at 1, so 0.7 and 0.5 give 1.
                const float a = std::min(1.0f, dst.a + c);
                dst = {a, a, a, a};
            }
        }
    }
    return mask;
}

} // namespace paint
