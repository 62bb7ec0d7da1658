// Reading the frame back: tests compare pixels, --screenshot writes a PNG, and the
// screenshot key (F9) writes numbered PNGs into the working folder.
#include "internal.h"
#include "navro_test.h"

#include <GL/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Both savers get their pixels from read_frame, which sizes a buffer to the screen and fills it
// through VXT_ReadPixels, where GL's bottom-up rows are turned over. save_numbered_screenshot then
// encodes into a file it has opened itself, while VXT_SaveScreenshot hands the caller's path to
// stb.
constexpr int32_t kMaxShots = 9999;

// The game's frame, top row first, opaque.
std::vector<uint8_t> read_frame(int32_t& w, int32_t& h) {
    w = nv::screen_width();
    h = nv::screen_height();
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    VXT_ReadPixels(0, 0, w, h, pixels.data());
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

void write_to_file(void* file, void* data, int size) {
    std::fwrite(data, 1, size_t(size), static_cast<FILE*>(file));
}

} // namespace

namespace nv {

void save_numbered_screenshot() {
    int32_t w = 0, h = 0;
    const std::vector<uint8_t> pixels = read_frame(w, h);
    char name[32];
    for (int32_t number = 1; number <= kMaxShots; ++number) {
        std::snprintf(name, sizeof name, "shot%04d.png", number);
        // Created exclusively: an earlier shot is never written over.
        FILE* file = std::fopen(name, "wbx");
        // Only a taken name moves on to the next number: with shot0001.png and shot0002.png
        // present, the third pass creates shot0003.png. Other errors end the search.
        if (!file && errno == EEXIST) continue;
        const bool ok =
            file && stbi_write_png_to_func(write_to_file, file, w, h, 4, pixels.data(), w * 4) != 0;
        // fclose writes out what stdio still buffers, so a full disk may show only here.
        const bool closed = file && std::fclose(file) == 0;
        if (ok && closed) {
            Console_Print((std::string("Screenshot saved: ") + name).c_str());
            return;
        }
        // Drops the partial file, which would otherwise keep its number taken.
        std::remove(name);
        break;
    }
    log_error("screenshot: cannot write %s", name);
    Console_Print((std::string("Screenshot not saved: cannot write ") + name).c_str());
}

} // namespace nv

extern "C" {

NAVRO_API void VXT_ReadPixels(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t* rgba) {
    if (w <= 0 || h <= 0 || !rgba) return;
    std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // y counts from the top but GL from the bottom: on a 600-pixel screen, y = 10 and h = 20 read
    // from 570.
    nv::backend().read_pixels(x, nv::screen_height() - y - h, w, h, rows.data());
    const size_t stride = static_cast<size_t>(w) * 4;
    for (int32_t row = 0; row < h; ++row)
        std::copy_n(rows.data() + (h - 1 - row) * stride, stride, rgba + row * stride);
}

// Unlike the numbered shots, this replaces an existing file.
NAVRO_API bool VXT_SaveScreenshot(const char* file) {
    int32_t w = 0, h = 0;
    const std::vector<uint8_t> pixels = read_frame(w, h);
    if (!stbi_write_png(file, w, h, 4, pixels.data(), w * 4)) {
        nv::log_error("screenshot: cannot write %s", file);
        return false;
    }
    return true;
}

} // extern "C"
