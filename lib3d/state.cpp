// The library's frame: the engine's cells, VX3D_Init and the optional extensions,
// the extension check, the error report, 2D and 3D modes, the depth buffer and
// the tables the other modules share (clip distances, lights, texture units).
#include "internal.h"

#include <navro.h>

#include <GL/glu.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Pointers into the engine, fetched by VX3D_Init; the values behind them are read
// at every use so that the engine's later changes are seen at once.
struct EngineCells {
    // Set last in fetch_cells. While it is false, cells() fills the pointers on first use. The
    // accessors test each pointer, so a null one yields a fallback: 0 for a screen side, 1 for a
    // 2D scale, null for the camera.
    bool fetched = false;
    int32_t* width = nullptr;
    int32_t* height = nullptr;
    TCamera2D** camera2D = nullptr;
    float* scaleX = nullptr;
    float* scaleY = nullptr;
    uint8_t* logging = nullptr;
    int32_t* options = nullptr;
};

EngineCells g_cells;
std::string g_extensions; // copied at VX3D_Init: later engine changes do not count

// ZBuffer_SetDepth only stores the clip distances. Set3DMode reads them when it builds the
// projection, so a new range takes effect at the next Set3DMode.
float g_near = 0.1f;
float g_far = 100.0f;
float g_fov = 0.0f;

bool g_multitexture = false;
bool g_vertexBuffers = false;
int32_t g_lightCount = 0;
int32_t g_textureUnits = 0;
// One x, y, z, w entry per GL light, sized by apply_light_defaults. The accessors index it
// unchecked, so an index must lie in 0 ... light_count() - 1.
std::vector<std::array<float, 4>> g_lightPositions;
std::vector<uint8_t> g_unitActive; // bytes: vector<bool> would export std helpers

struct MultitextureProcs {
    PFNGLMULTITEXCOORD2FARBPROC MultiTexCoord2f = nullptr;
    PFNGLMULTITEXCOORD2FVARBPROC MultiTexCoord2fv = nullptr;
    PFNGLACTIVETEXTUREARBPROC ActiveTexture = nullptr;
    PFNGLCLIENTACTIVETEXTUREARBPROC ClientActiveTexture = nullptr;
};
MultitextureProcs g_mt;
n3d::VboProcs g_vbo;

const char kStartText[] = "Запуск NAVRO 3D v.0.62...";
const char kQuitText[] = "Завершение работы NAVRO 3D v.0.62";
const char kErrorCaption[] = "ОШИБКА!";

// P_GetParams returns untyped pointers, so the compiler cannot notice a number paired with the
// wrong cast. Change the two together.
void fetch_cells() {
    g_cells.width = static_cast<int32_t*>(P_GetParams(3));
    g_cells.height = static_cast<int32_t*>(P_GetParams(4));
    g_cells.camera2D = static_cast<TCamera2D**>(P_GetParams(5));
    g_cells.scaleX = static_cast<float*>(P_GetParams(6));
    g_cells.scaleY = static_cast<float*>(P_GetParams(7));
    g_cells.logging = static_cast<uint8_t*>(P_GetParams(8));
    g_cells.options = static_cast<int32_t*>(P_GetParams(16));
    g_cells.fetched = true;
}

// Reports and log lines may come before VX3D_Init (a mesh loaded early); the
// cells are then fetched on first use.
const EngineCells& cells() {
    if (!g_cells.fetched) fetch_cells();
    return g_cells;
}

// Only the value 1 turns logging on; a null cell or another nonzero value counts as off.
bool logging_on() {
    const EngineCells& c = cells();
    return c.logging && *c.logging == 1;
}

void load_multitexture_procs() {
    n3d::load_gl_proc(g_mt.MultiTexCoord2f, "glMultiTexCoord2fARB");
    n3d::load_gl_proc(g_mt.MultiTexCoord2fv, "glMultiTexCoord2fvARB");
    n3d::load_gl_proc(g_mt.ActiveTexture, "glActiveTextureARB");
    n3d::load_gl_proc(g_mt.ClientActiveTexture, "glClientActiveTextureARB");
}

void load_vertex_buffer_procs() {
    n3d::load_gl_proc(g_vbo.BindBuffer, "glBindBufferARB");
    n3d::load_gl_proc(g_vbo.DeleteBuffers, "glDeleteBuffersARB");
    n3d::load_gl_proc(g_vbo.GenBuffers, "glGenBuffersARB");
    n3d::load_gl_proc(g_vbo.IsBuffer, "glIsBufferARB");
    n3d::load_gl_proc(g_vbo.BufferData, "glBufferDataARB");
    n3d::load_gl_proc(g_vbo.BufferSubData, "glBufferSubDataARB");
}

