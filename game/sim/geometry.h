// The flat collision world's toolkit: vectors on the ground plane (X, Z) and the
// geometric tests of movers against outline segments. Nothing here reads the
// world; collide.h applies the tests to its outlines.
#pragma once

#include "world/world.h"

#include <cstdint>

TVec2 Vec2Make(float x, float z);
TVec2 Vec2To(TVec2 a, TVec2 b); // b - a
TVec2 Vec2Sub(TVec2 a, TVec2 b);
TVec2 Vec2Neg(TVec2 a);
TVec2 Vec2Add(TVec2 a, TVec2 b);
TVec2 Vec2Scale(TVec2 a, float s);
float Vec2Dot(TVec2 a, TVec2 b);
float Vec2Length(TVec2 a);
float Vec2LengthSq(TVec2 a);
// a times the float nearest 1 / length.
TVec2 Vec2Unit(TVec2 a);
// Divides a by its length in place; returns the length it had.
float Vec2Normalize(TVec2& a);
void Vec2SubFrom(TVec2& a, TVec2 b);

// (x1 - x2)^2 + (z1 - z2)^2 as a float.
float DistSq(float x1, float z1, float x2, float z2);
// The direction from the first point to the second, in radians.
double AngleTo(double x1, double z1, double x2, double z2);

enum { kParallel = 0, kCross = 1, kApart = -1 };
// Whether segments A1-A2 and B1-B2 cross (ends count), and where: kCross with h set,
// kApart, or kParallel when they are (nearly) parallel, even if they overlap.
int32_t SegmentCross(TVec2 a1, TVec2 a2, TVec2 b1, TVec2 b2, TVec2& h);
int32_t SegmentCrossTest(TVec2 a1, TVec2 a2, TVec2 b1, TVec2 b2);

// Which point of a segment is closest: its first end, a point inside, its second end.
enum class SegmentEnd { First = 0, Inside = 1, Second = 2 };
// The squared distance from c to segment a-b; w = closest point - c.
float ClosestOnSegment(TVec2 c, TVec2 a, TVec2 b, TVec2& w, SegmentEnd& end);
// Whether the circle (c, r) touches segment a-b (touching counts). On contact n is
// the unit vector from the closest point to c and depth = r - distance, so moving
// the centre by n * depth leaves it exactly r from the segment. A centre lying on
// the segment is pushed out along the segment's left normal by r.
bool CircleHitsSegment(TVec2 a, TVec2 b, TVec2 c, float r, TVec2& n, float& depth);
