// The game's bitmap font "crystal": DejaVu Sans rendered with FreeType into a
// greyscale GIF atlas and its ".ofi" layout (docs/formats/ofi.md). Codes are
// bytes: ASCII 32-126 and the Cyrillic letters at their Windows-1251 places.
#include "assetgen.h"
#include "paint_text.h"
#include "textures.h"

#include <gif_lib.h>

#include <cstdio>
#include <sstream>

namespace assetgen {

using namespace paint;

namespace {

constexpr int kPixelSize = 12;
constexpr int kLineHeight = 16;
constexpr int kBaseline = 12; // from the top of the line
constexpr int kAtlasWidth = 256;
constexpr int kGap = 2; // free pixels round every glyph: filtering never picks up a neighbour

struct Character {
    int code;       // byte
    char32_t glyph; // Unicode
};

std::vector<Character> characters() {
    std::vector<Character> list;
    for (int c = 32; c <= 126; ++c) list.push_back({c, char32_t(c)});
    list.push_back({168, U'\u0401'}); // Ё
    list.push_back({184, U'\u0451'}); // ё
    for (int c = 192; c <= 255; ++c) list.push_back({c, char32_t(0x0410 + (c - 192))});
    return list;
}

struct Record {
    int code, x, y, w, h, dx, dy, advance;
};

struct Atlas {
    int width = kAtlasWidth, height = 0;
    std::vector<uint8_t> pixels; // grey levels as the GIF holds them
    std::vector<Record> records;
};

// The engine reads a pixel as fully opaque from grey 128 up (contrast 128), so
// partial coverage is stored at half scale and full coverage as white: drawn
// text then gets exactly FreeType's anti-aliasing.
uint8_t grey_for(uint8_t coverage) {
    return coverage == 255 ? 255 : uint8_t((coverage * 128 + 127) / 255);
}

bool build_atlas(Atlas& atlas) {
    const std::unique_ptr<Font> font = Font::open("DejaVu Sans", "Book");
    if (!font) {
        std::fprintf(stderr,
                     "assetgen: the font DejaVu Sans is not installed (fonts-dejavu-core)\n");
        return false;
    }
    font->set_pixel_size(kPixelSize);
    struct Placed {
        Record record;
        Glyph glyph;
    };
    std::vector<Placed> placed;
    int penX = kGap, penY = kGap, rowHeight = 0;
    for (const Character& c : characters()) {
        Placed p;
        if (!font->glyph(c.glyph, true, p.glyph)) return false;
        const Glyph& g = p.glyph;
        if (penX + g.width + kGap > kAtlasWidth) {
            penX = kGap;
            penY += rowHeight + kGap;
            rowHeight = 0;
        }
        p.record = {c.code, penX, penY, g.width, g.height, g.left, kBaseline - g.top, g.advance};
        if (g.width == 0 || g.height == 0) // a blank, like the space: an advance only
            p.record = {c.code, 0, 0, 0, 0, 0, 0, g.advance};
        penX += g.width + kGap;
        rowHeight = std::max(rowHeight, g.height);
        placed.push_back(std::move(p));
    }
    const int used = penY + rowHeight + kGap;
    atlas.height = 1;
    while (atlas.height < used) atlas.height *= 2;
    atlas.pixels.assign(size_t(atlas.width) * atlas.height, 0);
    for (const Placed& p : placed) {
        for (int y = 0; y < p.glyph.height; ++y)
            for (int x = 0; x < p.glyph.width; ++x)
                atlas.pixels[size_t(p.record.y + y) * atlas.width + p.record.x + x] =
                    grey_for(p.glyph.coverage[size_t(y) * p.glyph.width + x]);
        atlas.records.push_back(p.record);
    }
    return true;
}

int append_bytes(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

std::vector<uint8_t> encode_gif(const Atlas& atlas) {
    std::vector<uint8_t> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, append_bytes, &error);
    if (!gif) return {};
    ColorMapObject* palette = GifMakeMapObject(256, nullptr);
    bool ok = palette != nullptr;
    if (ok) {
        for (int i = 0; i < 256; ++i)
            palette->Colors[i] = {GifByteType(i), GifByteType(i), GifByteType(i)};
        ok = EGifPutScreenDesc(gif, atlas.width, atlas.height, 8, 0, palette) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, atlas.width, atlas.height, false, nullptr) == GIF_OK;
    }
    std::vector<GifPixelType> row(size_t(atlas.width));
    for (int y = 0; ok && y < atlas.height; ++y) {
        std::copy_n(&atlas.pixels[size_t(y) * atlas.width], atlas.width, row.data());
        ok = EGifPutLine(gif, row.data(), atlas.width) == GIF_OK;
    }
    if (palette) GifFreeMapObject(palette);
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    return ok ? bytes : std::vector<uint8_t>{};
}

std::vector<uint8_t> encode_layout(const Atlas& atlas) {
    std::ostringstream out;
    out << "ofi 1\n"
           "# crystal: DejaVu Sans, "
        << kPixelSize
        << " px; code x y w h dx dy advance\n"
           "image "
        << atlas.width << ' ' << atlas.height << "\nline " << kLineHeight << '\n';
    for (const Record& r : atlas.records)
        out << r.code << ' ' << r.x << ' ' << r.y << ' ' << r.w << ' ' << r.h << ' ' << r.dx << ' '
            << r.dy << ' ' << r.advance << '\n';
    const std::string text = out.str();
    return {text.begin(), text.end()};
}

} // namespace

void add_font_jobs(PictureJobs& jobs) {
    // One job for the pair: the layout describes exactly the atlas written with it.
    jobs.push_back({"fonts/crystal/font.gif", [](const std::filesystem::path& gifFile) {
                        Atlas atlas;
                        if (!build_atlas(atlas)) return false;
                        const std::vector<uint8_t> gif = encode_gif(atlas);
                        return !gif.empty() && write_file(gifFile, gif) &&
                               write_file(gifFile.parent_path() / "font.ofi", encode_layout(atlas));
                    }});
}

} // namespace assetgen
