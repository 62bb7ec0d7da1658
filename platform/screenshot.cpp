// Reading the frame back: tests compare pixels, --screenshot writes a PNG.
#include "internal.h"
#include "navro_test.h"

#include <GL/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <vector>

extern "C" {

NAVRO_API void VXT_ReadPixels(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t* rgba) {
    if (w <= 0 || h <= 0 || !rgba) return;
    std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // A window shows its front buffer after the swap; a pbuffer has only one.
    if (!nv::headless()) glReadBuffer(GL_FRONT);
    glReadPixels(x, nv::screen_height() - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (!nv::headless()) glReadBuffer(GL_BACK);
    const size_t stride = static_cast<size_t>(w) * 4;
    for (int32_t row = 0; row < h; ++row)
        std::copy_n(rows.data() + (h - 1 - row) * stride, stride, rgba + row * stride);
}

NAVRO_API bool VXT_SaveScreenshot(const char* file) {
    const int32_t w = nv::screen_width(), h = nv::screen_height();
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    VXT_ReadPixels(0, 0, w, h, pixels.data());
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    if (!stbi_write_png(file, w, h, 4, pixels.data(), w * 4)) {
        nv::log_error("screenshot: cannot write %s", file);
        return false;
    }
    return true;
}

} // extern "C"
