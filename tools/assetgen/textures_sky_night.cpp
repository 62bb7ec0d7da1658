// Stars, the Milky Way, thin clouds and the moon, all computed from the view
// direction alone, so the six faces of the box meet without seams.
#include "paint_noise.h"
#include "splitmix.h"
#include "textures_sky.h"

namespace assetgen {

using namespace paint;

namespace {

constexpr uint32_t kSeed = 0x5eed0001;
constexpr float kMoonRadius = 0.056f; // radians: drawn larger than life, it is the level's lamp
constexpr float kStarCells = 100.0f;  // star grid cells per unit of direction
const Vec3 kMilkyWayPole = normalize({0.35f, 0.45f, 0.82f});
const Vec3 kMoonLight = normalize({0.55f, 0.25f, 0.8f}); // in the moon's own frame

Color star_colour(float t) {
    if (t < 0.3f) return rgb(0.72f, 0.82f, 1.0f);
    if (t < 0.75f) return rgb(1.0f, 0.97f, 0.95f);
    if (t < 0.93f) return rgb(1.0f, 0.88f, 0.68f);
    return rgb(1.0f, 0.7f, 0.5f);
}

float milky_way(Vec3 d) {
    const float across = dot(d, kMilkyWayPole);
    return std::exp(-(across * across) / (0.2f * 0.2f));
}

} // namespace

NightSky::NightSky() : moon_(moon_direction()) {
    moonRight_ = normalize(cross(moon_, Vec3{0, 1, 0}));
    moonUp_ = cross(moonRight_, moon_);

    // The small seed spread over the generator's 64 bits of state.
    SplitMix rng(uint64_t(kSeed) * 0x9e3779b97f4a7c15ULL + 1);
    for (int i = 0; i < 70; ++i) {
        const float r = std::sqrt(rng.uniform()) * 0.95f, a = rng.range(0, 2 * kPi);
        const float size = 0.03f + 0.2f * std::pow(rng.uniform(), 3.0f);
        craters_.push_back({r * std::cos(a), r * std::sin(a), size, rng.range(0.5f, 1.0f)});
    }
    while (brightStars_.size() < 36) {
        const Vec3 d = normalize({rng.range(-1, 1), rng.range(0.12f, 1), rng.range(-1, 1)});
        const Color colour = star_colour(rng.uniform());
        const float brightness = rng.range(0.9f, 2.2f);
        if (angle_between(d, moon_) > 0.3f) brightStars_.push_back({d, colour, brightness});
    }
}

// Crater bowls with raised rims, as a height over the moon's disc.
float NightSky::moon_height(float x, float y) const {
    float h = 0;
    for (const Crater& c : craters_) {
        const float dx = x - c.x, dy = y - c.y;
        const float rho2 = (dx * dx + dy * dy) / (c.radius * c.radius);
        if (rho2 > 2.5f) continue;
        const float rho = std::sqrt(rho2);
        const float bowl = rho < 1 ? (rho2 - 1) * 0.6f : 0.0f;
        const float rim = 0.25f * std::exp(-(rho - 1) * (rho - 1) / 0.08f);
        h += c.depth * c.radius * (bowl + rim);
    }
    return h;
}

Color NightSky::moon_disc(Vec3 d, float texel, float& cover) const {
    const float angle = angle_between(d, moon_);
    cover = fill(angle - kMoonRadius, texel);
    if (cover <= 0) return {};
    const float towards = std::max(dot(d, moon_), 1e-3f);
    const float scale = 1.0f / (towards * std::tan(kMoonRadius));
    const float x = dot(d, moonRight_) * scale, y = dot(d, moonUp_) * scale;
    const float z = std::sqrt(std::max(0.0f, 1 - x * x - y * y));

    // Light the crater field through its slope.
    const float e = 0.01f;
    const float h = moon_height(x, y);
    const float hx = (moon_height(x + e, y) - h) / e, hy = (moon_height(x, y + e) - h) / e;
    const Vec3 normal = normalize({x - hx * 0.25f, y - hy * 0.25f, z + 0.2f});
    const float lit = smoothstep(-0.08f, 0.35f, dot(normal, kMoonLight));

    const float maria =
        smoothstep(0.0f, 0.35f, fbm2({x * 1.1f + 3.1f, y * 1.1f - 1.7f}, 5, kSeed, 0.45f));
    const float speckle = 0.06f * fbm2({x * 14, y * 14}, 3, kSeed + 7);
    const float craterFloor = 0.12f * clamp01(-h * 10);
    const float albedo = 0.86f - 0.3f * maria + speckle - craterFloor;
    const float limb = 0.72f + 0.28f * z;
    const float earthshine = 0.05f;
    const float v = albedo * limb * (earthshine + (1 - earthshine) * lit);
    return rgb(0.95f * v, 0.96f * v, 1.0f * v);
}

Color NightSky::stars(Vec3 d, float texel) const {
    Color sum = rgb(0, 0, 0);
    const float sigma = 0.55f * texel;
    // Where a texel spans a wide angle (round the zenith) a star becomes a
    // blob; keep those faint.
    const float crispness = std::clamp(0.003f / texel, 0.35f, 1.0f);
    const float band = milky_way(d);
    const float density = 0.035f + 0.15f * band;
    const Vec3 cell = d * kStarCells;
    const int cx = int(std::floor(cell.x)), cy = int(std::floor(cell.y)),
              cz = int(std::floor(cell.z));
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            for (int k = -1; k <= 1; ++k) {
                const uint32_t h = hash3(uint32_t(cx + i), uint32_t(cy + j), uint32_t(cz + k));
                if (hash_to_unit(h) > density) continue;
                const Vec3 point{cx + i + hash_to_unit(hash1(h + 1)),
                                 cy + j + hash_to_unit(hash1(h + 2)),
                                 cz + k + hash_to_unit(hash1(h + 3))};
                // Only stars of the shell around the sphere count, so each one is
                // seen from every texel near it and none is cut off.
                if (std::fabs(length(point) - kStarCells) > 0.5f) continue;
                const float angle = angle_between(d, normalize(point));
                const float brightness = 0.07f + 0.9f * std::pow(hash_to_unit(hash1(h + 4)), 7.0f);
                const float psf = std::exp(-0.5f * angle * angle / (sigma * sigma));
                sum =
                    sum + star_colour(hash_to_unit(hash1(h + 5))) * (brightness * psf * crispness);
            }
    for (const BrightStar& star : brightStars_) {
        const float angle = angle_between(d, star.direction);
        if (angle > 0.03f) continue;
        const float core = std::exp(-0.5f * angle * angle / (sigma * sigma * 1.6f));
        const float halo = 0.12f * std::exp(-angle / (3 * texel));
        sum = sum + star.colour * (star.brightness * (core + halo));
    }
    sum.a = 1;
    return sum;
}

Color NightSky::sky(Vec3 d, float azimuth, float elevation) const {
    const float up = std::max(elevation, 0.0f);
    const float g = std::pow(clamp01(up / (kPi / 2)), 0.45f);
    Color c = mix(rgb(0.085f, 0.07f, 0.17f), rgb(0.012f, 0.014f, 0.048f), g);
    c = c + rgb(0.05f, 0.03f, 0.08f) * std::exp(-up / 0.06f);

    // The city's light dome and the moon's halo.
    const float city = wrap_angle(azimuth - kCityAzimuth);
    const float dome = std::exp(-city * city / 0.3f) * std::exp(-up / 0.1f);
    c = c + rgb(0.30f, 0.11f, 0.12f) * dome + rgb(0.08f, 0.02f, 0.12f) * (dome * 0.5f);
    const float fromMoon = angle_between(d, moon_);
    const float halo = 0.09f * std::exp(-fromMoon / 0.28f) +
                       0.28f * std::exp(-std::max(0.0f, fromMoon - kMoonRadius) / 0.025f);
    c = c + rgb(0.55f, 0.65f, 0.95f) * halo;

    // A faint river of light with dark dust lanes.
    const float band = milky_way(d);
    if (band > 0.01f) {
        const float structure = clamp01(0.5f + 0.8f * fbm3(d * 3.0f, 5, kSeed + 11));
        const float dust = smoothstep(0.0f, 0.45f, fbm3(d * 7.0f + Vec3{5, 1, 2}, 4, kSeed + 12));
        c = c + rgb(0.15f, 0.13f, 0.24f) * (band * structure * (1 - 0.8f * dust * band));
    }
    c.a = 1;
    return c;
}

Color NightSky::at(Vec3 d, float texel) const {
    const float elevation = std::asin(std::clamp(d.y, -1.0f, 1.0f));
    const float azimuth = std::atan2(d.x, -d.z);
    Color c = sky(d, azimuth, elevation);

    // Stars fade into the haze at the horizon.
    Color starLight = stars(d, texel) * smoothstep(0.0f, 0.2f, elevation);

    // Thin cloud banks low over the horizon, silvered near the moon and lit
    // from below by the city.
    const float bank = smoothstep(0.03f, 0.1f, elevation) * (1 - smoothstep(0.3f, 0.6f, elevation));
    float cloud = 0;
    if (bank > 0) {
        const Vec3 q{d.x * 2.2f, d.y * 8.0f, d.z * 2.2f};
        const float warp = fbm3(q * 0.7f + Vec3{9, 3, 1}, 3, kSeed + 21);
        cloud = bank * smoothstep(0.1f, 0.5f, fbm3(q + Vec3{warp, 0, warp}, 5, kSeed + 20));
    }
    if (cloud > 0) {
        const float moonLit = std::exp(-angle_between(d, moon_) / 0.45f);
        const float city = wrap_angle(azimuth - kCityAzimuth);
        const float cityLit = std::exp(-city * city / 0.3f) * std::exp(-elevation / 0.15f);
        const Color shade = rgb(0.05f, 0.05f, 0.1f) +
                            rgb(0.5f, 0.55f, 0.75f) * (moonLit * (1.2f - cloud)) +
                            rgb(0.35f, 0.13f, 0.12f) * cityLit;
        c = mix(c, shade, cloud * 0.85f);
        starLight = starLight * (1 - cloud);
    }
    c = c + starLight;

    float cover = 0;
    const Color moon = moon_disc(d, texel, cover);
    c = mix(c, moon, cover * (1 - 0.6f * cloud));

    c = over_horizon(c, azimuth, elevation, texel);
    c.a = 1;
    return c;
}

} // namespace assetgen
