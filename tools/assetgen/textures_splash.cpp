// The splash shown while the game starts: the moon rising over dunes and a
// domed city, stars, and the game's name.
#include "paint_lettering.h"
#include "paint_noise.h"
#include "paint_shapes.h"
#include "textures.h"

namespace assetgen {

using namespace paint;

namespace {

constexpr int kWidth = 256, kHeight = 128;

// Skyline of towers, domes and minarets along the far dune.
float city_skyline(float x) {
    const int block = int(x / 7);
    const float h = hash_to_unit(hash3(uint32_t(block), 3, 0x5e11));
    float top = 96 - 14 * h * h;
    if (h > 0.85f) top -= 10; // a minaret
    const float dome = 92 - std::sqrt(std::max(0.0f, 100 - (x - 150) * (x - 150))) * 1.3f;
    return std::min(top, dome);
}

Image paint_splash() {
    constexpr uint32_t seed = 0x5b1a;
    Lettering title;
    if (!letter("DejaVu Serif", "Bold", U"MOONRISE TRAIL", 30, 2, 3, title)) return {};
    const float fit = std::min(1.0f, 236.0f / float(title.mask.width));
    return render_pixels(kWidth, kHeight, 3, [&](float x, float y) {
        const Vec2 p{x, y};
        Color c = mix(rgb(0.02f, 0.02f, 0.08f), rgb(0.2f, 0.09f, 0.25f), clamp01(y / 110));
        const uint32_t star = hash3(uint32_t(x), uint32_t(y), seed);
        if (hash_to_unit(star) < 0.012f && y < 80)
            c = c + rgb(0.8f, 0.85f, 1.0f) * hash_to_unit(hash1(star));

        // The moon, large and low, with its halo.
        const Vec2 moon{196, 70};
        const float disc = sd_circle(p, moon, 30);
        c = c + rgb(0.5f, 0.55f, 0.9f) * (0.4f * std::exp(-std::max(disc, 0.0f) / 18));
        const float surface = 0.85f + 0.15f * fbm2((p - moon) * 0.08f, 4, seed);
        c = paint_over(c, rgb(0.95f, 0.93f, 0.85f) * surface, fill(disc, 1.0f));

        // The far city, then the dunes in front, each darker.
        c = paint_over(c, rgb(0.05f, 0.03f, 0.1f), fill(city_skyline(x) - y, 1.0f));
        const int block = int(x / 7);
        if (y > city_skyline(x) + 3 &&
            hash_to_unit(hash3(uint32_t(block), uint32_t(y / 4), seed)) < 0.2f &&
            std::fmod(x, 7.0f) > 2 && std::fmod(x, 7.0f) < 4 && std::fmod(y, 4.0f) < 2)
            c = rgb(1.0f, 0.75f, 0.4f);
        const float dune = 104 + 6 * std::sin(x / 23) + 3 * std::sin(x / 9 + 1);
        c = paint_over(c, rgb(0.03f, 0.02f, 0.06f), fill(dune - y, 1.0f));

        // The title over the sky, gold with a magenta glow.
        const float word = letter_at(title, title.mask, x, y, 128, 28, fit);
        c = c + rgb(1.0f, 0.3f, 0.8f) * (0.6f * letter_at(title, title.halo, x, y, 128, 28, fit));
        c = paint_over(
            c, mix(rgb(1, 0.97f, 0.88f), rgb(1.0f, 0.75f, 0.35f), clamp01((y - 18) / 20)), word);
        c.a = 1;
        return c;
    });
}

} // namespace

void add_splash_job(PictureJobs& jobs) {
    add_picture(jobs, "splash.jpg", paint_splash);
}

} // namespace assetgen
