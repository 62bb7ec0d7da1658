// What both mesh fuzz targets check after decoding: no count may promise more
// entries than the input's bytes could describe.
#pragma once

#include "mesh_main.h"

#include <cstdio>
#include <cstdlib>

namespace fuzzcheck {

inline void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "mesh decoding broke a bound: %s\n", what);
    std::abort();
}

inline void expect_bounded(const TGroup* groups, int32_t group_count, int32_t flags, int32_t frames,
                           int32_t vertices, int32_t tex_coords, size_t bytes) {
    require(group_count >= 0 && frames >= 0 && vertices >= 0 && tex_coords >= 0, "negative count");
    size_t faces = 0;
    for (int32_t g = 0; g < group_count; ++g) {
        require(groups[g].Count >= 0, "negative face count");
        faces += static_cast<size_t>(groups[g].Count);
    }
    const size_t stride = (flags & MESH_BYTE_VERTICES) ? 3 : 6;
    require(4 * static_cast<size_t>(group_count) <= bytes, "groups");
    require(12 * faces <= bytes, "faces");
    require(12 * static_cast<size_t>(frames) <= bytes, "frames");
    require(stride * static_cast<size_t>(vertices) * static_cast<size_t>(frames ? frames : 1) <=
                bytes,
            "vertices");
    require(2 * static_cast<size_t>(tex_coords) <= bytes, "texture coordinates");
}

// Keeps the reads from being optimised away.
struct Sum {
    volatile float total = 0;
    void add(const TVector3& v) { total = total + v.X + v.Y + v.Z; }
    void add(const TTexCoord& t) { total = total + t.U + t.V; }
};

} // namespace fuzzcheck
