// Picture files from 8-bit pixels: rows from the top of the picture down,
// `channels` bytes per pixel (RGB or RGBA). Both painting libraries encode
// through these, so the program holds one copy of the encoder. Each returns
// no bytes when the picture cannot be encoded.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// Run-length compressed TGA, alpha kept when there are four channels.
std::vector<uint8_t> encode_tga(int width, int height, int channels, const uint8_t* pixels);
// Baseline JPEG at quality 1 ... 100; alpha is ignored.
std::vector<uint8_t> encode_jpeg(int width, int height, int channels, const uint8_t* pixels,
                                 int quality);
std::vector<uint8_t> encode_png(int width, int height, int channels, const uint8_t* pixels);

} // namespace assetgen
