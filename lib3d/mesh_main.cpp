// Mesh records shared by the ".sm" and ".fam" formats: file reading, the bounded
// decoding helpers, vertex normals and the two pools.
#include "mesh_main.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace n3d {

// Turns raw file bytes into mesh arrays and manages the slots and memory that hold them. The
// reading helpers move one shared ByteReader, so a parser has to call them in file order. Counts
// are cut to what the remaining bytes can hold before arrays are sized, and a cut array leaves the
// reader at the end, so later reads give zeros. Normals need finished positions and faces. Pool
// slots keep their address for life; releasing one frees its arrays and empties it for the next
// load.
const TTexCoord kZeroTexCoord = {0.0f, 0.0f};

bool read_whole_file(const char* name, std::string& out) {
    out.clear();
    int fd = name ? ::open(name, O_RDONLY | O_CLOEXEC) : -1;
    struct stat st;
    // Opening a directory read-only can succeed, so the type is checked before st_size is taken as
    // a length.
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        report_error((std::string("Cannot open file: ") + (name ? name : "")).c_str());
        return false;
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n <= 0) break; // a file that shrank while we read keeps what we got
        done += static_cast<size_t>(n);
    }
    // Drops the zero bytes that the first resize added beyond what was really read.
    out.resize(done);
    ::close(fd);
    return true;
}

int32_t bounded_count(int32_t promised, size_t entry_bytes, const ByteReader& in) {
    if (promised <= 0) return 0;
    // With 13 bytes left and 4-byte entries, 3 fit, so a promise of 10 becomes 3. The narrowing
    // cast is reached only when fits is no larger than promised, so it cannot overflow.
    size_t fits = in.remaining() / entry_bytes;
    return static_cast<size_t>(promised) < fits ? promised : static_cast<int32_t>(fits);
}

namespace {

template <class T> T* zeroed_array(size_t count) {
    return count ? static_cast<T*>(std::calloc(count, sizeof(T))) : nullptr;
}

} // namespace

void read_group_counts(ByteReader& in, int32_t promised, int32_t& group_count, TGroup*& groups) {
    group_count = bounded_count(promised, 4, in);
    groups = zeroed_array<TGroup>(static_cast<size_t>(group_count));
    for (int32_t g = 0; g < group_count; ++g) groups[g].Count = in.i32();
    // All counts are read before any faces are sized, because the budget is the bytes after them.
    // If the group list itself was cut, the budget becomes 0 and every group ends up without
    // faces.
    end_if_cut(in, promised, group_count);
    // The faces come after the vertices, but they cannot outnumber the bytes left.
    size_t budget = in.remaining() / sizeof(TFace);
    for (int32_t g = 0; g < group_count; ++g) {
        // The groups draw on one budget in order: with 360 bytes left it is 30 faces, and counts
        // of 20, 20 and 5 become 20, 10 and 0. Count is overwritten so that it matches the array
        // allocated.
        size_t want = groups[g].Count > 0 ? static_cast<size_t>(groups[g].Count) : 0;
        size_t count = want < budget ? want : budget;
        budget -= count;
        groups[g].Count = static_cast<int32_t>(count);
        groups[g].Faces = zeroed_array<TFace>(count);
    }
}

void read_faces(ByteReader& in, int32_t group_count, TGroup* groups) {
    for (int32_t g = 0; g < group_count; ++g)
        in.read(groups[g].Faces, sizeof(TFace) * static_cast<size_t>(groups[g].Count));
}

void read_tex_coords(ByteReader& in, int32_t flags, float scale_u, float scale_v, int32_t promised,
                     int32_t& count, TTexCoord*& coords) {
    if (!(flags & MESH_TEXCOORDS)) {
        // Nothing stored: the count stands, every entry (0, 0).
        count = promised <= 0 ? 0 : promised < kMaxTexCoords ? promised : kMaxTexCoords;
        // At least one entry exists even for a count of 0, so a lookup of index 0 has something to
        // point at.
        coords = zeroed_array<TTexCoord>(static_cast<size_t>(count > 0 ? count : 1));
        return;
    }
    count = bounded_count(promised, 2, in);
    coords = zeroed_array<TTexCoord>(static_cast<size_t>(count > 0 ? count : 1));
    for (int32_t i = 0; i < count; ++i) {
        uint8_t q[2];
        in.read(q, 2);
        // A stored byte of 128 with a scale of 256 gives 0.5.
        coords[i].U = q[0] / scale_u;
        coords[i].V = q[1] / scale_v;
    }
    end_if_cut(in, promised, count);
}

void read_positions(ByteReader& in, int32_t flags, const float offset[3], const float scale[3],
                    int32_t count, int32_t stored, TVector3* out) {
    const size_t stride = (flags & MESH_BYTE_VERTICES) ? 3 : 6;
    for (int32_t i = 0; i < count; ++i) {
        uint16_t q[3];
        if (stride == 3) {
            uint8_t b[3];
            in.read(b, 3);
            q[0] = b[0], q[1] = b[1], q[2] = b[2];
        } else {
            in.read(q, 6);
        }
        // Both widths arrive here as 16-bit values, so one formula serves them: 200 with scale 100
        // and offset -1 gives 1.
        out[i] = {q[0] / scale[0] + offset[0], q[1] / scale[1] + offset[1],
                  q[2] / scale[2] + offset[2]};
    }
    // A negative stored count comes with a count of 0; unguarded, the difference would turn into a
    // huge size_t.
    if (stored > count) in.skip(stride * static_cast<size_t>(stored - count));
}

