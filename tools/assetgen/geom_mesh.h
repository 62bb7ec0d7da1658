// The mesh the model builders work on: positions and texture coordinates
// indexed separately per triangle corner (as the files store them), so a
// smooth surface can share positions across a texture seam. Every position
// belongs to one bone; static models leave all at bone 0.
//
// Normals are not stored: the game computes them from shared positions, so a
// hard edge is made by giving each side its own positions.
#pragma once

#include "geom_math.h"

#include <cstdint>
#include <vector>

#include "meshio.h"

namespace geom {

struct Tri {
    uint32_t v[3];
    uint32_t t[3];
};

struct Mesh {
    std::vector<V3> pos;
    std::vector<int> bone; // one per position
    std::vector<V2> uv;
    std::vector<Tri> tris;

    uint32_t vertex(V3 p, int boneIndex = 0) {
        pos.push_back(p);
        bone.push_back(boneIndex);
        return uint32_t(pos.size() - 1);
    }
    uint32_t texcoord(float u, float v) {
        uv.push_back({u, v});
        return uint32_t(uv.size() - 1);
    }
    // Corners counter-clockwise as seen from the side the face shows.
    void tri(uint32_t a, uint32_t b, uint32_t c, uint32_t ta, uint32_t tb, uint32_t tc) {
        tris.push_back({{a, b, c}, {ta, tb, tc}});
    }
    // A quad a-b-c-d, counter-clockwise, as two triangles.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t ta, uint32_t tb, uint32_t tc,
              uint32_t td) {
        tri(a, b, c, ta, tb, tc);
        tri(a, c, d, ta, tc, td);
    }
};

// A rectangle of the skin: a part's own texture coordinates 0..1 land in it.
struct Rect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};
constexpr Rect kWhole{};

// Appends part transformed by xf; bone >= 0 puts all of it on that bone. A
// mirroring transform keeps the faces facing outwards.
void append(Mesh& dst, const Mesh& part, const Mat& xf = Mat{}, int bone = -1);
// Moves the part's texture coordinates from 0..1 into r (values outside 0..1
// extend beyond it, for tiling).
Mesh& in_rect(Mesh& part, Rect r);
// Replaces the part's texture coordinates by a flat projection: u follows
// axis uAxis (0 x, 1 y, 2 z) from lo to hi, v the axis vAxis downwards from
// hi to lo (the picture upright).
Mesh& project_uv(Mesh& part, int uAxis, float uLo, float uHi, int vAxis, float vLo, float vHi);
// Gives every triangle its own corners, so the game shades each face flat.
Mesh& facet(Mesh& part);

// Conversions to what the file writers take. A static mesh keeps its texture
// coordinates, turned over to the files' v = 0 at the picture's bottom row;
// animated ones are drawn sphere-mapped, so they may drop them.
meshio::Mesh to_static(const Mesh& mesh);
// frames[f][b] places bone b in frame f.
meshio::Mesh to_animated(const Mesh& mesh, const std::vector<std::vector<Mat>>& frames,
                         bool keepTexcoords);

} // namespace geom
