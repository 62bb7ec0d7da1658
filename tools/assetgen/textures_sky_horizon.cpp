// The ring of land round the horizon: far mountains, the city skyline with lit
// windows, neon and aircraft lights, and the dark valley in front with its
// scattered lamps. Everything depends on azimuth and elevation only, and the
// azimuth grids divide the full circle, so the ring closes without a seam.
#include "paint_noise.h"
#include "textures_sky.h"

namespace assetgen {

using namespace paint;

namespace {

constexpr uint32_t kSeed = 0x5eed0002;
constexpr int kBuildings = 240; // building slots round the full circle
constexpr float kCitySpan = 0.9f;
constexpr float kWindowRow = 0.0045f;
constexpr int kLampColumns = 1500; // valley lamp cells round the circle
constexpr float kLampRow = 0.003f;
constexpr float kBandTop = 0.2f, kBandBottom = -0.15f;

// 0 ... 1 across the slot that `azimuth` falls in, and that slot's number.
int slot_of(float azimuth, int slots, float& across) {
    const float t = (wrap_angle(azimuth) + kPi) / (2 * kPi) * float(slots);
    const float slot = std::floor(t);
    across = t - slot;
    return int(slot) % slots;
}

float city_nearness(float azimuth) {
    return std::exp(-std::pow(wrap_angle(azimuth - kCityAzimuth) / 0.6f, 2.0f));
}

// The haze over the land, warmer towards the city.
Color haze(float azimuth) {
    return rgb(0.07f, 0.05f, 0.12f) + rgb(0.12f, 0.05f, 0.06f) * city_nearness(azimuth);
}

// The valley floor between its lamps: dark, lit by the haze towards the horizon.
// Below the horizon band the faces show only this; the band's floor is the same
// colour, so no seam shows at the band's lower edge.
Color valley_floor(float azimuth, float elevation) {
    return rgb(0.008f, 0.008f, 0.018f) + haze(azimuth) * (0.6f * std::exp(elevation / 0.03f));
}

float mountain_height(float azimuth) {
    const Vec2 ring{std::cos(azimuth) * 3, std::sin(azimuth) * 3};
    const float broad = 0.5f + 0.5f * fbm2(ring, 5, kSeed);
    const float ridge = 1 - std::fabs(noise2(ring * 2.3f, kSeed + 1));
    return 0.004f + 0.05f * std::pow(broad, 1.6f) + 0.012f * ridge * ridge;
}

float hill_height(float azimuth) {
    const Vec2 ring{std::cos(azimuth) * 6, std::sin(azimuth) * 6};
    return -0.004f + 0.011f * (0.5f + 0.5f * fbm2(ring, 4, kSeed + 2));
}

// Lamps gather in towns and along roads on the valley floor. Both are laid out
// on the ground plane seen from above, so they shrink into the distance.
float lamp_chance(float azimuth, float elevation) {
    const float distance = 1.0f / std::tan(std::max(-elevation, 0.003f));
    const Vec2 ground{distance * std::sin(azimuth) * 0.08f, distance * std::cos(azimuth) * 0.08f};
    const float town = smoothstep(0.25f, 0.6f, fbm2(ground * 0.7f, 4, kSeed + 5));
    const float road = smoothstep(0.05f, 0.0f, std::fabs(noise2(ground * 0.35f, kSeed + 6)));
    const float farAway = std::exp(-distance / 120.0f);
    return (0.004f + 0.5f * town + 0.35f * road) * farAway;
}

struct Foreground {
    float cover = 0;
    Color light; // premultiplied, already including the cover
};

// What the land shows at one point of the ring.
Foreground horizon_point(float azimuth, float elevation) {
    Foreground out;

    // Near hills and the valley floor, in front of everything.
    if (elevation < hill_height(azimuth)) {
        Color ground = valley_floor(azimuth, elevation);
        float across = 0;
        const int column = slot_of(azimuth, kLampColumns, across);
        const int row = int(std::floor(-elevation / kLampRow));
        const uint32_t h = hash3(uint32_t(column), uint32_t(row), kSeed + 3);
        const float chance = lamp_chance(azimuth, elevation) * (0.4f + city_nearness(azimuth));
        const float rowAcross = -elevation / kLampRow - float(row);
        if (hash_to_unit(h) < chance && std::fabs(across - 0.5f) < 0.2f &&
            std::fabs(rowAcross - 0.5f) < 0.3f) {
            const bool cool = hash_to_unit(hash1(h)) < 0.2f;
            ground = cool ? rgb(0.5f, 0.8f, 1.0f) : rgb(1.0f, 0.72f, 0.4f);
        }
        out.cover = 1;
        out.light = ground;
        return out;
    }

    // The city: blocks of towers with lit windows, neon strips and red lights.
    float across = 0;
    const int slot = slot_of(azimuth, kBuildings, across);
    const uint32_t h = hash3(uint32_t(slot), 17, kSeed + 4);
    const float slotCentre = (float(slot) + 0.5f) / kBuildings * 2 * kPi - kPi;
    const float offset = std::fabs(wrap_angle(slotCentre - kCityAzimuth));
    if (offset < kCitySpan && hash_to_unit(h) > 0.1f) {
        const float envelope = std::pow(1 - offset / kCitySpan, 0.7f);
        const float tall = hash_to_unit(hash1(h + 1));
        float height = envelope * (0.014f + 0.1f * std::pow(tall, 1.8f));
        const bool tower = hash_to_unit(hash1(h + 2)) < 0.12f && envelope > 0.4f;
        // Towers rise in a narrower setback and carry a mast with a red light.
        if (tower && std::fabs(across - 0.5f) < 0.22f) height += 0.03f;
        if (tower && std::fabs(across - 0.5f) < 0.04f && elevation < height + 0.012f &&
            elevation >= height) {
            out.cover = 1;
            out.light = rgb(0.03f, 0.02f, 0.04f);
            if (elevation > height + 0.009f) out.light = rgb(1.0f, 0.15f, 0.1f);
            return out;
        }
        if (elevation < height) {
            Color wall = rgb(0.02f, 0.02f, 0.045f);
            const int column = int(across * 3);
            const int row = int(std::floor(elevation / kWindowRow));
            const float inColumn = across * 3 - float(column);
            const float inRow = elevation / kWindowRow - float(row);
            const uint32_t w = hash3(uint32_t(slot), uint32_t(column), uint32_t(row) + kSeed);
            if (elevation < height - 0.004f && std::fabs(inColumn - 0.5f) < 0.28f &&
                std::fabs(inRow - 0.5f) < 0.25f && hash_to_unit(w) < 0.28f) {
                const float warm = hash_to_unit(hash1(w));
                wall = warm < 0.8f ? rgb(1.0f, 0.76f, 0.42f) * (0.5f + 0.5f * warm)
                                   : rgb(0.55f, 0.85f, 1.0f) * 0.8f;
            }
            const float sign = hash_to_unit(hash1(h + 3));
            const Color neon =
                hash_to_unit(hash1(h + 4)) < 0.5f ? rgb(1.0f, 0.2f, 0.75f) : rgb(0.2f, 0.9f, 1.0f);
            if (sign < 0.12f && across > 0.08f && across < 0.16f && elevation > height * 0.45f &&
                elevation < height - 0.004f)
                wall = neon;
            if (sign > 0.9f && elevation > height - 0.0035f && elevation < height - 0.0015f)
                wall = neon;
            out.cover = 1;
            out.light = wall;
            return out;
        }
    }

    // Far mountains, blue with distance, their feet lost in the haze.
    if (elevation < mountain_height(azimuth)) {
        const float feet = std::exp(-std::max(elevation, 0.0f) / 0.012f);
        out.cover = 1;
        out.light = mix(rgb(0.04f, 0.036f, 0.09f), haze(azimuth), 0.7f * feet);
        return out;
    }
    return out;
}

} // namespace

Color over_horizon(Color sky, float azimuth, float elevation, float texel) {
    if (elevation > kBandTop) return sky;
    if (elevation < kBandBottom) return valley_floor(azimuth, elevation);
    // 3 x 3 samples across the texel: windows and lamps are smaller than a texel.
    Foreground sum;
    const float step = texel / 3;
    const float stretch = 1.0f / std::max(std::cos(elevation), 0.2f);
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            const Foreground f = horizon_point(azimuth + i * step * stretch, elevation + j * step);
            sum.cover += f.cover;
            sum.light = sum.light + f.light * f.cover;
        }
    const float cover = sum.cover / 9;
    Color out = sky * (1 - cover) + sum.light * (1.0f / 9);
    out.a = 1;
    return out;
}

} // namespace assetgen
