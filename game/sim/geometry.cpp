/*
 * Does the vector arithmetic on the ground plane and builds two kinds of test on it. The crossing
 * tests both solve for parameters along the two segments and accept a hit when each lies in 0 to
 * 1. The circle test first finds the segment's closest point, then turns the offset into a push
 * direction and depth. Nothing is stored between calls; results come back by value or through
 * reference parameters.
 */
#include "geometry.h"

#include <cmath>

TVec2 Vec2Make(float x, float z) {
    return {x, z};
}
TVec2 Vec2To(TVec2 a, TVec2 b) {
    return {b.X - a.X, b.Z - a.Z};
}
TVec2 Vec2Sub(TVec2 a, TVec2 b) {
    return {a.X - b.X, a.Z - b.Z};
}
TVec2 Vec2Neg(TVec2 a) {
    return {-a.X, -a.Z};
}
TVec2 Vec2Add(TVec2 a, TVec2 b) {
    return {a.X + b.X, a.Z + b.Z};
}
TVec2 Vec2Scale(TVec2 a, float s) {
    return {a.X * s, a.Z * s};
}
float Vec2Dot(TVec2 a, TVec2 b) {
    return a.X * b.X + a.Z * b.Z;
}
float Vec2Length(TVec2 a) {
    return std::sqrt(a.X * a.X + a.Z * a.Z);
}
float Vec2LengthSq(TVec2 a) {
    return a.X * a.X + a.Z * a.Z;
}
// Needs a vector with length: a zero vector would divide by zero, so CircleHitsSegment checks the
// length before calling.
TVec2 Vec2Unit(TVec2 a) {
    const float factor = static_cast<float>(1.0 / static_cast<double>(Vec2Length(a)));
    return Vec2Scale(a, factor);
}
float Vec2Normalize(TVec2& a) {
    const float length = Vec2Length(a);
    a.X /= length;
    a.Z /= length;
    return length;
}
void Vec2SubFrom(TVec2& a, TVec2 b) {
    a.X -= b.X;
    a.Z -= b.Z;
}

float DistSq(float x1, float z1, float x2, float z2) {
    const float dx = x1 - x2, dz = z1 - z2;
    return dx * dx + dz * dz;
}

double AngleTo(double x1, double z1, double x2, double z2) {
    return std::atan2(z2 - z1, x2 - x1);
}

namespace {

constexpr long double kParallelLimit = 0.001L;

// The crossing parameters along A (ta) and B (tb); false when parallel.
bool CrossParameters(TVec2 a1, TVec2 a2, TVec2 b1, TVec2 b2, long double& ta, long double& tb) {
    const long double ax = a1.X, az = a1.Z, dx = static_cast<long double>(a1.X) - a2.X,
                      dz = static_cast<long double>(a1.Z) - a2.Z;
    const long double ex = static_cast<long double>(b2.X) - b1.X,
                      ez = static_cast<long double>(b2.Z) - b1.Z;
    // The cross product of the two directions, so it shrinks with the segments' lengths as well as
    // with their angle; a segment without length gives 0 and counts as parallel. For (0,0)-(2,0)
    // against (1,-1)-(1,1) it is -4, and ta and tb both come out as 0.5.
    const long double den = dx * ez - dz * ex;
    if (std::fabs(den) < kParallelLimit) return false;
    ta = ((ax - b1.X) * ez - (az - b1.Z) * ex) / den;
    tb = (dx * (az - b1.Z) - dz * (ax - b1.X)) / den;
    return true;
}

bool Within(long double t) {
    return t >= 0 && t <= 1;
}

} // namespace

int32_t SegmentCross(TVec2 a1, TVec2 a2, TVec2 b1, TVec2 b2, TVec2& h) {
    long double ta = 0, tb = 0;
    if (!CrossParameters(a1, a2, b1, b2, ta, tb)) return kParallel;
    if (!Within(ta) || !Within(tb)) return kApart;
    h.X = static_cast<float>(a1.X + ta * (static_cast<long double>(a2.X) - a1.X));
    h.Z = static_cast<float>(a1.Z + ta * (static_cast<long double>(a2.Z) - a1.Z));
    return kCross;
}

int32_t SegmentCrossTest(TVec2 a1, TVec2 a2, TVec2 b1, TVec2 b2) {
    long double ta = 0, tb = 0;
    if (!CrossParameters(a1, a2, b1, b2, ta, tb)) return kParallel;
    return Within(ta) && Within(tb) ? kCross : kApart;
}

float ClosestOnSegment(TVec2 c, TVec2 a, TVec2 b, TVec2& w, SegmentEnd& end) {
    const TVec2 d = Vec2Sub(a, b);
    w = Vec2Sub(a, c);
    const float t = Vec2Dot(w, d);
    // Also catches a segment without length, where t is 0, so the division below never meets a
    // zero length.
    if (t <= 0) {
        end = SegmentEnd::First;
    } else if (t >= Vec2LengthSq(d)) {
        w = Vec2Sub(w, d);
        end = SegmentEnd::Second;
    } else {
        // With a = (0,0), b = (4,0) and c = (1,2), t is 4 of 16, a quarter of the way; w becomes
        // (0,-2) and the result is 4.
        w = Vec2Sub(w, Vec2Scale(d, t / Vec2LengthSq(d)));
        end = SegmentEnd::Inside;
    }
    return Vec2LengthSq(w);
}

bool CircleHitsSegment(TVec2 a, TVec2 b, TVec2 c, float r, TVec2& n, float& depth) {
    TVec2 w;
    SegmentEnd end;
    const float q = ClosestOnSegment(c, a, b, w, end);
    if (q > r * r) return false;
    n = end == SegmentEnd::First    ? Vec2Sub(c, a)
        : end == SegmentEnd::Second ? Vec2Sub(c, b)
                                    : Vec2Neg(w);
    if (Vec2LengthSq(n) == 0) {
        // On the segment itself there is no side to push towards: take the left
        // normal of its direction (or +X for a segment without length).
        const TVec2 along = Vec2To(a, b);
        n = Vec2LengthSq(along) > 0 ? Vec2Unit(Vec2Make(-along.Z, along.X)) : Vec2Make(1, 0);
        depth = r;
        return true;
    }
    // Vec2Normalize returns the length from before its division, which is the distance: at
    // distance 2 and radius 3 the depth is 1.
    depth = r - Vec2Normalize(n);
    return true;
}
