// Static meshes: the ".sm" file (quantised positions, optional texture
// coordinates, faces by group), immediate-mode drawing and the bounding corner.
#include "mesh_main.h"

#include <GL/gl.h>

namespace n3d {

// Fills a mesh from a ".sm" image and draws it in OpenGL immediate mode. Loading takes a pool slot
// and runs the parser, which reads front to back, so its helpers must run in file order, and the
// normals come last, once positions and faces exist. The exported draw calls pass through draw_all
// or draw_group, which check the mesh and settle the group range, to draw_groups, where an
// optional frustum filters the faces.
bool parse_static_mesh(const uint8_t* data, size_t size, TStaticMesh& mesh) {
    ByteReader in{data, size};
    const bool magic_ok = in.magic("NAVRO_STATIC_MESH", 17);
    mesh.Flags = in.i32();
    float offset[3], scale[3];
    for (float& o : offset) o = in.f32();
    for (float& s : scale) s = in.f32();
    const float tex_scale_u = in.f32();
    const float tex_scale_v = in.f32();
    const int32_t promised_groups = in.i32();
    read_group_counts(in, promised_groups, mesh.GroupCount, mesh.Groups);

    const int32_t promised_vertices = in.i32();
    const int32_t promised_tex_coords = in.i32();
    const size_t vertex_bytes = (mesh.Flags & MESH_BYTE_VERTICES) ? 3 : 6;
    // The entry size has to match the stride in read_positions. With 240 bytes left, 100 promised
    // 6-byte vertices become 40.
    mesh.VertexCount = bounded_count(promised_vertices, vertex_bytes, in);
    const auto vertex_count = static_cast<size_t>(mesh.VertexCount);
    mesh.Vertices = static_cast<TVector3*>(std::calloc(vertex_count, sizeof(TVector3)));
    mesh.Normals = static_cast<TVector3*>(std::calloc(vertex_count, sizeof(TVector3)));
    read_positions(in, mesh.Flags, offset, scale, mesh.VertexCount, promised_vertices,
                   mesh.Vertices);
    read_tex_coords(in, mesh.Flags, tex_scale_u, tex_scale_v, promised_tex_coords,
                    mesh.TexCoordCount, mesh.TexCoords);
    read_faces(in, mesh.GroupCount, mesh.Groups);
    std::vector<NormalSum> sums;
    compute_normals(mesh.Vertices, mesh.VertexCount, mesh.Groups, mesh.GroupCount, mesh.Normals,
                    sums);
    return magic_ok;
}

} // namespace n3d

using namespace n3d;

namespace {

void draw_groups(const TStaticMesh* mesh, int32_t first, int32_t last, const TFrustum* frustum) {
    // walk_faces checks the vertex range before it calls this filter, so the indices are valid
    // here. Without a frustum every face passes.
    auto any_corner_inside = [&](const TFace& f) {
        return !frustum || point_in(*frustum, mesh->Vertices[f.V1]) ||
               point_in(*frustum, mesh->Vertices[f.V2]) || point_in(*frustum, mesh->Vertices[f.V3]);
    };
    glBegin(GL_TRIANGLES);
    // A count of 0 still passes one slot, since TexCoords then holds a single (0, 0) entry.
    walk_faces(mesh->Groups, first, last, mesh->VertexCount, mesh->TexCoords,
               mesh->TexCoordCount > 0 ? mesh->TexCoordCount : 1, any_corner_inside,
               [&](uint16_t v, const TTexCoord* t) {
                   glNormal3fv(&mesh->Normals[v].X);
                   tex_coord_2fv(&t->U);
                   // glVertex emits the corner with the current normal and texture coordinate, so
                   // it has to come last.
                   glVertex3fv(&mesh->Vertices[v].X);
               });
    glEnd();
}

void draw_group(const TStaticMesh* mesh, int32_t group, const TFrustum* frustum) {
    if (!mesh || mesh->GroupCount <= 0) return;
    // Clamping needs the positive count checked above: with 3 groups, 7 selects group 2 and -1
    // selects group 0.
    group = clamp_index(group, mesh->GroupCount);
    draw_groups(mesh, group, group, frustum);
}

void draw_all(const TStaticMesh* mesh, const TFrustum* frustum) {
    if (!mesh || mesh->GroupCount <= 0) return;
    draw_groups(mesh, 0, mesh->GroupCount - 1, frustum);
}

} // namespace

extern "C" {

NAVRO3D_API void SMesh_LoadFromFile(const char* FileName, TStaticMesh** Mesh) {
    load_mesh(FileName, Mesh, "static", take_static_slot, parse_static_mesh);
}

NAVRO3D_API void SMesh_Free(TStaticMesh** Mesh) {
    if (!Mesh) return;
    release_static_slot(*Mesh);
    *Mesh = nullptr;
}

NAVRO3D_API void SMesh_Draw(const TStaticMesh* Mesh) {
    draw_all(Mesh, nullptr);
}

NAVRO3D_API void SMesh_DrawGroup(const TStaticMesh* Mesh, int32_t Group) {
    draw_group(Mesh, Group, nullptr);
}

NAVRO3D_API void SMesh_DrawFrustum(const TStaticMesh* Mesh, const TFrustum* Frustum) {
    // NULL means "no culling" to draw_all, so it is stopped here and draws nothing.
    if (Frustum) draw_all(Mesh, Frustum);
}

NAVRO3D_API void SMesh_DrawGroupFrustum(const TStaticMesh* Mesh, int32_t Group,
                                        const TFrustum* Frustum) {
    if (Frustum) draw_group(Mesh, Group, Frustum);
}

NAVRO3D_API void SMesh_GetBox(TVector3* Box, const TStaticMesh* Mesh) {
    if (!Box) return;
    *Box = {0.0f, 0.0f, 0.0f};
    if (!Mesh || Mesh->VertexCount <= 0) return;
    *Box = Mesh->Vertices[0];
    // Growth starts from the first vertex, not from zero, so a mesh with X values -5 and -2 yields
    // -2.
    grow_box(*Box, Mesh->Vertices, Mesh->VertexCount);
}

} // extern "C"
