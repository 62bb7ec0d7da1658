// Encoding skins to JPEG and TGA bytes. The writer is compiled static here so
// it cannot clash with another generator's copy.
#include "models_paint.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace brush {
namespace {

std::vector<uint8_t> bytes_of(const Image& img, int channels) {
    std::vector<uint8_t> out;
    out.reserve(img.px.size() * size_t(channels));
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (const Colour& c : img.px) {
        out.push_back(byte(c.r));
        out.push_back(byte(c.g));
        out.push_back(byte(c.b));
        if (channels == 4) out.push_back(byte(c.a));
    }
    return out;
}

void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Set once before any thread encodes: plain TGA is the most widely read form.
const bool kUncompressedTga = (stbi_write_tga_with_rle = 0, true);

} // namespace

std::vector<uint8_t> encode_jpg(const Image& img, int quality) {
    const std::vector<uint8_t> pixels = bytes_of(img, 3);
    std::vector<uint8_t> out;
    stbi_write_jpg_to_func(append, &out, img.w, img.h, 3, pixels.data(), quality);
    return out;
}

std::vector<uint8_t> encode_png(const Image& img) {
    const std::vector<uint8_t> pixels = bytes_of(img, 3);
    std::vector<uint8_t> out;
    stbi_write_png_to_func(append, &out, img.w, img.h, 3, pixels.data(), img.w * 3);
    return out;
}

std::vector<uint8_t> encode_tga(const Image& img) {
    const std::vector<uint8_t> pixels = bytes_of(img, 4);
    std::vector<uint8_t> out;
    stbi_write_tga_to_func(append, &out, img.w, img.h, 4, pixels.data());
    return out;
}

} // namespace brush
