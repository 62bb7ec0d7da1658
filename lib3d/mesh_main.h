// What the two mesh formats share: the bounded reader over a file image, group and
// face reading, the vertex normals, the face walk every draw uses, and the two
// pools of 1024 slots. Internal to the library.
#pragma once

#include "internal.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace n3d {

static_assert(std::endian::native == std::endian::little, "the mesh files are little-endian");
static_assert(sizeof(TFace) == 12, "faces are read as 12 raw bytes");

constexpr int32_t kMeshPoolSize = 1024;

// A file image read front to back. Reads past the end give zero bytes, so a
// truncated file decodes as if it were padded with zeros.
struct ByteReader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;

    size_t remaining() const { return pos < size ? size - pos : 0; }
    void read(void* out, size_t n) {
        size_t have = remaining() < n ? remaining() : n;
        if (have) std::memcpy(out, data + pos, have);
        if (have < n) std::memset(static_cast<uint8_t*>(out) + have, 0, n - have);
        pos += n;
        if (pos > size) pos = size;
    }
    void skip(size_t n) { pos = n < remaining() ? pos + n : size; }
    int32_t i32() {
        int32_t v;
        read(&v, 4);
        return v;
    }
    float f32() {
        float v;
        read(&v, 4);
        return v;
    }
    // True when the next bytes equal the magic (a shorter file never matches).
    bool magic(const char* text, size_t n) {
        bool match = remaining() >= n && std::memcmp(data + pos, text, n) == 0;
        pos = pos + n < size ? pos + n : size;
        return match;
    }
};

// A count from the file, limited to the entries that the rest of the file could
// hold at entry_bytes each, so no count makes us allocate more than the file
// could describe. Negative counts read as 0.
int32_t bounded_count(int32_t promised, size_t entry_bytes, const ByteReader& in);
// After an array whose count had to be bounded: the file ended inside it, so what
// would have followed it is missing too (read as zeros, not from the array's tail).
inline void end_if_cut(ByteReader& in, int32_t promised, int32_t kept) {
    if (kept < promised) in.pos = in.size;
}

// Reads the face count of each of the promised groups and sizes their faces (zero
// filled). The groups are limited by the bytes left for their counts, the face
// counts together by the bytes left after them.
void read_group_counts(ByteReader& in, int32_t promised, int32_t& group_count, TGroup*& groups);
// Reads the faces of every group in order; faces past the end of the file stay zero.
void read_faces(ByteReader& in, int32_t group_count, TGroup* groups);
// A face names its texture coordinates by 16-bit indices: no mesh needs more.
constexpr int32_t kMaxTexCoords = 65536;
// Sizes the texture coordinates to max(count, 1) and, when the file stores them,
// reads count entries of two unsigned bytes; the others stay (0, 0). The count
// was read before the positions, so it is bounded here: by the bytes after them
// when the file stores the entries, else by kMaxTexCoords (they are all (0, 0)).
void read_tex_coords(ByteReader& in, int32_t flags, float scale_u, float scale_v, int32_t promised,
                     int32_t& count, TTexCoord*& coords);
// Decodes the first `count` of `stored` quantised positions (8- or 16-bit per
// Flags) with one scale and offset, and steps over the rest: when the count had
// to be bounded, what follows still starts where the file says.
void read_positions(ByteReader& in, int32_t flags, const float offset[3], const float scale[3],
                    int32_t count, int32_t stored, TVector3* out);

inline bool vertex_in_range(const TFace& f, int32_t vertex_count) {
    return f.V1 < vertex_count && f.V2 < vertex_count && f.V3 < vertex_count;
}

// Per vertex while the normals are summed: the face vectors' sum in lanes 0-2 and
// how many faces use it in lane 3, added four lanes at once. Each lane is one IEEE
// single addition, so the sums are bit for bit those of adding one by one. The
// caller keeps them across frames.
typedef float NormalSum __attribute__((vector_size(16)));

