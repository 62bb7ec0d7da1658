// libFuzzer target: any bytes as a ".ofi" font layout over a fixed 16 x 16 glyph
// image. Loads the font, then measures and draws every character (GL calls go
// nowhere without a context) so that each glyph record the loader made is used.
#include "fuzz_file.h"

#include <internal.h>
#include <navro.h>

#include <vector>

namespace {

// An uncompressed 32-bit TGA, rows from the top, half ink and half background.
std::string glyph_image() {
    std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 16, 0, 32, 0x28};
    for (int i = 0; i < 16 * 16; ++i) {
        const uint8_t v = (i / 16 + i % 16) % 2 ? 255 : 0;
        tga.insert(tga.end(), {v, v, v, 255});
    }
    return fuzzfile::write("glyphs.tga", tga.data(), tga.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string image = glyph_image();
    const std::string layout = fuzzfile::write("input.ofi", data, size);
    TFont* font = Text_LoadFontFromFile(image.c_str(), layout.c_str(), 0x000000, 128);
    char all[256];
    for (int c = 1; c < 256; ++c) all[c - 1] = char(c);
    all[255] = '\0';
    Text_GetWidth(font, all, 1.5f, 2);
    Text_GetHeight(font, 2.0f);
    Text_Draw(font, 10, 20, all, 1.5f, 2, 255, 0xFFFFFF);
    nv::fonts_reset();
    nv::textures_reset();
    return 0;
}
