// The level's outlines as obstacles: which outlines stop which mover, which are
// near the view, and the push-out of a circle mover. The geometric tests
// themselves are geometry.h's.
#pragma once

#include "geometry.h"

#include "world/world.h"

#include <cstdint>

// Who asks: each mover is stopped by its own set of outline names.
enum class Mover {
    Player, // "wall", "noway": doors never stop the player
    Enemy,  // "noway", "door", "wall" (also an enemy's line of sight)
    Shot,   // the same three
    Camera, // "wall" only
};

bool Blocks(const tcoltype& poly, Mover who);
// The sphere of that radius around the outline's centre is in the last frame's view.
bool NearView(const tcoltype& poly, float radius);

// Calls f(from, to) for each segment: point i to point i + 1, never the last back
// to the first (a closed outline repeats its first point).
template <typename F> void ForEachSegment(const tcoltype& poly, F f) {
    const auto& points = poly.Line.Points;
    for (size_t i = 0; i + 1 < points.size(); ++i) f(points[i], points[i + 1]);
}

// Pushes the circle (x, z, radius) out of every segment of the outlines that stop
// who, in index order, each test starting where the previous push left it. With
// viewRadius > 0 only outlines near the view count. Returns the segments touched.
int32_t PushOut(float& x, float& z, float radius, Mover who, float viewRadius);
