// Encoding skins to JPEG and TGA bytes, and preview sheets to PNG.
#include "image_files.h"
#include "models_paint.h"

#include <algorithm>
#include <cmath>

namespace brush {
namespace {

std::vector<uint8_t> bytes_of(const Image& img, int channels) {
    std::vector<uint8_t> out;
    out.reserve(img.px.size() * size_t(channels));
    // add() and scaled() can leave channels above 1, so values are cut to 0..1 first; 0.5 becomes
    // 127.5 and rounds to 128.
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (const Colour& c : img.px) {
        out.push_back(byte(c.r));
        out.push_back(byte(c.g));
        out.push_back(byte(c.b));
        if (channels == 4) out.push_back(byte(c.a));
    }
    return out;
}

} // namespace

std::vector<uint8_t> encode_jpg(const Image& img, int quality) {
    // The temporary vector lives until the end of the full expression, so the pointer from data()
    // holds for the whole call. The channel count must match the one given to bytes_of.
    return assetgen::encode_jpeg(img.w, img.h, 3, bytes_of(img, 3).data(), quality);
}

std::vector<uint8_t> encode_png(const Image& img) {
    return assetgen::encode_png(img.w, img.h, 3, bytes_of(img, 3).data());
}

std::vector<uint8_t> encode_tga(const Image& img) {
    return assetgen::encode_tga(img.w, img.h, 4, bytes_of(img, 4).data());
}

} // namespace brush
