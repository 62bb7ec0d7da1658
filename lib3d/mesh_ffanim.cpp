// Frame-animated meshes: the ".fam" file (every frame's positions with its own
// scales; faces, groups and texture coordinates shared), drawing one frame or a
// blend of two, and the bounding corner over all frames.
#include "mesh_main.h"

#include <GL/gl.h>

#include <cstdlib>
#include <vector>

namespace n3d {

namespace {

// FrameCount rows into one block of FrameCount x VertexCount zeroed entries.
TVector3** frame_rows(int32_t frames, int32_t vertices) {
    // No rows at all for a mesh without frames; the draw calls and FFAMesh_GetBox check FrameCount
    // before they touch a row.
    if (frames <= 0) return nullptr;
    auto** rows = static_cast<TVector3**>(std::calloc(static_cast<size_t>(frames), sizeof(void*)));
    const auto per_frame = static_cast<size_t>(vertices);
    // One allocation holds all frames end to end, so only rows[0] is the start of a heap block.
    // With no vertices there is no block and each row is null.
    auto* block = per_frame ? static_cast<TVector3*>(std::calloc(
                                  static_cast<size_t>(frames) * per_frame, sizeof(TVector3)))
                            : nullptr;
    // With 3 frames of 100 vertices, the rows start at entries 0, 100 and 200.
    for (int32_t f = 0; f < frames; ++f) rows[f] = block ? block + f * per_frame : nullptr;
    return rows;
}

} // namespace

// The reads follow the file's layout and each one advances the reader, so their order cannot
// change.
bool parse_anim_mesh(const uint8_t* data, size_t size, TFFAnimMesh& mesh) {
    ByteReader in{data, size};
    // A wrong signature does not stop the parse; the mesh is filled as far as it goes and the
    // result is returned at the end.
    const bool magic_ok = in.magic("NAVRO_FRAME_BY_FRAME_ANIMTED", 28);
    mesh.Flags = in.i32();
    const int32_t promised_frames = in.i32();
    const int32_t promised_groups = in.i32();
    float offset[3];
    for (float& o : offset) o = in.f32();
    // Each frame stores three scales here, so the bytes left bound the frames.
    mesh.FrameCount = bounded_count(promised_frames, 12, in);
    // Three scales per frame, frame f starting at 3 * f: frame 2 uses entries 6 to 8. The offset
    // above is shared by all frames.
    std::vector<float> scales(static_cast<size_t>(mesh.FrameCount) * 3);
    for (float& s : scales) s = in.f32();
    end_if_cut(in, promised_frames, mesh.FrameCount);
    const float tex_scale_u = in.f32();
    const float tex_scale_v = in.f32();
    read_group_counts(in, promised_groups, mesh.GroupCount, mesh.Groups);

    // Both counts precede the positions, though the texture coordinates themselves come only after
    // the last frame.
    const int32_t promised_vertices = in.i32();
    const int32_t promised_tex_coords = in.i32();
    // Three coordinates per vertex, at one byte each with MESH_BYTE_VERTICES and two bytes
    // otherwise.
    const size_t vertex_bytes = (mesh.Flags & MESH_BYTE_VERTICES) ? 3 : 6;
    // A vertex costs its bytes once per frame: 10 frames at 6 bytes make 60 bytes per vertex.
    // Counting at least one frame keeps that size above zero.
    const size_t frames_stored = mesh.FrameCount > 0 ? static_cast<size_t>(mesh.FrameCount) : 1;
    mesh.VertexCount = bounded_count(promised_vertices, vertex_bytes * frames_stored, in);
    mesh.Vertices = frame_rows(mesh.FrameCount, mesh.VertexCount);
    mesh.Normals = frame_rows(mesh.FrameCount, mesh.VertexCount);
    for (int32_t f = 0; f < mesh.FrameCount; ++f)
        read_positions(in, mesh.Flags, offset, &scales[3 * static_cast<size_t>(f)],
                       mesh.VertexCount, promised_vertices, mesh.Vertices[f]);
    read_tex_coords(in, mesh.Flags, tex_scale_u, tex_scale_v, promised_tex_coords,
                    mesh.TexCoordCount, mesh.TexCoords);
    read_faces(in, mesh.GroupCount, mesh.Groups);
    // Normals are computed for each frame from its own positions and the shared faces, so this
    // must wait for read_faces. The sums vector is handed from frame to frame so its storage can
    // be reused.
    std::vector<NormalSum> sums;
    for (int32_t f = 0; f < mesh.FrameCount; ++f)
        compute_normals(mesh.Vertices[f], mesh.VertexCount, mesh.Groups, mesh.GroupCount,
                        mesh.Normals[f], sums);
    return magic_ok;
}

} // namespace n3d

using namespace n3d;

