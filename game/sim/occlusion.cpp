/*
 * Decides whether an object is hidden by drawing two sight lines on the ground plane, from the
 * camera to the object's opposite edges, and testing them against nearby wall and door outlines.
 * The object starts as visible, so each early return leaves it drawn.
 */
#include "occlusion.h"

#include "collide.h"
#include "geometry.h"
#include "state.h"

#include "world/base.h"
#include "world/view.h"

#include <navro.h>

#include <cmath>
#include <string>

namespace {

constexpr float kSightRadius = 15;

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Floors, walls, doors and the pieces laid over them hide nothing worth testing.
bool NeverHidden(const TMinimal& o) {
    if (StartsWith(o.Name, "wall") || StartsWith(o.Name, "door") || StartsWith(o.Name, "floor"))
        return true;
    for (const char* name :
         {"down1", "up1", "up2", "roof1", "roof2", "glass1", "blood1", "jinn.attack"})
        if (o.Name == name) return true;
    return false;
}

// In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundHalfEven(float v) {
    return static_cast<int32_t>(std::nearbyint(v));
}

} // namespace

void OcclusionTest(TMinimal& o) {
    o.Active = 1;
    const TCamera3D* camera = View.Camera;
    if (!camera || Game.ViewMode == 1 || NeverHidden(o)) return;
    if (!Frustum_SphereIn(&View.ViewFrustum, o.X, 0, o.Z, kSightRadius)) return;
    const TVec2 eye = {camera->Pos.X, camera->Pos.Z};
    const int32_t a = M_FindAngle(RoundHalfEven(o.X), RoundHalfEven(o.Z),
                                  RoundHalfEven(camera->Pos.X), RoundHalfEven(camera->Pos.Z)) +
                      90;
    // The edges lie this far from the centre, at right angles to the line of sight because of the
    // 90 degrees added above.
    const float rho = o.Kind == "sm" ? StaticRadius(o.Name) : AnimRadius(o.Name);
    const TVec2 left = {o.X + M_Cos(a) * rho, o.Z + M_Sin(a) * rho};
    const TVec2 right = {o.X + M_Cos(a - 180) * rho, o.Z + M_Sin(a - 180) * rho};
    // Both flags gather over all outlines, so one wall may cover the left edge and another the
    // right. A sight line parallel to a segment does not count as blocked.
    bool leftHidden = false, rightHidden = false;
    for (int32_t i = 0; i < World.PolyCount; ++i) {
        const tcoltype& poly = World.Polys[i];
        if ((poly.Name != "wall" && poly.Name != "door") || !NearView(poly, kSightRadius)) continue;
        ForEachSegment(poly, [&](TVec2 from, TVec2 to) {
            if (SegmentCrossTest(from, to, eye, left) == kCross) leftHidden = true;
            if (SegmentCrossTest(from, to, eye, right) == kCross) rightHidden = true;
        });
    }
    if (leftHidden && rightHidden) o.Active = 0;
}
