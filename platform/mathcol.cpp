// Whole-degree trigonometry, rounding, distances and the two circle tests the game
// and the 3D library build outlines, aim and pick with.
#include "internal.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;

// One entry per degree. Each quadrant is derived from the first, so sin(180 - a)
// equals sin(a) bit for bit and the multiples of 90 are exactly 0 and +-1: world
// outlines built from M_Cos / M_Sin then close without hairline gaps.
const std::array<float, 360> g_sine = [] {
    std::array<float, 360> table{};
    for (int degree = 0; degree <= 90; ++degree) {
        const float value =
            degree == 90 ? 1.0f : static_cast<float>(std::sin(degree * kPi / 180.0));
        table[degree] = value;
        table[(180 - degree) % 360] = value;
        table[(180 + degree) % 360] = -value;
        table[(360 - degree) % 360] = -value;
    }
    table[0] = table[180] = 0.0f; // the mirrored copies above left -0 there
    return table;
}();

// Any int32, negative too, mapped to 0 ... 359.
int wrap_degrees(int64_t degrees) {
    const int64_t wrapped = degrees % 360;
    return static_cast<int>(wrapped < 0 ? wrapped + 360 : wrapped);
}

double squared(double value) {
    return value * value;
}

// Whether (px, py) is within radius of the segment a-b. The interior case compares
// through the cross product so that a point at exactly the radius from a slanted
// edge is not lost to the rounding of a projected foot point.
bool segment_within(const TPoint2D& a, const TPoint2D& b, double px, double py, double radius) {
    const double ex = double(b.X) - a.X, ey = double(b.Y) - a.Y;
    const double ax = px - a.X, ay = py - a.Y;
    const double length2 = ex * ex + ey * ey;
    const double along = ax * ex + ay * ey;
    const double radius2 = radius * radius;
    if (length2 == 0.0 || along <= 0.0) return ax * ax + ay * ay <= radius2;
    if (along >= length2) return squared(px - b.X) + squared(py - b.Y) <= radius2;
    return squared(ex * ay - ey * ax) <= radius2 * length2;
}

} // namespace

extern "C" {

NAVRO_API float M_Sin(int32_t degrees) {
    return g_sine[wrap_degrees(degrees)];
}

NAVRO_API float M_Cos(int32_t degrees) {
    return g_sine[wrap_degrees(int64_t(degrees) + 90)];
}

// NaN gives 0 and values beyond the int32 range saturate: the game runs with
// floating-point exceptions masked, so infinities do reach here.
NAVRO_API int32_t M_Round(double x) {
    if (std::isnan(x)) return 0;
    const double rounded = std::round(x);
    if (rounded >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (rounded <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

NAVRO_API float M_Distance(float x1, float y1, float x2, float y2) {
    return static_cast<float>(std::sqrt(squared(double(x2) - x1) + squared(double(y2) - y1)));
}

// atan2 of the difference, rounded to whole degrees; the same two points give 0.
NAVRO_API int32_t M_FindAngle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const double dx = double(x2) - x1, dy = double(y2) - y1;
    if (dx == 0.0 && dy == 0.0) return 0;
    return wrap_degrees(M_Round(std::atan2(dy, dx) * 180.0 / kPi));
}

// Edges only: a circle lying wholly inside a closed outline touches none of them.
// A negative radius touches nothing.
NAVRO_API bool Col_PolyLineVsCircle(const TPolyLine2D* line, const TCircle* circle) {
    if (!line || !circle || !line->Points || line->Count <= 0 || circle->Radius < 0) return false;
    for (int32_t i = 0; i < line->Count; ++i)
        if (segment_within(line->Points[i], line->Points[i + 1], circle->X, circle->Y,
                           circle->Radius))
            return true;
    return false;
}

NAVRO_API bool Col_PointInCircle(float x, float y, const TCircle* circle) {
    if (!circle || circle->Radius < 0) return false;
    return squared(double(x) - circle->X) + squared(double(y) - circle->Y) <=
           squared(circle->Radius);
}

} // extern "C"