namespace {

// Draws groups first ... last at frame a blended towards frame b by t; a == b
// draws the frame itself, exactly.
void draw_frames(const TFFAnimMesh* mesh, int32_t first, int32_t last, int32_t a, int32_t b,
                 float t) {
    // a and b index the rows directly, so callers must pass frames that exist.
    const TVector3* pa = mesh->Vertices[a];
    const TVector3* na = mesh->Normals[a];
    const TVector3* pb = mesh->Vertices[b];
    const TVector3* nb = mesh->Normals[b];
    const bool send_tex_coords = mesh->TexCoordCount > 0;
    // Without texture coordinates the walk still gets one slot, and send then never reads tc.
    const int32_t tex_coord_slots = send_tex_coords ? mesh->TexCoordCount : 1;
    auto all_faces = [](const TFace&) { return true; };
    auto send = [&](const TVector3& normal, const TTexCoord* tc, const TVector3& position) {
        // Passing the address of the first member relies on X, Y and Z lying next to each other as
        // three floats.
        glNormal3fv(&normal.X);
        if (send_tex_coords) tex_coord_2fv(&tc->U);
        glVertex3fv(&position.X);
    };
    // The normal is sent as blended: GL_NORMALIZE rescales it.
    auto blend = [t](const TVector3& from, const TVector3& to) {
        // t is not clamped: going from 10 to 20, t = 0.25 gives 12.5 and t = 1.5 gives 25.
        return TVector3{from.X + t * (to.X - from.X), from.Y + t * (to.Y - from.Y),
                        from.Z + t * (to.Z - from.Z)};
    };
    // The whole range goes into one glBegin/glEnd pair, so its groups share one texture and
    // material; DrawGroup calls allow a change between them.
    glBegin(GL_TRIANGLES);
    // Equal frames send the stored vectors directly and skip the blend for every corner. Smooth
    // drawing of a single-frame mesh also ends up here.
    if (a == b)
        walk_faces(mesh->Groups, first, last, mesh->VertexCount, mesh->TexCoords, tex_coord_slots,
                   all_faces, [&](uint16_t v, const TTexCoord* tc) { send(na[v], tc, pa[v]); });
    else
        walk_faces(mesh->Groups, first, last, mesh->VertexCount, mesh->TexCoords, tex_coord_slots,
                   all_faces, [&](uint16_t v, const TTexCoord* tc) {
                       send(blend(na[v], nb[v]), tc, blend(pa[v], pb[v]));
                   });
    glEnd();
}

bool drawable(const TFFAnimMesh* mesh) {
    return mesh && mesh->GroupCount > 0 && mesh->FrameCount > 0;
}

// Frame f and f + 1 for the blends; a single frame blends with itself.
void smooth_frames(const TFFAnimMesh* mesh, int32_t frame, int32_t& a, int32_t& b) {
    // With one frame, the reduced count below would be 0 and leave no index to choose.
    if (mesh->FrameCount == 1) {
        a = b = 0;
        return;
    }
    // Limiting by FrameCount - 1 leaves room for a + 1: with 10 frames, a is at most 8 and b at
    // most 9. The last frame is therefore reached as b, with t = 1.
    a = clamp_index(frame, mesh->FrameCount - 1);
    b = a + 1;
}

} // namespace

extern "C" {

NAVRO3D_API void FFAMesh_LoadFromFile(const char* FileName, TFFAnimMesh** Mesh) {
    load_mesh(FileName, Mesh, "animated", take_anim_slot, parse_anim_mesh);
}

NAVRO3D_API void FFAMesh_Free(TFFAnimMesh** Mesh) {
    if (!Mesh) return;
    // The slot is released while the pointer is still known; the caller's copy is then cleared so
    // that later draw calls return early.
    release_anim_slot(*Mesh);
    *Mesh = nullptr;
}

NAVRO3D_API void FFAMesh_Draw(const TFFAnimMesh* Mesh, int32_t Frame) {
    if (!drawable(Mesh)) return;
    const int32_t f = clamp_index(Frame, Mesh->FrameCount);
    // Passing the same frame twice selects the unblended path, where t has no effect.
    draw_frames(Mesh, 0, Mesh->GroupCount - 1, f, f, 0.0f);
}

NAVRO3D_API void FFAMesh_DrawGroup(const TFFAnimMesh* Mesh, int32_t Group, int32_t Frame) {
    if (!drawable(Mesh)) return;
    const int32_t g = clamp_index(Group, Mesh->GroupCount);
    const int32_t f = clamp_index(Frame, Mesh->FrameCount);
    draw_frames(Mesh, g, g, f, f, 0.0f);
}

// T does not carry over into the next frame, so the caller advances Frame and brings T back to the
// range 0 to 1.
NAVRO3D_API void FFAMesh_DrawSmooth(const TFFAnimMesh* Mesh, int32_t Frame, float T) {
    if (!drawable(Mesh)) return;
    int32_t a, b;
    smooth_frames(Mesh, Frame, a, b);
    draw_frames(Mesh, 0, Mesh->GroupCount - 1, a, b, T);
}

NAVRO3D_API void FFAMesh_DrawGroupSmooth(const TFFAnimMesh* Mesh, int32_t Group, int32_t Frame,
                                         float T) {
    if (!drawable(Mesh)) return;
    // Group and frame are limited separately, so an index out of range still draws an existing
    // group.
    const int32_t g = clamp_index(Group, Mesh->GroupCount);
    int32_t a, b;
    smooth_frames(Mesh, Frame, a, b);
    draw_frames(Mesh, g, g, a, b, T);
}

NAVRO3D_API void FFAMesh_GetBox(TVector3* Box, const TFFAnimMesh* Mesh) {
    if (!Box) return;
    *Box = {0.0f, 0.0f, 0.0f};
    // A missing or empty mesh leaves the zero corner written above.
    if (!Mesh || Mesh->FrameCount <= 0 || Mesh->VertexCount <= 0) return;
    *Box = Mesh->Vertices[0][0];
    // Starts from a real vertex and visits each frame, so the result covers the whole animation
    // and not just one pose.
    for (int32_t f = 0; f < Mesh->FrameCount; ++f)
        grow_box(*Box, Mesh->Vertices[f], Mesh->VertexCount);
}

} // extern "C"
