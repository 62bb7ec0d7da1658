// The night sky as a function of view direction, shared by the sky-box faces.
// Y is up; azimuth 0 looks along -Z and grows towards +X.
#pragma once

#include "paint_image.h"

#include <vector>

namespace assetgen {

// Where the moon stands: along the white sky glow the game draws at (-5, 3, -5)
// from the eye, so that glow becomes the moon's halo.
inline paint::Vec3 moon_direction() {
    return paint::normalize({-5, 3, -5});
}
// The city lies under the warm glow the game draws at (5, 3, -5).
constexpr float kCityAzimuth = 0.7854f;

// The same angle in [-pi, pi].
inline float wrap_angle(float a) {
    while (a > paint::kPi) a -= 2 * paint::kPi;
    while (a < -paint::kPi) a += 2 * paint::kPi;
    return a;
}
// The angle between two unit directions, in radians.
inline float angle_between(paint::Vec3 a, paint::Vec3 b) {
    return std::acos(std::clamp(dot(a, b), -1.0f, 1.0f));
}

// Mountains, the city skyline and the dark valley in front of them, laid over
// the sky colour seen at this azimuth and elevation (radians).
paint::Color over_horizon(paint::Color sky, float azimuth, float elevation, float texel);

class NightSky {
  public:
    NightSky();
    // Colour seen along unit direction d; `texel` is the angle one texel spans
    // there (radians), which sets how soft edges and stars are.
    paint::Color at(paint::Vec3 d, float texel) const;

  private:
    struct Crater {
        float x, y, radius, depth;
    };
    struct BrightStar {
        paint::Vec3 direction;
        paint::Color colour;
        float brightness;
    };
    paint::Vec3 moon_, moonRight_, moonUp_;
    std::vector<Crater> craters_;
    std::vector<BrightStar> brightStars_;

    paint::Color sky(paint::Vec3 d, float azimuth, float elevation) const;
    paint::Color stars(paint::Vec3 d, float texel) const;
    paint::Color moon_disc(paint::Vec3 d, float texel, float& cover) const;
    float moon_height(float x, float y) const;
};

} // namespace assetgen
