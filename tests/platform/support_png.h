// The size a PNG file's header gives, for tests of the screenshot files.
#pragma once

#include <cstdint>
#include <string>

// false when bytes are not a PNG with its IHDR chunk first.
inline bool png_size(const std::string& bytes, uint32_t& width, uint32_t& height) {
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return false;
    auto big_endian = [&](size_t at) {
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint8_t(bytes[at + 3]);
    };
    width = big_endian(16);
    height = big_endian(20);
    return true;
}
