/*
 * Paints float pictures by calling a shader at several points per pixel, reworks them with
 * resampling, blur and edge fading, and turns the result into TGA or JPEG bytes. Until that last
 * step pixels stay premultiplied and unclamped, so averaging and scaling treat all four channels
 * alike. The encoders first pack the pixels to 8 bits, with straight alpha for TGA and plain rgb
 * for JPEG, then pass the bytes to assetgen. The picture functions return new images and leave the
 * caller's source as it was.
 */
#include "paint_image.h"

#include "image_files.h"
#include "paint_noise.h"

namespace paint {

// Subtracting 0.5 moves from pixel-centre coordinates to indices: x = 2.25 becomes 1.75, which
// blends columns 1 and 2 with fx = 0.75. After the clamp the values are not negative, so the int
// cast rounds down. The image needs at least one pixel, or the clamp range is inverted.
Color Image::sample(float x, float y) const {
    x = std::clamp(x - 0.5f, 0.0f, float(width - 1));
    y = std::clamp(y - 0.5f, 0.0f, float(height - 1));
    const int x0 = int(x), y0 = int(y);
    const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
    const float fx = x - x0, fy = y - y0;
    return mix(mix(at(x0, y0), at(x1, y0), fx), mix(at(x0, y1), at(x1, y1), fx), fy);
}

Image render_pixels(int width, int height, int samples,
                    const std::function<Color(float x, float y)>& shader) {
    Image image(width, height);
    const float weight = 1.0f / float(samples * samples);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Color sum;
            // Points sit at the centres of a regular sub-grid: samples = 2 gives offsets 0.25 and
            // 0.75 on each axis, each point weighing 1/4. samples must be at least 1.
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                    sum = sum + shader(x + (sx + 0.5f) / samples, y + (sy + 0.5f) / samples);
            image.at(x, y) = sum * weight;
        }
    }
    return image;
}

Image render(int width, int height, int samples, const Shader& shader) {
    const float pixel = 2.0f / float(width);
    // Both axes share the scale taken from the width, so shapes keep their proportions. A 200 x
    // 100 picture has y running from -0.5 to 0.5, and only a square one reaches -1 to 1.
    const float halfHeight = float(height) / float(width);
    return render_pixels(width, height, samples, [&](float x, float y) {
        return shader({x * pixel - 1, y * pixel - halfHeight}, pixel);
    });
}

Image resize(const Image& src, int width, int height) {
    Image out(width, height);
    const float sx = float(src.width) / width, sy = float(src.height) / height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Weighted average of every source pixel the target pixel covers.
            const float x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
            Color sum;
            float total = 0;
            // Each source pixel weighs as much as its overlap with the target's footprint.
            // Shrinking 3 columns to 2 gives sx = 1.5, so target 0 takes column 0 with weight 1
            // and column 1 with 0.5.
            for (int j = int(y0); j < std::min(int(std::ceil(y1)), src.height); ++j) {
                const float wy = std::min(y1, j + 1.0f) - std::max(y0, float(j));
                for (int i = int(x0); i < std::min(int(std::ceil(x1)), src.width); ++i) {
                    const float w = wy * (std::min(x1, i + 1.0f) - std::max(x0, float(i)));
                    sum = sum + src.at(i, j) * w;
                    total += w;
                }
            }
            // Dividing by the weights actually gathered keeps brightness right when the footprint
            // is smaller than a source pixel or is cut at the border.
            out.at(x, y) = sum * (1.0f / total);
        }
    }
    return out;
}

