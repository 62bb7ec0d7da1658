// Painting the model skins: an RGBA float image, tileable noise, shapes with
// soft edges, height-field relief and a tiny block font for signs.
//
// Image rows run from the top of the picture down, and the model builders count
// texture coordinate v from the top row as well; the mesh files take the OpenGL
// convention (v = 0 at the bottom row), into which geom::to_static turns them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brush {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};
Colour rgb(uint32_t hex, float alpha = 1); // 0xRRGGBB as written by people
Colour mix(Colour a, Colour b, float t);
Colour scaled(Colour c, float s); // colour times s, alpha kept
// Adds the light of c times amount to dst; alpha kept.
void add(Colour& dst, const Colour& c, float amount);

struct Rng {
    uint32_t state;
    explicit Rng(uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {}
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float unit() { return float(next() >> 8) / 16777216.0f; } // [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
};

// A grid of floats, wrapping at its edges (tiles stay seamless).
struct Field {
    int w = 0, h = 0;
    std::vector<float> v;
    Field(int width, int height, float fill = 0) : w(width), h(height), v(size_t(w) * h, fill) {}
    float& at(int x, int y) { return v[size_t(((y % h) + h) % h) * w + ((x % w) + w) % w]; }
    float at(int x, int y) const { return v[size_t(((y % h) + h) % h) * w + ((x % w) + w) % w]; }
};

struct Image {
    int w = 0, h = 0;
    std::vector<Colour> px;
    Image(int width, int height, Colour fill = {}) : w(width), h(height), px(size_t(w) * h, fill) {}
    Colour& at(int x, int y) { return px[size_t(((y % h) + h) % h) * w + ((x % w) + w) % w]; }
};

// A random value 0..1 per pixel (the same for the same x, y and seed).
float white_noise(int x, int y, uint32_t seed);
// Tileable noise over the unit square: frequency is a whole number of cells
// across, so the pattern repeats at the image's edges. Values in 0..1.
float value_noise(float u, float v, int frequency, uint32_t seed);
float fbm(float u, float v, int frequency, int octaves, uint32_t seed);
// Distance to the nearest of frequency^2 jittered points (cells), 0..~1.
float cells(float u, float v, int frequency, uint32_t seed);

// Shapes, painted with alpha coverage (antialiased edges) in pixel units.
void fill(Image& img, Colour c);
void rect(Image& img, float x0, float y0, float x1, float y1, Colour c);
void rounded_rect(Image& img, float x0, float y0, float x1, float y1, float radius, Colour c);
void disc(Image& img, float cx, float cy, float r, Colour c, float feather = 1);
void ring(Image& img, float cx, float cy, float r, float width, Colour c);
void line(Image& img, float x0, float y0, float x1, float y1, float width, Colour c);
// Added light: a soft round glow and a neon tube (white-hot core, coloured halo).
void glow(Image& img, float cx, float cy, float r, Colour c, float strength = 1);
void neon(Image& img, float x0, float y0, float x1, float y1, float width, Colour c);
// Block letters (A-Z, 0-9, space, - . _) `size` pixels high, centred on (cx, cy).
void text(Image& img, const std::string& s, float cx, float cy, float size, Colour c);
void neon_text(Image& img, const std::string& s, float cx, float cy, float size, Colour c);

// Surface helpers.
void multiply_noise(Image& img, int frequency, float amount, uint32_t seed); // grime
void speckle(Image& img, float amount, uint32_t seed);                       // grain
// Shades the image from a height field as if lit from the top left.
void relief(Image& img, const Field& height, float strength);
// Height-field shapes: a raised bevelled rectangle and a round rivet head.
void raise_rect(Field& f, float x0, float y0, float x1, float y1, float bevel, float height);
void raise_dome(Field& f, float cx, float cy, float r, float height);
// A rectangle of plates or bricks: rows x columns, every other row shifted by
// `offset` columns, seams of `gap` pixels, each block raised with its bevel.
void blocks(Field& f, int x0, int y0, int x1, int y1, int rows, int columns, float offset,
            float gap, float bevel, uint32_t seed);

std::vector<uint8_t> encode_jpg(const Image& img, int quality = 90);
std::vector<uint8_t> encode_tga(const Image& img); // 32-bit, alpha kept
std::vector<uint8_t> encode_png(const Image& img); // 8-bit RGB, for previews

} // namespace brush
