/*
 * Encodes pixels as TGA, JPEG or PNG in memory. stb_image_write hands its output in pieces to
 * append, which gathers them in the encoder's vector; a failed write empties that vector, so a
 * partial file is not returned.
 */
#include "image_files.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace assetgen {

namespace {

// May be called many times for one picture, so it must add at the end. context is the address of
// the encoder's vector.
void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::vector<uint8_t> encode_tga(int width, int height, int channels, const uint8_t* pixels) {
    std::vector<uint8_t> out;
    if (!stbi_write_tga_to_func(append, &out, width, height, channels, pixels)) out.clear();
    return out;
}

std::vector<uint8_t> encode_jpeg(int width, int height, int channels, const uint8_t* pixels,
                                 int quality) {
    std::vector<uint8_t> out;
    if (!stbi_write_jpg_to_func(append, &out, width, height, channels, pixels, quality))
        out.clear();
    return out;
}

std::vector<uint8_t> encode_png(int width, int height, int channels, const uint8_t* pixels) {
    std::vector<uint8_t> out;
    // The last argument is the row stride in bytes. Rows are tightly packed: 256 pixels of 4
    // channels give 1024.
    if (!stbi_write_png_to_func(append, &out, width, height, channels, pixels, width * channels))
        out.clear();
    return out;
}

} // namespace assetgen