void compute_normals(const TVector3* positions, int32_t vertex_count, const TGroup* groups,
                     int32_t group_count, TVector3* normals, std::vector<NormalSum>& sums) {
    if (vertex_count <= 0) return;
    // Resets every sum but keeps the vector's capacity, so repeated calls with the same vector
    // need not reallocate.
    sums.assign(static_cast<size_t>(vertex_count), NormalSum{0.0f, 0.0f, 0.0f, 0.0f});
    for (int32_t g = 0; g < group_count; ++g) {
        for (int32_t i = 0; i < groups[g].Count; ++i) {
            const TFace& f = groups[g].Faces[i];
            if (!vertex_in_range(f, vertex_count)) continue;
            const TVector3 a = positions[f.V1], b = positions[f.V2], c = positions[f.V3];
            const float ax = a.X - c.X, ay = a.Y - c.Y, az = a.Z - c.Z;
            const float bx = c.X - b.X, by = c.Y - b.Y, bz = c.Z - b.Z;
            // The cross product is left unnormalised, so larger faces weigh more. For a = (1, 0,
            // 0), b = (0, 1, 0), c = (0, 0, 0) it is (0, 0, -1), and the negative divisor below
            // turns that into +Z.
            const NormalSum face = {ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx, 1.0f};
            // A face that names a vertex twice counts once for it.
            sums[f.V1] += face;
            if (f.V2 != f.V1) sums[f.V2] += face;
            if (f.V3 != f.V1 && f.V3 != f.V2) sums[f.V3] += face;
        }
    }
    // Vector_DivV(sum, -uses), then Vector_Normalize.
    for (int32_t v = 0; v < vertex_count; ++v) {
        const NormalSum& s = sums[v];
        const TVector3 sum = {s[0], s[1], s[2]};
        // An unused vertex skips the division, which would make its zero sum NaN.
        normals[v] = normalize(s[3] > 0.0f ? divide(sum, -s[3]) : sum);
    }
}

// ---- pools -----------------------------------------------------------------------

namespace {

// A slot is empty whenever it is free: release empties it, and a slot never
// handed out is still as static storage starts, all zero.
template <class Mesh> struct Pool {
    struct Slot {
        Mesh mesh;
        // Set only by release. A slot never handed out also reads false; its index at or above
        // used tells it apart.
        bool Free;
    };
    Slot slots[kMeshPoolSize];
    int32_t used = 0; // slots ever handed out; never shrinks

    Mesh* take() {
        // Released slots go first: with 0 to 4 handed out and 1 and 3 released, the next calls
        // return 1, 3 and then 5.
        for (int32_t i = 0; i < used; ++i) {
            if (slots[i].Free) {
                slots[i].Free = false;
                return &slots[i].mesh;
            }
        }
        if (used == kMeshPoolSize) return nullptr;
        return &slots[used++].mesh;
    }
    void release(const Mesh* mesh, void (*clear)(Mesh&)) {
        for (int32_t i = 0; i < used; ++i) {
            // The pointer is only compared, not followed, so NULL or a foreign address matches no
            // slot.
            if (&slots[i].mesh == mesh) {
                clear(slots[i].mesh);
                slots[i].Free = true;
                return;
            }
        }
    }
};

Pool<TStaticMesh> g_static_pool;
Pool<TFFAnimMesh> g_anim_pool;

void free_groups(TGroup*& groups, int32_t count) {
    // The face arrays are reachable only through groups, so they go first.
    for (int32_t g = 0; g < count; ++g) std::free(groups[g].Faces);
    std::free(groups);
    groups = nullptr;
}

} // namespace

void clear_static_mesh(TStaticMesh& mesh) {
    std::free(mesh.Vertices);
    std::free(mesh.Normals);
    std::free(mesh.TexCoords);
    free_groups(mesh.Groups, mesh.GroupCount);
    // Runs after the frees because free_groups needs GroupCount; it leaves the empty state that
    // take relies on.
    mesh = {};
}

void clear_anim_mesh(TFFAnimMesh& mesh) {
    // Every frame's row points into one block that starts at row 0.
    if (mesh.Vertices) std::free(mesh.Vertices[0]);
    // Row 0 has to be freed before the row table it is read from.
    if (mesh.Normals) std::free(mesh.Normals[0]);
    std::free(mesh.Vertices);
    std::free(mesh.Normals);
    std::free(mesh.TexCoords);
    free_groups(mesh.Groups, mesh.GroupCount);
    mesh = {};
}

TStaticMesh* take_static_slot() {
    return g_static_pool.take();
}
TFFAnimMesh* take_anim_slot() {
    return g_anim_pool.take();
}
void release_static_slot(const TStaticMesh* mesh) {
    g_static_pool.release(mesh, clear_static_mesh);
}
void release_anim_slot(const TFFAnimMesh* mesh) {
    g_anim_pool.release(mesh, clear_anim_mesh);
}

} // namespace n3d