// sigma must be above zero, since the kernel divides by its square. The kernel reaches three
// sigmas each way: sigma = 2 gives radius 6 and 13 weights.
Image blur(const Image& src, float sigma) {
    const int radius = int(std::ceil(sigma * 3));
    std::vector<float> kernel(2 * radius + 1);
    float total = 0;
    for (int i = -radius; i <= radius; ++i)
        total += kernel[i + radius] = std::exp(-0.5f * i * i / (sigma * sigma));
    // Weights summing to 1 leave flat areas unchanged.
    for (float& k : kernel) k /= total;

    // Rows are blurred into a separate image, which the column pass then reads; working in place
    // would feed blurred pixels back into their neighbours.
    Image across(src.width, src.height), out(src.width, src.height);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            Color sum;
            // Clamping repeats the border pixel, so edges do not darken.
            for (int i = -radius; i <= radius; ++i)
                sum = sum + src.at(std::clamp(x + i, 0, src.width - 1), y) * kernel[i + radius];
            across.at(x, y) = sum;
        }
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            Color sum;
            for (int i = -radius; i <= radius; ++i)
                sum = sum + across.at(x, std::clamp(y + i, 0, src.height - 1)) * kernel[i + radius];
            out.at(x, y) = sum;
        }
    return out;
}

Image fade_edges(Image image, float pixels) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Distance to the nearest border, 0 on the outermost ring, which therefore becomes
            // fully transparent.
            const float edge = float(std::min({x, y, image.width - 1 - x, image.height - 1 - y}));
            image.at(x, y) = image.at(x, y) * smoothstep(0, pixels, edge);
        }
    return image;
}

namespace {

// Rounds to 8 bits with a fixed sub-step dither, so dark gradients do not band.
// 0 and 1 stay exact, so transparent borders stay transparent.
uint8_t to_byte(float v, int x, int y, int channel) {
    const float dither = (hash_to_unit(hash3(uint32_t(x), uint32_t(y), uint32_t(channel))) - 0.5f);
    // With the hash between 0 and 1 the dither term stays within 0.45 either way. So 0 lands in
    // 0.05 to 0.95 and floors to 0, while 0.5 lands in 127.55 to 128.45 and becomes 127 or 128.
    const float scaled = std::floor(clamp01(v) * 255.0f + 0.5f + 0.9f * dither);
    return uint8_t(std::clamp(scaled, 0.0f, 255.0f));
}

// Straight-alpha bytes. Light brighter than its coverage raises the coverage,
// so rgb * a (what an additive sprite adds) stays as painted.
std::vector<uint8_t> straight_rgba(const Image& image) {
    std::vector<uint8_t> bytes(size_t(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Color& c = image.at(x, y);
            const float r = std::max(c.r, 0.0f), g = std::max(c.g, 0.0f), b = std::max(c.b, 0.0f);
            // Light (0.8, 0.4, 0) with a = 0 gets alpha 0.8 and straight colour (1, 0.5, 0), whose
            // product is the painted light again.
            const float a = std::min(1.0f, std::max({c.a, r, g, b}));
            const float inv = a > 0 ? 1.0f / a : 0.0f;
            uint8_t* out = &bytes[(size_t(y) * image.width + x) * 4];
            // Alpha goes first because its rounded byte decides whether colour is written; skipped
            // pixels keep the vector's zeros.
            out[3] = to_byte(a, x, y, 3);
            // Channels of a pixel that rounds to transparent are black: no stray
            // colour shows through filtering at the edges.
            if (out[3] == 0) continue;
            out[0] = to_byte(r * inv, x, y, 0);
            out[1] = to_byte(g * inv, x, y, 1);
            out[2] = to_byte(b * inv, x, y, 2);
        }
    }
    return bytes;
}

std::vector<uint8_t> opaque_rgb(const Image& image) {
    std::vector<uint8_t> bytes(size_t(image.width) * image.height * 3);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Alpha can be ignored because premultiplied rgb already equals the picture over
            // black.
            const Color& c = image.at(x, y);
            uint8_t* out = &bytes[(size_t(y) * image.width + x) * 3];
            out[0] = to_byte(c.r, x, y, 0);
            out[1] = to_byte(c.g, x, y, 1);
            out[2] = to_byte(c.b, x, y, 2);
        }
    }
    return bytes;
}

} // namespace

std::vector<uint8_t> encode_tga(const Image& image) {
    return assetgen::encode_tga(image.width, image.height, 4, straight_rgba(image).data());
}

std::vector<uint8_t> encode_jpeg(const Image& image, int quality) {
    return assetgen::encode_jpeg(image.width, image.height, 3, opaque_rgb(image).data(), quality);
}

} // namespace paint
