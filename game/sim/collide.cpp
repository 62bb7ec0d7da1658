/*
 * Tests circles, sight lines and the camera against the level's outlines. Most scans run through
 * World.Polys in index order, pick outlines by name, skip those away from the view, and feed the
 * rest segment by segment to the geometry tests. PushOut and PullInCamera move what they are
 * given, SightBlocked and EnemyNear only answer, and OcclusionTest records its result in the
 * object's Active. The view tests read the shared View.ViewFrustum, so results depend on where the
 * camera last looked.
 */
#include "collide.h"

#include "state.h"

#include "world/base.h"
#include "world/view.h"

#include <navro3d.h>

bool Blocks(const tcoltype& poly, Mover who) {
    const std::string& name = poly.Name;
    switch (who) {
    case Mover::Player:
        return name == "wall" || name == "noway";
    case Mover::Enemy:
    case Mover::Shot:
        return name == "noway" || name == "door" || name == "wall";
    case Mover::Camera:
        return name == "wall";
    }
    // Reached only by a value outside the enumeration, since each listed mover returns above.
    return false;
}

bool NearView(const tcoltype& poly, float radius) {
    return Frustum_SphereIn(&View.ViewFrustum, poly.Line.CX, 0, poly.Line.CZ, radius);
}

int32_t PushOut(float& x, float& z, float radius, Mover who, float viewRadius) {
    int32_t touched = 0;
    for (int32_t i = 0; i < World.PolyCount; ++i) {
        const tcoltype& poly = World.Polys[i];
        if (!Blocks(poly, who) || (viewRadius > 0 && !NearView(poly, viewRadius))) continue;
        ForEachSegment(poly, [&](TVec2 a, TVec2 b) {
            TVec2 n;
            float depth;
            if (!CircleHitsSegment(a, b, {x, z}, radius, n, depth)) return;
            // With n = (0, 1) and depth 0.25, z grows by 0.25 and x stays. A corner where two
            // segments both touch the circle counts twice in the result.
            x += n.X * depth;
            z += n.Z * depth;
            ++touched;
        });
    }
    return touched;
}

bool EnemyNear(float x, float z, float r2) {
    if (!Frustum_SphereIn(&View.ViewFrustum, x, 0, z, 5)) return false;
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& o = World.Objects[i];
        // Both sides are squared, which saves a root, and the limit itself is outside: with r2 =
        // 25, an enemy 3 and 4 units off is not near. A killed enemy no longer counts, because Die
        // renames it.
        if (o.Name.compare(0, 5, "enemy") == 0 && DistSq(x, z, o.X, o.Z) < r2) return true;
    }
    return false;
}

bool SightBlocked(float fromX, float fromZ, float toX, float toZ) {
    const TVec2 from{fromX, fromZ}, to{toX, toZ};
    for (int32_t i = 0; i < World.PolyCount; ++i) {
        const tcoltype& poly = World.Polys[i];
        if (!Blocks(poly, Mover::Enemy) || !NearView(poly, 20)) continue;
        bool blocked = false;
        ForEachSegment(poly, [&](TVec2 a, TVec2 b) {
            TVec2 h;
            // The lambda cannot end ForEachSegment early, so it sets a flag; the outline's other
            // segments are still tested, and the scan stops after it.
            if (SegmentCross(a, b, from, to, h) == kCross) blocked = true;
        });
        if (blocked) return true;
    }
    return false;
}

void PullInCamera(TCamera3D& camera, float px, float pz) {
    for (int32_t i = 0; i < World.PolyCount; ++i) {
        const tcoltype& poly = World.Polys[i];
        // There is no view test here, so walls outside the last frame's view hold the camera too.
        if (!Blocks(poly, Mover::Camera)) continue;
        ForEachSegment(poly, [&](TVec2 a, TVec2 b) {
            const TVec2 view{camera.View.X, camera.View.Z}, pos{camera.Pos.X, camera.Pos.Z};
            TVec2 h;
            if (SegmentCross(a, b, view, pos, h) != kCross) return;
            const float toWall = M_Distance(px, pz, h.X, h.Z);
            // A crossing no nearer to the player than the camera leaves the camera alone.
            if (toWall >= M_Distance(px, pz, pos.X, pos.Z)) return;
            const TVec2 u = Vec2Unit(Vec2Sub(pos, view));
            // With View and the player at (0, 0), Pos at (10, 0) and a wall crossed at (4, 0),
            // toWall is 4 and Pos.X becomes 3.9. A wall at 6 is then no longer cut.
            camera.Pos.X = view.X + u.X * (toWall - 0.1f);
            camera.Pos.Z = view.Z + u.Z * (toWall - 0.1f);
        });
    }
}

namespace {

// Objects that are never hidden: the level's structure, flat stains and the player.
bool AlwaysSeen(const std::string& name) {
    // These match as prefixes, so "wall" also covers "walllift1"; the names further down must
    // match in full.
    for (const char* prefix : {"wall", "door", "floor"})
        if (name.compare(0, std::char_traits<char>::length(prefix), prefix) == 0) return true;
    for (const char* exact :
         {"down1", "up1", "up2", "roof1", "roof2", "glass1", "blood1", "jinn.attack"})
        if (name == exact) return true;
    return false;
}

} // namespace

void OcclusionTest(TMinimal& o) {
    // Seen is the default, so each early return below leaves the object active.
    o.Active = 1;
    if (Game.ViewMode == 1 || AlwaysSeen(o.Name)) return;
    if (!Frustum_SphereIn(&View.ViewFrustum, o.X, 0, o.Z, 15)) return;
    const TVector3 eye = View.Camera->Pos;
    const TVec2 camera{eye.X, eye.Z};
    // The two side points lie either side of the line from the object to the camera.
    const int32_t a = M_FindAngle(M_Round(o.X), M_Round(o.Z), M_Round(eye.X), M_Round(eye.Z)) + 90;
    const float radius = o.Kind == "sm" ? StaticRadius(o.Name) : AnimRadius(o.Name);
    // The angles a and a - 180 are opposite, so for an object at (10, 5) with radius 2 and a = 90
    // the points are (10, 7) and (10, 3).
    const TVec2 left{o.X + M_Cos(a) * radius, o.Z + M_Sin(a) * radius};
    const TVec2 right{o.X + M_Cos(a - 180) * radius, o.Z + M_Sin(a - 180) * radius};
    bool leftHidden = false, rightHidden = false;
    for (int32_t i = 0; i < World.PolyCount; ++i) {
        const tcoltype& poly = World.Polys[i];
        if ((poly.Name != "wall" && poly.Name != "door") || !NearView(poly, 15)) continue;
        ForEachSegment(poly, [&](TVec2 p, TVec2 q) {
            if (SegmentCrossTest(p, q, camera, left) == kCross) leftHidden = true;
            if (SegmentCrossTest(p, q, camera, right) == kCross) rightHidden = true;
        });
    }
    // Different outlines may hide the two sides, but one open side keeps the object active.
    if (leftHidden && rightHidden) o.Active = 0;
}
