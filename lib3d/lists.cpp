// Display lists, and indexed triangle meshes in vertex-buffer objects (GL buffers
// with GL_ARB_vertex_buffer_object, the caller's record's own arrays without).
#include "internal.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>

using namespace n3d;

namespace {

// The local arrays keep no capacity field (callers zero the record), so the
// capacity follows from the count: the next power of two. Growing doubles, which
// keeps building a large mesh linear.
size_t capacity_for(int32_t count) {
    return count <= 0 ? 0 : std::bit_ceil(static_cast<size_t>(count));
}

// Makes room for entry `count` and zeroes it. An array dropped by FreeLocal comes
// back with zeroed entries up to the count.
template <class T> bool grow(T*& array, int32_t count) {
    const size_t need = std::bit_ceil(static_cast<size_t>(count) + 1);
    if (!array) {
        array = static_cast<T*>(std::calloc(need, sizeof(T)));
        return array != nullptr;
    }
    if (static_cast<size_t>(count) + 1 > capacity_for(count)) {
        auto* bigger = static_cast<T*>(std::realloc(array, need * sizeof(T)));
        if (!bigger) return false;
        array = bigger;
    }
    array[count] = T{};
    return true;
}

void free_local(TVBO& v) {
    std::free(v.Vertices);
    std::free(v.Normals);
    std::free(v.TexCoords);
    std::free(v.Indices);
    v.Vertices = v.Normals = nullptr;
    v.TexCoords = nullptr;
    v.Indices = nullptr;
}

// The local arrays still hold what the counts say (FreeLocal drops them).
bool local_data_present(const TVBO& v) {
    return (v.VertexCount <= 0 || (v.Vertices && v.Normals && v.TexCoords)) &&
           (v.IndexCount <= 0 || v.Indices);
}

// An index past the vertices would make GL read past the vertex data.
bool indices_in_range(const TVBO& v) {
    const auto limit = static_cast<uint32_t>(std::max(v.VertexCount, 0));
    return std::all_of(v.Indices, v.Indices + std::max(v.IndexCount, 0),
                       [&](uint32_t i) { return i < limit; });
}

// The vertex slot an Add call names: -1 is the last vertex; NULL when out of range.
template <class T> T* vertex_slot(const TVBO& v, T* array, int32_t index) {
    if (index == -1) index = v.VertexCount - 1;
    if (!array || index < 0 || index >= v.VertexCount) return nullptr;
    return &array[index];
}

// Client texture units that receive the coordinate array: 0 ... TexUnits - 1 when
// multitexture is there, otherwise (or with TexUnits 0) just the current one.
int32_t tex_coord_units(const TVBO& v) {
    if (v.TexUnits <= 0 || !multitexture_available()) return 0;
    return std::min(v.TexUnits, std::max(texture_unit_count(), 1));
}

const void* at_offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// The vertex buffer holds the positions, then the normals and the texture
// coordinates when the record has them.
struct VertexLayout {
    size_t positions_bytes, normals_bytes, tex_coords_bytes; // 0: not stored
    size_t normals_at() const { return positions_bytes; }
    size_t tex_coords_at() const { return positions_bytes + normals_bytes; }
    size_t size() const { return tex_coords_at() + tex_coords_bytes; }
};

VertexLayout vertex_layout(const TVBO& v) {
    const auto n = static_cast<size_t>(std::max(v.VertexCount, 0));
    return {sizeof(TVector3) * n, v.HasNormals ? sizeof(TVector3) * n : 0,
            v.HasTexCoords ? sizeof(TTexCoord) * n : 0};
}

// GL hands freed names out again: keeping them would let a second Free or a draw
// reach another object's buffers, so they are cleared with the buffers.
void delete_buffers(TVBO& v) {
    const VboProcs& gl = vbo_procs();
    if (gl.IsBuffer(v.VertexBuffer)) gl.DeleteBuffers(1, &v.VertexBuffer);
    if (gl.IsBuffer(v.IndexBuffer)) gl.DeleteBuffers(1, &v.IndexBuffer);
    v.VertexBuffer = 0;
    v.IndexBuffer = 0;
    v.Uploaded = false;
}

} // namespace

extern "C" {

NAVRO3D_API uint32_t DrawList_Begin(void) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    return list;
}

NAVRO3D_API void DrawList_End(void) {
    glEndList();
}

NAVRO3D_API void DrawList_Draw(uint32_t List) {
    // 0 is never a list: the game replays it for a name it does not know, and GL
    // would flag it as an error.
    if (List != 0) glCallList(List);
}

NAVRO3D_API void DrawList_Free(uint32_t List) {
    glDeleteLists(List, 1);
}

