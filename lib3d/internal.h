// What the library's modules share; nothing here is exported.
#pragma once

#include "navro3d.h"

#include <navro.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <string>

namespace n3d {

// ---- shared arithmetic and GL helpers ---------------------------------------------
// Vector_DivV: one division for the reciprocal, then three products.
inline TVector3 divide(TVector3 a, float v) {
    const float r = 1.0f / v;
    return {a.X * r, a.Y * r, a.Z * r};
}

// Vector_Normalize: the squares summed in float, the root and the division in
// double, k rounded to float. A zero vector has no direction and stays zero
// instead of becoming NaN, which is what a vertex no face uses should carry as
// its normal.
inline TVector3 normalize(TVector3 a) {
    const float square = a.X * a.X + a.Y * a.Y + a.Z * a.Z;
    if (square == 0.0f) return {0.0f, 0.0f, 0.0f};
    const float k = static_cast<float>(1.0 / std::sqrt(static_cast<double>(square)));
    return {a.X * k, a.Y * k, a.Z * k};
}

inline float plane_value(const TPlane& p, float x, float y, float z) {
    return p.A * x + p.B * y + p.C * z + p.D;
}

// Frustum_VertexIn: on or inside all six planes.
inline bool point_in(const TFrustum& f, const TVector3& v) {
    for (const TPlane& p : f.Planes)
        if (plane_value(p, v.X, v.Y, v.Z) < 0) return false;
    return true;
}

inline void set_enabled(GLenum capability, bool on) {
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

// An extension entry point through the engine's stand-in for wglGetProcAddress.
template <class Proc> void load_gl_proc(Proc& proc, const char* name) {
    proc = reinterpret_cast<Proc>(VX_GetGLProc(name));
}

// ---- state.cpp ---------------------------------------------------------------
// The texture-coordinate routines every mesh and primitive sends coordinates
// through: plain glTexCoord2f/2fv, or the multitexture ones while OBJ_MULTITEXTURE
// is on.
extern void (*tex_coord_2f)(GLfloat s, GLfloat t);
extern void (*tex_coord_2fv)(const GLfloat* st);

// Message box while the engine asks for them, log line while logging is on.
void report_error(const char* text);
void log_info(const char* text);

bool multitexture_available();
bool vertex_buffers_available();
int32_t texture_unit_count();

// Vertex-buffer entry points, loaded by VX3D_Init when the extension is there.
struct VboProcs {
    PFNGLBINDBUFFERARBPROC BindBuffer;
    PFNGLDELETEBUFFERSARBPROC DeleteBuffers;
    PFNGLGENBUFFERSARBPROC GenBuffers;
    PFNGLISBUFFERARBPROC IsBuffer;
    PFNGLBUFFERDATAARBPROC BufferData;
    PFNGLBUFFERSUBDATAARBPROC BufferSubData;
};
const VboProcs& vbo_procs();
// Selects a client texture unit (multitexture only; does nothing without it).
void client_active_texture(int32_t unit);

// The engine's variables, read at every use (the cells come from VX3D_Init, or
// from the engine directly before it).
int32_t screen_width();
int32_t screen_height();
// Width over height of the engine's screen, as Set3DMode and Projection_Begin
// give it to gluPerspective.
float screen_aspect();
// The word name in the extension string copied by VX3D_Init; logs the answer.
bool extension_present(const char* name);

float near_clip();
float far_clip();
float last_fov();

// What the last Obj_BindTexture / Obj_BindMTexture bound (NULL: none) and its
// extent, which the primitives use as their largest texture coordinates.
const TTexture* current_texture();
float texture_extent_u();
float texture_extent_v();

// While set, Obj_Enable and Obj_Disable change nothing (planar shadow casting).
void set_shadow_pass(bool on);

// GL_MAX_LIGHTS as queried by VX3D_Init (0 before it), and the position last
// given to each light: index = light number - 1, below light_count().
int32_t light_count();
const float* light_position(int32_t index);
void set_light_position(int32_t index, const float xyzw[4]);

// Marks a texture unit of GL_ARB_multitexture (below texture_unit_count()) for
// the multitexture coordinate routines.
void set_unit_active(int32_t unit, bool active);
// glActiveTextureARB(GL_TEXTURE0_ARB + unit); does nothing without multitexture.
void active_texture(int32_t unit);
// Points tex_coord_2f/2fv at the routines that feed every marked unit, or back at
// plain glTexCoord2f/2fv.
void use_multitexture_coords();
void use_plain_coords();

// The engine's current 2D camera and its 2D scale factors.
TCamera2D* camera_2d();
float scale_2d_x();
float scale_2d_y();

// ---- primitives.cpp ------------------------------------------------------------
// Pr3D_Sphere with the texture coordinates running to u, v instead of the
// current extent.
void sphere(float radius, int32_t detail, float u, float v);

// ---- mesh_main.cpp -------------------------------------------------------------
// Reads a whole file through the library's error report: an unreadable file is
// reported as "Cannot open file: " + name and reads as empty.
bool read_whole_file(const char* name, std::string& out);

} // namespace n3d
