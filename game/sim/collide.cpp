#include "collide.h"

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
            x += n.X * depth;
            z += n.Z * depth;
            ++touched;
        });
    }
    return touched;
}