NAVRO3D_API void VBO_AddVertex(TVBO* V, float X, float Y, float Z) {
    if (!V || V->VertexCount == INT32_MAX) return;
    const int32_t n = std::max(V->VertexCount, 0);
    if (!grow(V->Vertices, n) || !grow(V->Normals, n) || !grow(V->TexCoords, n)) return;
    V->Vertices[n] = {X, Y, Z};
    V->VertexCount = n + 1;
}

NAVRO3D_API void VBO_AddNormal(TVBO* V, float X, float Y, float Z, int32_t Index) {
    if (!V) return;
    if (TVector3* n = vertex_slot(*V, V->Normals, Index)) *n = {X, Y, Z};
}

NAVRO3D_API void VBO_AddTexCoord(TVBO* V, float U, float Vt, int32_t Index) {
    if (!V) return;
    if (TTexCoord* t = vertex_slot(*V, V->TexCoords, Index)) *t = {U, Vt};
}

NAVRO3D_API void VBO_AddIndex(TVBO* V, uint32_t Index) {
    if (!V || V->IndexCount == INT32_MAX) return;
    const int32_t n = std::max(V->IndexCount, 0);
    if (!grow(V->Indices, n)) return;
    V->Indices[n] = Index;
    V->IndexCount = n + 1;
}

NAVRO3D_API void VBO_Create(TVBO* V, bool FreeLocal) {
    if (!V || !vertex_buffers_available()) return;
    // Nothing to upload once the local arrays are gone; a mesh whose indices run
    // past its vertices stays local, where VBO_Draw refuses it.
    if (!local_data_present(*V) || !indices_in_range(*V)) return;
    // Creating again replaces the buffers of the last upload.
    if (V->Uploaded) delete_buffers(*V);
    const VboProcs& gl = vbo_procs();
    const auto indices = static_cast<size_t>(std::max(V->IndexCount, 0));
    const VertexLayout layout = vertex_layout(*V);
    V->Uploaded = true;

    gl.GenBuffers(1, &V->IndexBuffer);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER_ARB, V->IndexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER_ARB,
                  static_cast<GLsizeiptrARB>(sizeof(uint32_t) * indices), V->Indices,
                  GL_STATIC_DRAW_ARB);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);

    gl.GenBuffers(1, &V->VertexBuffer);
    gl.BindBuffer(GL_ARRAY_BUFFER_ARB, V->VertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(layout.size()), nullptr,
                  GL_STATIC_DRAW_ARB);
    const auto put = [&](size_t at, size_t bytes, const void* data) {
        if (bytes)
            gl.BufferSubData(GL_ARRAY_BUFFER_ARB, static_cast<GLintptrARB>(at),
                             static_cast<GLsizeiptrARB>(bytes), data);
    };
    put(0, layout.positions_bytes, V->Vertices);
    put(layout.normals_at(), layout.normals_bytes, V->Normals);
    put(layout.tex_coords_at(), layout.tex_coords_bytes, V->TexCoords);
    gl.BindBuffer(GL_ARRAY_BUFFER_ARB, 0);

    if (FreeLocal) free_local(*V);
}

NAVRO3D_API void VBO_Free(TVBO* V, bool FreeLocal) {
    if (!V) return;
    if (vertex_buffers_available()) delete_buffers(*V);
    if (FreeLocal) free_local(*V);
}

NAVRO3D_API void VBO_Draw(const TVBO* V) {
    if (!V || V->IndexCount <= 0) return;
    const bool buffers = vertex_buffers_available() && V->Uploaded;
    if (!buffers && (!local_data_present(*V) || !indices_in_range(*V))) return;
    const VboProcs& gl = vbo_procs();
    const VertexLayout layout = vertex_layout(*V);
    const int32_t units = tex_coord_units(*V);

    if (buffers) gl.BindBuffer(GL_ARRAY_BUFFER_ARB, V->VertexBuffer);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, buffers ? at_offset(0) : V->Vertices);
    if (V->HasNormals) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, buffers ? at_offset(layout.normals_at()) : V->Normals);
    }
    if (V->HasTexCoords) {
        for (int32_t u = 0; u < std::max(units, 1); ++u) {
            if (units > 0) client_active_texture(u);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, 0,
                              buffers ? at_offset(layout.tex_coords_at()) : V->TexCoords);
        }
    }
    if (buffers) gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER_ARB, V->IndexBuffer);
    glDrawElements(GL_TRIANGLES, V->IndexCount, GL_UNSIGNED_INT,
                   buffers ? at_offset(0) : V->Indices);

    glDisableClientState(GL_VERTEX_ARRAY);
    if (V->HasNormals) glDisableClientState(GL_NORMAL_ARRAY);
    if (V->HasTexCoords) {
        for (int32_t u = 0; u < std::max(units, 1); ++u) {
            if (units > 0) client_active_texture(u);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        if (units > 0) client_active_texture(0);
    }
    if (buffers) {
        gl.BindBuffer(GL_ARRAY_BUFFER_ARB, 0);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
    }
}

} // extern "C"
