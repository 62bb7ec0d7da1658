// Float pictures and their files. Pixels hold premultiplied colour: rgb is the
// light a pixel gives, a its coverage. Additive sprites are painted as light on
// transparent black; opaque pictures keep a = 1.
#pragma once

#include "paint_math.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace paint {

struct Color {
    float r = 0, g = 0, b = 0, a = 0;
};

inline Color rgb(float r, float g, float b) {
    return {r, g, b, 1};
}
inline Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
inline Color operator*(Color x, float s) {
    return {x.r * s, x.g * s, x.b * s, x.a * s};
}
inline Color mix(Color x, Color y, float t) {
    return x * (1 - t) + y * t;
}
// Light of colour c at strength s, adding no coverage of its own beyond s.
inline Color light(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, s};
}
// Premultiplied "source over": src covers dst by src.a.
inline Color over(Color dst, Color src) {
    return src + dst * (1 - src.a);
}
// Paint colour c over dst with coverage t (c is taken as opaque).
inline Color paint_over(Color dst, Color c, float t) {
    return over(dst, Color{c.r, c.g, c.b, 1} * t);
}
// Added light; coverage grows towards 1 as light is added.
inline Color add(Color dst, Color src) {
    Color out = dst + src;
    out.a = std::min(1.0f, dst.a + src.a - dst.a * src.a);
    return out;
}

struct Image {
    int width = 0, height = 0;
    std::vector<Color> pixels;

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(size_t(w) * h) {}
    Color& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    const Color& at(int x, int y) const { return pixels[size_t(y) * width + x]; }
    // Bilinear sample at pixel coordinates (pixel centres at +0.5), clamped at the edges.
    Color sample(float x, float y) const;
};

// Pixel shader: p runs from (-1, -1) at the top-left corner to (1, 1) at the
// bottom-right; `pixel` is the size of one pixel in those units (x axis).
using Shader = std::function<Color(Vec2 p, float pixel)>;

// Evaluates the shader at `samples` x `samples` points per pixel and averages them.
Image render(int width, int height, int samples, const Shader& shader);
// Evaluates a shader whose coordinates are pixels (pixel centres at +0.5).
Image render_pixels(int width, int height, int samples,
                    const std::function<Color(float x, float y)>& shader);
// Area-average resize (for pictures painted at their on-screen aspect).
Image resize(const Image& src, int width, int height);
// Separable Gaussian blur of every channel.
Image blur(const Image& src, float sigma);
// Fades every pixel within `pixels` of the picture's edge out to nothing, so
// a sprite drawn as a quad shows no frame.
Image fade_edges(Image image, float pixels);

// File bytes. TGA keeps straight alpha (32-bit); JPEG drops alpha and
// composes over black. Empty when the picture cannot be encoded.
std::vector<uint8_t> encode_tga(const Image& image);
std::vector<uint8_t> encode_jpeg(const Image& image, int quality = 90);

} // namespace paint