// Gives the lights one common starting state, since GL itself makes light 0 white and the others
// black. On a repeated call resize keeps the positions already stored and fills only new entries
// with zeros.
void apply_light_defaults() {
    GLint lights = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &lights);
    g_lightCount = lights;
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 0);
    g_lightPositions.resize(static_cast<size_t>(g_lightCount), {0, 0, 0, 0});
    const GLfloat white[4] = {1, 1, 1, 1};
    const GLfloat black[4] = {0, 0, 0, 1};
    for (int32_t i = 0; i < g_lightCount; ++i) {
        glLightfv(GL_LIGHT0 + i, GL_AMBIENT, white);
        glLightfv(GL_LIGHT0 + i, GL_DIFFUSE, white);
        glLightfv(GL_LIGHT0 + i, GL_SPECULAR, black);
    }
}

// Sends the same pair to each marked unit: with units 0 and 2 marked, it goes to GL_TEXTURE0_ARB
// and GL_TEXTURE0_ARB + 2. With none marked, no coordinate is sent.
void multi_tex_coord_2f(GLfloat s, GLfloat t) {
    for (size_t u = 0; u < g_unitActive.size(); ++u)
        if (g_unitActive[u]) g_mt.MultiTexCoord2f(GL_TEXTURE0_ARB + GLenum(u), s, t);
}

void multi_tex_coord_2fv(const GLfloat* st) {
    for (size_t u = 0; u < g_unitActive.size(); ++u)
        if (g_unitActive[u]) g_mt.MultiTexCoord2fv(GL_TEXTURE0_ARB + GLenum(u), st);
}

} // namespace

namespace n3d {

// Callers go through these two pointers, so switching between one unit and several needs no test
// per vertex. Both must be switched together, as use_plain_coords and use_multitexture_coords do.
void (*tex_coord_2f)(GLfloat s, GLfloat t) = glTexCoord2f;
void (*tex_coord_2fv)(const GLfloat* st) = glTexCoord2fv;

// The message box and the log line are independent: the option bit governs the first, the logging
// cell the second, so a report may show in both or in neither.
void report_error(const char* text) {
    const EngineCells& c = cells();
    if (c.options && (*c.options & VX_ERROR_BOXES)) VX_MessageBox(kErrorCaption, text);
    if (logging_on()) LOG_AddMessage(LOG_ERROR, text);
}

void log_info(const char* text) {
    if (logging_on()) LOG_AddMessage(LOG_INFO, text);
}

bool multitexture_available() {
    return g_multitexture;
}
bool vertex_buffers_available() {
    return g_vertexBuffers;
}
int32_t texture_unit_count() {
    return g_textureUnits;
}
const VboProcs& vbo_procs() {
    return g_vbo;
}

// The entry point is loaded only along with g_multitexture, so without the extension this does
// nothing instead of calling a null pointer.
void client_active_texture(int32_t unit) {
    if (g_multitexture) g_mt.ClientActiveTexture(GL_TEXTURE0_ARB + GLenum(unit));
}

int32_t screen_width() {
    const EngineCells& c = cells();
    return c.width ? *c.width : 0;
}
int32_t screen_height() {
    const EngineCells& c = cells();
    return c.height ? *c.height : 0;
}
float screen_aspect() {
    // The casts keep the fraction: 800 by 600 gives 1.333, where integer division would give 1.
    return float(screen_width()) / float(screen_height());
}

bool extension_present(const char* name) {
    // Only the first occurrence counts; what precedes it is not examined.
    const size_t length = std::strlen(name);
    // The match must end at the string's end or at a space, so a longer name does not pass for its
    // prefix. In "GL_A GL_B", "GL_B" is found at 5 and 5 + 4 is the size, so it counts; "GL_" is
    // followed by 'A' and does not.
    const size_t at = g_extensions.find(name);
    const bool found = at != std::string::npos &&
                       (at + length == g_extensions.size() || g_extensions[at + length] == ' ');
    log_info((std::string(name) + (found ? ": TRUE" : ": FALSE")).c_str());
    return found;
}

float near_clip() {
    return g_near;
}
float far_clip() {
    return g_far;
}
float last_fov() {
    return g_fov;
}

int32_t light_count() {
    return g_lightCount;
}
// Points at four floats inside the table, so a later set_light_position shows through a kept
// pointer. A resize in VX3D_Init may move the table and invalidate it.
const float* light_position(int32_t index) {
    return g_lightPositions[static_cast<size_t>(index)].data();
}
void set_light_position(int32_t index, const float xyzw[4]) {
    std::memcpy(g_lightPositions[static_cast<size_t>(index)].data(), xyzw, 4 * sizeof(float));
}

// Only marks the unit for the multi_tex_coord functions; no GL state changes. The unit must be
// below texture_unit_count().
void set_unit_active(int32_t unit, bool active) {
    g_unitActive[static_cast<size_t>(unit)] = active ? 1 : 0;
}
void active_texture(int32_t unit) {
    if (g_multitexture) g_mt.ActiveTexture(GL_TEXTURE0_ARB + GLenum(unit));
}
void use_multitexture_coords() {
    tex_coord_2f = multi_tex_coord_2f;
    tex_coord_2fv = multi_tex_coord_2fv;
}
void use_plain_coords() {
    tex_coord_2f = glTexCoord2f;
    tex_coord_2fv = glTexCoord2fv;
}
TCamera2D* camera_2d() {
    const EngineCells& c = cells();
    return c.camera2D ? *c.camera2D : nullptr;
}
float scale_2d_x() {
    const EngineCells& c = cells();
    return c.scaleX ? *c.scaleX : 1.0f;
}
float scale_2d_y() {
    const EngineCells& c = cells();
    return c.scaleY ? *c.scaleY : 1.0f;
}

} // namespace n3d

