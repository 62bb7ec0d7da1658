// What the library's modules share; nothing here is exported.
#pragma once

#include "navro3d.h"

#include <navro.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

namespace n3d {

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
bool logging_on();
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

// ---- mesh_main.cpp -------------------------------------------------------------
// Reads a whole file through the library's error report: an unreadable file is
// reported as "Cannot open file: " + name and reads as empty.
bool read_whole_file(const char* name, std::string& out);

} // namespace n3d