// Smooth vertex normals of one set of positions, in one pass over the faces:
// each vertex sums the face vectors (a - c) x (c - b) of the faces that use it,
// in face order and once per face, then the sum divided by minus the count is
// normalised (n3d::divide and n3d::normalize, as Vector_DivV and
// Vector_Normalize compute them). Faces
// naming a vertex past the positions are skipped, as they are when drawing.
// Unused vertices get (0, 0, 0).
void compute_normals(const TVector3* positions, int32_t vertex_count, const TGroup* groups,
                     int32_t group_count, TVector3* normals, std::vector<NormalSum>& sums);

// Clamps a group or frame number into 0 ... count - 1 (count > 0).
inline int32_t clamp_index(int32_t value, int32_t count) {
    return value < 0 ? 0 : value >= count ? count - 1 : value;
}

// Calls corner(vertex, texcoord) for the three corners of every drawable face of
// groups first ... last, where texcoord points at TexCoords[T] or, for an index
// past them, at (0, 0). Faces naming a vertex past vertex_count are dropped.
// Returning false from face_filter(face) skips a face (the frustum test).
extern const TTexCoord kZeroTexCoord;
template <class FaceFilter, class Corner>
void walk_faces(const TGroup* groups, int32_t first, int32_t last, int32_t vertex_count,
                const TTexCoord* tex_coords, int32_t tex_coord_slots, FaceFilter&& face_filter,
                Corner&& corner) {
    for (int32_t g = first; g <= last; ++g) {
        const TGroup& group = groups[g];
        for (int32_t i = 0; i < group.Count; ++i) {
            const TFace& f = group.Faces[i];
            if (!vertex_in_range(f, vertex_count) || !face_filter(f)) continue;
            const uint16_t vs[3] = {f.V1, f.V2, f.V3};
            const uint16_t ts[3] = {f.T1, f.T2, f.T3};
            for (int k = 0; k < 3; ++k) {
                const TTexCoord* t = ts[k] < tex_coord_slots ? &tex_coords[ts[k]] : &kZeroTexCoord;
                corner(vs[k], t);
            }
        }
    }
}

// ---- pools ---------------------------------------------------------------------
// Hands out the lowest free slot below the high-water mark, else the next new one;
// NULL when all 1024 are in use. The slot is empty (counts zero, no arrays).
TStaticMesh* take_static_slot();
TFFAnimMesh* take_anim_slot();
// Empties the slot at that address and marks it free; other pointers do nothing.
void release_static_slot(const TStaticMesh* mesh);
void release_anim_slot(const TFFAnimMesh* mesh);

void clear_static_mesh(TStaticMesh& mesh);
void clear_anim_mesh(TFFAnimMesh& mesh);

// Decode a file image into an empty mesh. False when the magic does not match;
// the decoding goes on regardless.
bool parse_static_mesh(const uint8_t* data, size_t size, TStaticMesh& mesh);
bool parse_anim_mesh(const uint8_t* data, size_t size, TFFAnimMesh& mesh);

// SMesh_LoadFromFile and FFAMesh_LoadFromFile: a slot from the pool, then the
// whole file decoded into it. A full pool leaves *out NULL and reports; a wrong
// magic reports the file name and keeps what was decoded.
template <class Mesh>
void load_mesh(const char* file_name, Mesh** out, const char* kind, Mesh* (*take_slot)(),
               bool (*parse)(const uint8_t*, size_t, Mesh&)) {
    if (!out) return;
    const std::string name = file_name ? file_name : "";
    *out = take_slot();
    if (!*out) {
        report_error(("No free " + std::string(kind) + " mesh slot for: " + name).c_str());
        return;
    }
    std::string image;
    read_whole_file(file_name, image);
    if (!parse(reinterpret_cast<const uint8_t*>(image.data()), image.size(), **out))
        report_error(name.c_str());
}

// Raises each coordinate of box to the largest of the vertices'.
inline void grow_box(TVector3& box, const TVector3* vertices, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const TVector3& v = vertices[i];
        if (v.X > box.X) box.X = v.X;
        if (v.Y > box.Y) box.Y = v.Y;
        if (v.Z > box.Z) box.Z = v.Z;
    }
}

} // namespace n3d
