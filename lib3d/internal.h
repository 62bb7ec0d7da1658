// What the library's modules share; nothing here is exported.
#pragma once

#include "navro3d.h"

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

// ---- mesh_main.cpp -------------------------------------------------------------
// Reads a whole file through the library's error report: an unreadable file is
// reported as "Cannot open file: " + name and reads as empty.
bool read_whole_file(const char* name, std::string& out);

} // namespace n3d
