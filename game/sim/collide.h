// The level's outlines as obstacles: which outlines stop which mover, which are
// near the view, and the push-out of a circle mover. The geometric tests
// themselves are geometry.h's.
#pragma once

#include "geometry.h"

#include "world/world.h"

#include <navro3d.h>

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

// Some object named "enemy..." is closer to (x, z) than sqrt(r2), scanning in index
// order; false whenever the spot (radius 5) is out of the last frame's view.
bool EnemyNear(float x, float z, float r2);
// Whether an outline that stops enemies, near the view (radius 20), cuts the line
// from (fromX, fromZ) to (toX, toZ): an enemy's line of sight to the player.
bool SightBlocked(float fromX, float fromZ, float toX, float toZ);
// Pulls the camera's Pos in front of every "wall" segment that cuts the line from
// View to Pos nearer to the player at (px, pz) than the camera is, 0.1 short of
// the crossing; later segments test the moved camera. Pos.Y stays.
void PullInCamera(TCamera3D& camera, float px, float pz);
// The editor's sight test: Active = 0 when walls or doors in view hide both sides
// of the object (its radius either side of the line to the camera), else 1.
void OcclusionTest(TMinimal& o);