extern "C" {

// Needs a current GL context. The cells are fetched again even if an early report already did so,
// and the extension string is copied before the first extension_present call, which searches that
// copy.
NAVRO3D_API void VX3D_Init(void) {
    fetch_cells();
    const char* extensions = static_cast<const char*>(P_GetParams(9));
    g_extensions = extensions ? extensions : "";
    n3d::log_info(kStartText);

    // Fragments at equal depth pass, so a second pass over the same geometry is not rejected.
    glDepthFunc(GL_LEQUAL);
    glClearDepth(1.0);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    // glGetString may return null, which strcmp must not receive.
    const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    const bool nvidia = vendor && std::strcmp(vendor, "NVIDIA Corporation") == 0;
    glHint(GL_FOG_HINT, nvidia ? GL_NICEST : GL_FASTEST);

    apply_light_defaults();
    glShadeModel(GL_SMOOTH);
    n3d::use_plain_coords();

    if (n3d::extension_present("GL_ARB_multitexture")) {
        g_multitexture = true;
        load_multitexture_procs();
    }
    GLint units = 0; // stays 0 when the driver does not know the query
    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
    g_textureUnits = units;
    // Units that were marked before stay marked; new ones start unmarked.
    g_unitActive.resize(static_cast<size_t>(g_textureUnits), 0);

    if (n3d::extension_present("GL_ARB_vertex_buffer_object")) {
        g_vertexBuffers = true;
        load_vertex_buffer_procs();
    }
    // Normals are brought back to unit length after the modelview transform; without this, scaled
    // models would be lit too brightly or too darkly.
    glEnable(GL_NORMALIZE);
    glEnable(GL_AUTO_NORMAL);
}

NAVRO3D_API void VX3D_Quit(void) {
    n3d::log_info(kQuitText);
}

// Bottom and top are swapped in gluOrtho2D, so y grows downwards and one unit is one pixel: at 800
// by 600, (0, 0) is the top left corner and (800, 600) the bottom right. The modelview matrix is
// left current for the caller's transforms.
NAVRO3D_API void Set2DMode(void) {
    glColor4ub(255, 255, 255, 255);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, n3d::screen_width(), n3d::screen_height(), 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// FOV is the vertical angle in degrees, as gluPerspective takes it, and is kept for last_fov().
// Both matrices are replaced, so a camera transform has to come after this call.
NAVRO3D_API void Set3DMode(float FOV) {
    g_fov = FOV;
    glColor4ub(255, 255, 255, 255);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(FOV, n3d::screen_aspect(), g_near, g_far);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

NAVRO3D_API void ZBuffer_SetDepth(float Near, float Far) {
    g_near = Near;
    g_far = Far;
}

// glClear obeys the depth write mask: while depth writes are off, this leaves the buffer as it
// was.
NAVRO3D_API void ZBuffer_Clear(void) {
    glClear(GL_DEPTH_BUFFER_BIT);
}

// Holds until the next Set2DMode or Set3DMode, which set the depth test themselves.
NAVRO3D_API void ZBuffer_SetActive(bool Active) {
    n3d::set_enabled(GL_DEPTH_TEST, Active);
}

} // extern "C"
