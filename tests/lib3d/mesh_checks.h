// What the broken-file tests and the fuzz targets check on a decoded mesh: no
// count promises more entries than the input's bytes could describe (texture
// coordinates the file does not store: more than a face can index), and every
// entry the counts promise can be read (the sanitizers see a short array).
#pragma once

#include <navro3d.h>

#include <cstddef>
#include <cstdint>

namespace meshcheck {

// The first bound the counts break, or nullptr when they keep them all. frames is
// 0 for a static mesh.
inline const char* broken_bound(const TGroup* groups, int32_t group_count, int32_t flags,
                                int32_t frames, int32_t vertices, int32_t tex_coords,
                                size_t bytes) {
    if (group_count < 0 || frames < 0 || vertices < 0 || tex_coords < 0) return "negative count";
    size_t faces = 0;
    for (int32_t g = 0; g < group_count; ++g) {
        if (groups[g].Count < 0) return "negative face count";
        faces += static_cast<size_t>(groups[g].Count);
    }
    const size_t stride = (flags & MESH_BYTE_VERTICES) ? 3 : 6;
    if (4 * static_cast<size_t>(group_count) > bytes) return "groups";
    if (sizeof(TFace) * faces > bytes) return "faces";
    if (12 * static_cast<size_t>(frames) > bytes) return "frames";
    if (stride * static_cast<size_t>(vertices) * static_cast<size_t>(frames ? frames : 1) > bytes)
        return "vertices";
    // Coordinates the file does not store are bounded by what a face can index.
    if ((flags & MESH_TEXCOORDS) ? 2 * static_cast<size_t>(tex_coords) > bytes : tex_coords > 65536)
        return "texture coordinates";
    return nullptr;
}

inline const char* broken_bound(const TStaticMesh& m, size_t bytes) {
    return broken_bound(m.Groups, m.GroupCount, m.Flags, 0, m.VertexCount, m.TexCoordCount, bytes);
}
inline const char* broken_bound(const TFFAnimMesh& m, size_t bytes) {
    return broken_bound(m.Groups, m.GroupCount, m.Flags, m.FrameCount, m.VertexCount,
                        m.TexCoordCount, bytes);
}

// Adds what it reads into a volatile total, so optimised builds keep the reads.
struct Sum {
    volatile float total = 0;
    void add(const TVector3& v) { total = total + v.X + v.Y + v.Z; }
    void add(const TTexCoord& t) { total = total + t.U + t.V; }
    void add(const TFace& f) { total = total + float(f.V1 + f.V2 + f.V3 + f.T1 + f.T2 + f.T3); }
    void add(const TVector3* v, int32_t count) {
        for (int32_t i = 0; i < count; ++i) add(v[i]);
    }
    void add_groups(const TGroup* groups, int32_t group_count) {
        for (int32_t g = 0; g < group_count; ++g)
            for (int32_t i = 0; i < groups[g].Count; ++i) add(groups[g].Faces[i]);
    }
    // The texture coordinates always hold at least one entry.
    void add_tex_coords(const TTexCoord* t, int32_t count) {
        for (int32_t i = 0; i < (count > 0 ? count : 1); ++i) add(t[i]);
    }
};

// Reads every entry the counts of a bounded mesh promise.
inline void read_every_entry(const TStaticMesh& m, Sum& sum) {
    sum.add(m.Vertices, m.VertexCount);
    sum.add(m.Normals, m.VertexCount);
    sum.add_tex_coords(m.TexCoords, m.TexCoordCount);
    sum.add_groups(m.Groups, m.GroupCount);
}
inline void read_every_entry(const TFFAnimMesh& m, Sum& sum) {
    for (int32_t f = 0; f < m.FrameCount; ++f) {
        sum.add(m.Vertices[f], m.VertexCount);
        sum.add(m.Normals[f], m.VertexCount);
    }
    sum.add_tex_coords(m.TexCoords, m.TexCoordCount);
    sum.add_groups(m.Groups, m.GroupCount);
}

} // namespace meshcheck
