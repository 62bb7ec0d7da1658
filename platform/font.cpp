// Bitmap fonts: a glyph image and its ".ofi" layout (docs/formats/ofi.md). The
// image's distance from its background colour becomes the glyphs' alpha, so text
// is white coverage that Text_Draw tints.
#include "gfx_internal.h"
#include "internal.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

struct TFont {
    // A character without a record is all zeros: nothing drawn, no advance.
    struct Glyph {
        float u0, v0, u1, v1; // texture rectangle: (u0, v0) its top-left, (u1, v1) its bottom-right
        int32_t dx, dy, w, h; // drawn rectangle relative to the pen, in pixels at scale 1
        int32_t advance;
    };
    bool used;
    TTexture* texture; // NULL: the empty font
    int32_t lineHeight;
    Glyph glyphs[256];
};

namespace {

constexpr int32_t kFontCapacity = 32;
constexpr int32_t kDefaultLineHeight = 16;

TFont g_fonts[kFontCapacity] = {};
// Handed out when the table is full: draws nothing, measures 0.
TFont g_emptyFont = {};

struct GlyphRecord {
    int32_t code, x, y, w, h, dx, dy, advance;
};

struct Layout {
    bool valid = false;
    std::string why;                // when not valid
    int32_t imageW = 0, imageH = 0; // 0: the loaded image's size
    int32_t lineHeight = kDefaultLineHeight;
    std::vector<GlyphRecord> glyphs;
    int32_t damagedLines = 0;
    int32_t firstDamagedLine = 0;
};

// Splits a line of blank-separated whole numbers; false at anything else.
bool read_numbers(const char* text, std::vector<long>& out) {
    out.clear();
    while (*text) {
        while (*text == ' ' || *text == '\t') ++text;
        if (!*text) break;
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(text, &end, 10);
        if (end == text || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return false;
        if (*end && *end != ' ' && *end != '\t') return false;
        out.push_back(value);
        text = end;
    }
    return true;
}

bool starts_with_word(const std::string& line, const char* word, const char** rest) {
    const size_t n = std::strlen(word);
    if (line.compare(0, n, word) != 0) return false;
    if (line.size() > n && line[n] != ' ' && line[n] != '\t') return false;
    *rest = line.c_str() + n;
    return true;
}

// Reads one record line into the layout; false when it is not a record.
bool read_record(const std::string& line, Layout& layout) {
    std::vector<long> n;
    const char* rest = nullptr;
    if (starts_with_word(line, "image", &rest)) {
        if (!read_numbers(rest, n) || n.size() != 2 || n[0] <= 0 || n[1] <= 0) return false;
        layout.imageW = static_cast<int32_t>(n[0]);
        layout.imageH = static_cast<int32_t>(n[1]);
        return true;
    }
    if (starts_with_word(line, "line", &rest)) {
        if (!read_numbers(rest, n) || n.size() != 1 || n[0] <= 0) return false;
        layout.lineHeight = static_cast<int32_t>(n[0]);
        return true;
    }
    if (!read_numbers(line.c_str(), n) || n.size() != 8) return false;
    const GlyphRecord g = {int32_t(n[0]), int32_t(n[1]), int32_t(n[2]), int32_t(n[3]),
                           int32_t(n[4]), int32_t(n[5]), int32_t(n[6]), int32_t(n[7])};
    if (g.code < 0 || g.code > 255 || g.w < 0 || g.h < 0) return false;
    layout.glyphs.push_back(g);
    return true;
}

Layout parse_layout(const std::string& text) {
    Layout layout;
    bool headerSeen = false;
    int32_t lineNumber = 0;
    size_t start = 0;
    for (std::string line; nv::next_line(text, start, line);) {
        ++lineNumber;
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
        line.erase(0, line.find_first_not_of(" \t"));
        if (line.empty() || line[0] == '#') continue;
        if (!headerSeen) {
            std::vector<long> version;
            const char* rest = nullptr;
            if (!starts_with_word(line, "ofi", &rest) || !read_numbers(rest, version) ||
                version.size() != 1) {
                layout.why = "not a font layout (it must begin with \"ofi 1\")";
                return layout;
            }
            if (version[0] != 1) {
                layout.why = "layout version " + std::to_string(version[0]) + " is not known";
                return layout;
            }
            headerSeen = true;
            continue;
        }
        if (!read_record(line, layout) && layout.damagedLines++ == 0)
            layout.firstDamagedLine = lineNumber;
    }
    if (!headerSeen) {
        layout.why = "not a font layout (it must begin with \"ofi 1\")";
        return layout;
    }
    layout.valid = true;
    return layout;
}

// White pixels whose alpha is how far each one is from the background colour.
void make_coverage(nv::gfx::Image& image, uint32_t background, int32_t contrast) {
    const int32_t br = background & 0xFF, bg = (background >> 8) & 0xFF,
                  bb = (background >> 16) & 0xFF;
    for (size_t i = 0; i < image.bytes(); i += 4) {
        uint8_t* p = &image.rgba[i];
        const int32_t distance =
            std::max({std::abs(p[0] - br), std::abs(p[1] - bg), std::abs(p[2] - bb)});
        const int32_t coverage = std::min(255, distance * 255 / contrast);
        p[3] = static_cast<uint8_t>(coverage * p[3] / 255);
        p[0] = p[1] = p[2] = 255;
    }
}

void place_glyphs(TFont& font, const Layout& layout, const nv::gfx::Image& image) {
    const TTexture& tex = *font.texture;
    const float declaredW = layout.imageW > 0 ? layout.imageW : image.width;
    const float declaredH = layout.imageH > 0 ? layout.imageH : image.height;
    for (const GlyphRecord& r : layout.glyphs) {
        // Clip to the image; what is cut off the left or top moves the visible
        // part's offset, so the glyph stays where the layout put it.
        const int32_t left = std::max(r.x, 0), top = std::max(r.y, 0);
        const int32_t right = std::min<int64_t>(int64_t(r.x) + r.w, int64_t(declaredW));
        const int32_t bottom = std::min<int64_t>(int64_t(r.y) + r.h, int64_t(declaredH));
        TFont::Glyph& g = font.glyphs[r.code];
        g = TFont::Glyph{};
        g.advance = r.advance;
        if (right <= left || bottom <= top) continue; // nothing to draw: a blank
        // Saturated: a layout's offsets and positions may be anywhere in the range.
        auto moved = [](int32_t offset, int64_t cut) {
            return static_cast<int32_t>(std::clamp<int64_t>(offset + cut, INT32_MIN, INT32_MAX));
        };
        g.dx = moved(r.dx, int64_t(left) - r.x);
        g.dy = moved(r.dy, int64_t(top) - r.y);
        g.w = right - left;
        g.h = bottom - top;
        g.u0 = left / declaredW * tex.U;
        g.u1 = right / declaredW * tex.U;
        // Layout rows count from the image's top, which is at t = V.
        g.v0 = (1 - top / declaredH) * tex.V;
        g.v1 = (1 - bottom / declaredH) * tex.V;
    }
}

TFont* new_font() {
    for (TFont& font : g_fonts)
        if (!font.used) {
            font = TFont{};
            font.used = true;
            font.lineHeight = kDefaultLineHeight;
            return &font;
        }
    nv::log_error("Text_LoadFontFromFile: all %d font records are in use", kFontCapacity);
    return nullptr;
}

bool is_empty(const TFont* font) {
    return !font || !font->texture;
}

} // namespace

namespace nv {
void fonts_reset() {
    for (TFont& font : g_fonts) font = TFont{};
}
} // namespace nv

extern "C" {

NAVRO_API TFont* Text_LoadFontFromFile(const char* image, const char* layout, uint32_t background,
                                       int32_t contrast) {
    if (!image) image = "";
    if (!layout) layout = "";
    TFont* font = new_font();
    if (!font) return &g_emptyFont;

    std::string text;
    if (!nv::read_file(layout, text)) {
        nv::log_error("Text_LoadFontFromFile: %s: cannot open the file", layout);
        return font;
    }
    const Layout parsed = parse_layout(text);
    if (!parsed.valid) {
        nv::log_error("Text_LoadFontFromFile: %s: %s", layout, parsed.why.c_str());
        return font;
    }
    nv::gfx::Image pixels;
    std::string why;
    if (!nv::gfx::decode_image(image, pixels, why)) {
        nv::log_error("Text_LoadFontFromFile: %s: %s", image, why.c_str());
        return font;
    }
    make_coverage(pixels, background, std::clamp(contrast, 1, 255));
    font->texture = nv::gfx::create_texture(pixels, TEX_LINEAR | TEX_CLAMP);
    font->lineHeight = parsed.lineHeight;
    place_glyphs(*font, parsed, pixels);
    if (parsed.damagedLines > 0)
        nv::log_error("Text_LoadFontFromFile: %s: skipped %d damaged line(s), the first is line %d",
                      layout, parsed.damagedLines, parsed.firstDamagedLine);
    return font;
}

NAVRO_API void Text_Draw(TFont* font, int32_t x, int32_t y, const char* text, float scale,
                         int32_t step, int32_t alpha, uint32_t color) {
    if (is_empty(font) || !text || !*text) return;
    const nv::gfx::View2D view = nv::gfx::current_view();
    nv::gfx::SavedState saved;
    nv::gfx::begin_2d(saved, true, true);
    glBindTexture(GL_TEXTURE_2D, font->texture->ID);
    nv::gfx::set_colour(color, alpha);
    glBegin(GL_QUADS);
    float pen = 0.0f;
    for (const auto* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
        const TFont::Glyph& g = font->glyphs[*c];
        if (g.w > 0) {
            const float left = view.x(x + pen + g.dx * scale);
            const float top = view.y(y + g.dy * scale);
            const float right = left + g.w * scale * view.scaleX;
            const float bottom = top + g.h * scale * view.scaleY;
            glTexCoord2f(g.u0, g.v0);
            glVertex2f(left, top);
            glTexCoord2f(g.u1, g.v0);
            glVertex2f(right, top);
            glTexCoord2f(g.u1, g.v1);
            glVertex2f(right, bottom);
            glTexCoord2f(g.u0, g.v1);
            glVertex2f(left, bottom);
        }
        // In float: a layout's advance may be anything up to the int32 limit.
        pen += (float(g.advance) + float(step)) * scale;
    }
    glEnd();
    nv::gfx::end_2d(saved);
}

NAVRO_API int32_t Text_GetWidth(TFont* font, const char* text, float scale, int32_t step) {
    if (is_empty(font) || !text || !*text) return 0;
    int64_t units = 0;
    int64_t count = 0;
    for (const auto* c = reinterpret_cast<const unsigned char*>(text); *c; ++c, ++count)
        units += font->glyphs[*c].advance;
    units += step * (count - 1);
    return static_cast<int32_t>(std::lround(units * static_cast<double>(scale)));
}

NAVRO_API int32_t Text_GetHeight(TFont* font, float scale) {
    if (is_empty(font)) return 0;
    return static_cast<int32_t>(std::lround(font->lineHeight * static_cast<double>(scale)));
}

} // extern "C"
