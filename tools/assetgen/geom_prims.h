// Primitive parts in their own coordinates. Texture coordinates run 0..1 over
// each part (move them into a skin rectangle with in_rect) unless a tile size
// is given: then they are world units / tile, for surfaces that repeat. The
// picture's top row is v = 0, so "up" on a face is towards smaller v (the
// files get the OpenGL convention when the mesh is written).
#pragma once

#include "geom_mesh.h"

#include <vector>

namespace geom {

// Axis-aligned box from lo to hi with hard edges. Each face is mapped as seen
// from outside, the picture upright (its top away from +Z on the top and bottom).
Mesh box(V3 lo, V3 hi, float tile = 0);
// The same with its edges and corners cut off by bevel (flat, hard edges).
Mesh chamfer_box(V3 lo, V3 hi, float bevel, float tile = 0);

// Surface of revolution about +Y through profile points (radius, height),
// listed bottom to top along the outside. A repeated point makes a hard crease;
// radius 0 at an end closes it. u runs around, v along the profile. Bands
// between two points at the same height (caps, ledges) are mapped flat, seen
// from above.
Mesh lathe(const std::vector<V2>& profile, int segments, bool smooth = true);
// Upright, from y = 0 to h; r1 is the top radius (0: a cone).
Mesh cylinder(float r0, float r1, float h, int segments, bool caps = true);
// Centred on the origin.
Mesh sphere(float r, int segments, int rings);
// Ring around the Y axis in the XZ plane.
Mesh torus(float major, float minor, int segments, int sides);

// Prism: a simple polygon in the XY plane (counter-clockwise seen from +Z)
// pushed from z = -depth / 2 to +depth / 2. smooth shares the side corners.
Mesh extrude(const std::vector<V2>& polygon, float depth, bool smooth = false, float tile = 0);

// Round tube through path points with a radius per point; bones (optional, one
// per point) put each ring of the tube on its own bone for bending.
Mesh tube(const std::vector<V3>& path, const std::vector<float>& radius, int sides, bool caps,
          const std::vector<int>& bones = {});

// A flat rectangle in the XY plane from (x0, y0) to (x1, y1), facing +Z.
Mesh panel(float x0, float y0, float x1, float y1);

// Splits every triangle into four, `times` over, so that large faces get
// enough vertices for the lighting to show across them.
void tessellate(Mesh& mesh, int times);

// Moves each position along the direction from centre by offset(position);
// positions that coincide stay together, so smooth surfaces stay closed.
template <typename F> void displace(Mesh& mesh, V3 centre, F offset) {
    for (V3& p : mesh.pos) p = p + normalized(p - centre) * offset(p);
}

} // namespace geom
