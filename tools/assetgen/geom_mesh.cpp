/*
 * Joins transformed parts into one indexed mesh, remaps their texture coordinates, and converts
 * the result to the layout of the file writers. Parts are changed in place by in_rect, project_uv
 * and facet, which return the same mesh so that calls can be nested, and append then copies them
 * into a larger mesh. Both conversions first run tidied, so leftovers from earlier steps do no
 * harm. After that the order of positions is fixed, and every frame lists them in that same order
 * because all frames share one set of faces.
 */
#include "geom_mesh.h"

#include <algorithm>
#include <map>

namespace geom {

// part must be a different mesh from dst, since the loops read part while dst grows.
void append(Mesh& dst, const Mesh& part, const Mat& xf, int bone) {
    // Taken before anything is added: with 8 positions and 24 texture coordinates already in dst,
    // the part's corner (0, 0) becomes (8, 24).
    const uint32_t basePos = uint32_t(dst.pos.size()), baseUv = uint32_t(dst.uv.size());
    for (size_t i = 0; i < part.pos.size(); ++i) {
        dst.pos.push_back(xf.point(part.pos[i]));
        dst.bone.push_back(bone >= 0 ? bone : part.bone[i]);
    }
    dst.uv.insert(dst.uv.end(), part.uv.begin(), part.uv.end());
    const bool mirrored = xf.determinant() < 0;
    for (const Tri& t : part.tris) {
        Tri n = t;
        for (int k = 0; k < 3; ++k) {
            n.v[k] += basePos;
            n.t[k] += baseUv;
        }
        // Mirroring reverses the order of the corners as seen from outside. Swapping two of them
        // restores it, and the texture indices must be swapped along with the positions so that
        // each corner keeps its own coordinate.
        if (mirrored) {
            std::swap(n.v[1], n.v[2]);
            std::swap(n.t[1], n.t[2]);
        }
        dst.tris.push_back(n);
    }
}

Mesh& in_rect(Mesh& part, Rect r) {
    for (V2& t : part.uv) {
        // A linear map, so 0.5 in a rectangle from 0.25 to 0.75 stays 0.5 and 0 becomes 0.25. A
        // second call maps the already moved values again.
        t.x = r.u0 + t.x * (r.u1 - r.u0);
        t.y = r.v0 + t.y * (r.v1 - r.v0);
    }
    return part;
}

Mesh& project_uv(Mesh& part, int uAxis, float uLo, float uHi, int vAxis, float vLo, float vHi) {
    auto coord = [](V3 p, int a) { return a == 0 ? p.x : a == 1 ? p.y : p.z; };
    part.uv.clear();
    for (Tri& t : part.tris)
        for (int k = 0; k < 3; ++k) {
            // Each corner gets a fresh coordinate, even where triangles share a position; tidied
            // merges the equal ones later. With vLo 0 and vHi 4, a point at height 3 gets v =
            // 0.25. The two ends of each range must differ, as their difference is the divisor.
            const V3 p = part.pos[t.v[k]];
            t.t[k] = part.texcoord((coord(p, uAxis) - uLo) / (uHi - uLo),
                                   (vHi - coord(p, vAxis)) / (vHi - vLo));
        }
    return part;
}

Mesh& facet(Mesh& part) {
    Mesh flat;
    // Texture coordinates are copied whole, so the triangles' t indices stay valid while the v
    // indices are replaced.
    flat.uv = part.uv;
    for (const Tri& t : part.tris) {
        Tri n = t;
        for (int k = 0; k < 3; ++k) n.v[k] = flat.vertex(part.pos[t.v[k]], part.bone[t.v[k]]);
        flat.tris.push_back(n);
    }
    part = std::move(flat);
    return part;
}

namespace {

// Drops positions no triangle uses and merges equal texture coordinates, so
// the files carry nothing the game would not draw.
Mesh tidied(const Mesh& mesh) {
    Mesh out;
    // Holds the new index of each old position, or -1 until a triangle uses it. Positions are
    // matched by index and not by value, because merging coincident ones would smooth away the
    // hard edges.
    std::vector<int64_t> newPos(mesh.pos.size(), -1);
    std::map<std::pair<float, float>, uint32_t> uvIndex;
    for (Tri t : mesh.tris) {
        for (int k = 0; k < 3; ++k) {
            int64_t& p = newPos[t.v[k]];
            if (p < 0) p = out.vertex(mesh.pos[t.v[k]], mesh.bone[t.v[k]]);
            t.v[k] = uint32_t(p);
            const V2 uv = mesh.uv[t.t[k]];
            // The size passed in is the index the coordinate will get if it is new; otherwise the
            // existing entry is kept and its index reused. Equality is exact, so values that
            // differ by rounding stay apart.
            auto [it, added] = uvIndex.try_emplace({uv.x, uv.y}, uint32_t(out.uv.size()));
            if (added) out.uv.push_back(uv);
            t.t[k] = it->second;
        }
        out.tris.push_back(t);
    }
    return out;
}

std::vector<meshio::Face> faces_of(const Mesh& mesh, bool keepTexcoords) {
    std::vector<meshio::Face> faces;
    faces.reserve(mesh.tris.size());
    for (const Tri& t : mesh.tris) {
        meshio::Face f;
        for (int k = 0; k < 3; ++k) {
            // Indices narrow to 16 bits here, so a tidied mesh must stay within 65536 positions
            // and, if they are kept, 65536 texture coordinates.
            f.v[k] = uint16_t(t.v[k]);
            f.t[k] = keepTexcoords ? uint16_t(t.t[k]) : 0;
        }
        faces.push_back(f);
    }
    return faces;
}

// The builders count v down from the picture's top row; the files take the
// OpenGL convention, v = 0 at the bottom row, as the engine uploads pictures.
// 1 - v turns every repeat of a tiled surface over in place; the writer moves
// coordinates below 0 up by whole repeats.
std::vector<meshio::TexCoord> texcoords_of(const Mesh& mesh) {
    std::vector<meshio::TexCoord> out;
    out.reserve(mesh.uv.size());
    for (const V2& t : mesh.uv) out.push_back({t.x, 1 - t.y});
    return out;
}

} // namespace

meshio::Mesh to_static(const Mesh& source) {
    const Mesh mesh = tidied(source);
    meshio::Mesh out;
    std::vector<meshio::Vec3> frame;
    frame.reserve(mesh.pos.size());
    // Bones are ignored here: a static mesh is written as one frame with its positions as they
    // stand.
    for (const V3& p : mesh.pos) frame.push_back({p.x, p.y, p.z});
    out.frames.push_back(std::move(frame));
    out.texcoords = texcoords_of(mesh);
    out.groups.push_back(faces_of(mesh, true));
    return out;
}

meshio::Mesh to_animated(const Mesh& source, const std::vector<std::vector<Mat>>& frames,
                         bool keepTexcoords) {
    const Mesh mesh = tidied(source);
    meshio::Mesh out;
    for (const auto& bones : frames) {
        std::vector<meshio::Vec3> frame;
        frame.reserve(mesh.pos.size());
        for (size_t i = 0; i < mesh.pos.size(); ++i) {
            // Each position follows exactly one bone, without blending, so every frame needs a
            // matrix for each bone index the mesh uses.
            const V3 p = bones[size_t(mesh.bone[i])].point(mesh.pos[i]);
            frame.push_back({p.x, p.y, p.z});
        }
        out.frames.push_back(std::move(frame));
    }
    if (keepTexcoords) out.texcoords = texcoords_of(mesh);
    out.groups.push_back(faces_of(mesh, keepTexcoords));
    return out;
}

} // namespace geom
