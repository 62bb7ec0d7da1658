// The object calls a caller brackets one object with: render-state flags, the
// matrix stack, transforms, colour and texture binding.
#include "internal.h"

#include <navro.h>

namespace {

// Turns flag masks into OpenGL state changes around one object. Obj_Begin enables the flags,
// stores them and pushes the matrix; the transforms then act on that copy until Obj_End disables
// the stored flags and pops it. Binding a texture also records its extent, which the n3d getters
// give to drawing code. While the shadow flag is on, Obj_Enable and Obj_Disable return at once,
// but matrix, colour and binding calls still act.
int32_t g_beginFlags = 0; // remembered by Obj_Begin for Obj_End
GLenum g_wireFrameFace = GL_FRONT_AND_BACK;
bool g_shadowPass = false;

const TTexture* g_texture = nullptr;
float g_extentU = 1.0f;
float g_extentV = 1.0f;

// The flags both directions share: each names one GL capability. Alpha testing
// is left alone when blending comes with it, so a blended object keeps the
// caller's alpha-test state.
void switch_capabilities(int32_t flags, bool on) {
    using n3d::set_enabled;
    if (flags & OBJ_TEXTURE) set_enabled(GL_TEXTURE_2D, on);
    if (flags & OBJ_BLEND) set_enabled(GL_BLEND, on);
    if ((flags & OBJ_ALPHATEST) && !(flags & OBJ_BLEND)) set_enabled(GL_ALPHA_TEST, on);
    if (flags & OBJ_LIGHTING) set_enabled(GL_LIGHTING, on);
    if (flags & OBJ_CULLFACE) set_enabled(GL_CULL_FACE, on);
    if (flags & OBJ_SPHEREMAP_S) set_enabled(GL_TEXTURE_GEN_S, on);
    if (flags & OBJ_SPHEREMAP_T) set_enabled(GL_TEXTURE_GEN_T, on);
}

// The first disable acts on whichever unit is active, then each unit is switched off in turn.
// Ending on unit 0 makes later plain binds land there.
void multitexture_off() {
    glDisable(GL_TEXTURE_2D);
    n3d::use_plain_coords();
    if (!n3d::multitexture_available()) return;
    for (int32_t u = 0; u < n3d::texture_unit_count(); ++u) {
        n3d::active_texture(u);
        glDisable(GL_TEXTURE_2D);
        n3d::set_unit_active(u, false);
    }
    n3d::active_texture(0);
}

// U and V are copied, so a later change to them shows only after the next bind, while the pointer
// is kept and must stay valid. No texture gives an extent of 1 by 1.
void remember_texture(const TTexture* texture) {
    g_texture = texture;
    g_extentU = texture ? texture->U : 1.0f;
    g_extentV = texture ? texture->V : 1.0f;
}

} // namespace

namespace n3d {

const TTexture* current_texture() {
    return g_texture;
}
float texture_extent_u() {
    return g_extentU;
}
float texture_extent_v() {
    return g_extentV;
}
void set_shadow_pass(bool on) {
    g_shadowPass = on;
}

} // namespace n3d

extern "C" {

NAVRO3D_API void Obj_Enable(int32_t Flags) {
    if (g_shadowPass) return;
    switch_capabilities(Flags, true);
    if ((Flags & OBJ_MULTITEXTURE) && n3d::multitexture_available()) n3d::use_multitexture_coords();
    // The face comes from the last Obj_SetWireFrameMode, so a new mode shows only at the next
    // enable with this flag.
    if (Flags & OBJ_WIREFRAME) glPolygonMode(g_wireFrameFace, GL_LINE);
    if (Flags & OBJ_SPHEREMAP_S) glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    if (Flags & OBJ_SPHEREMAP_T) glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
}

NAVRO3D_API void Obj_Disable(int32_t Flags) {
    if (g_shadowPass) return;
    switch_capabilities(Flags, false);
    if (Flags & OBJ_MULTITEXTURE) multitexture_off();
    // Fill for both faces whatever the wireframe face was, so no face stays lines.
    if (Flags & OBJ_WIREFRAME) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

NAVRO3D_API void Obj_Begin(int32_t Flags) {
    Obj_Enable(Flags);
    // One slot, not a stack: a second Obj_Begin before Obj_End replaces the flags of the first.
    g_beginFlags = Flags;
    glPushMatrix();
}

NAVRO3D_API void Obj_End(void) {
    Obj_Disable(g_beginFlags);
    g_beginFlags = 0;
    glPopMatrix();
}

NAVRO3D_API void Obj_SetCullFaceMode(uint8_t Mode) {
    glCullFace(Mode == 0 ? GL_FRONT : GL_BACK);
}

NAVRO3D_API void Obj_SetShadeMode(uint8_t Mode) {
    glShadeModel(Mode == 0 ? GL_SMOOTH : GL_FLAT);
}

NAVRO3D_API void Obj_SetWireFrameMode(uint8_t Mode) {
    switch (Mode) {
    case 0:
        g_wireFrameFace = GL_FRONT;
        break;
    case 1:
        g_wireFrameFace = GL_BACK;
        break;
    case 2:
        g_wireFrameFace = GL_FRONT_AND_BACK;
        break;
    default:
        break;
    }
}

NAVRO3D_API void Obj_PushMatrix(void) {
    glPushMatrix();
}
NAVRO3D_API void Obj_PopMatrix(void) {
    glPopMatrix();
}
NAVRO3D_API void Obj_ClearMatrix(void) {
    glLoadIdentity();
}

NAVRO3D_API void Obj_Move(float X, float Y, float Z) {
    glTranslatef(X, Y, Z);
}

NAVRO3D_API void Obj_Move2D(int32_t X, int32_t Y, float Z) {
    const float w = float(n3d::screen_width());
    const float h = float(n3d::screen_height());
    // On an 800 by 600 screen with both scales 1 and no camera, X = 800, Y = 0, Z = 10 gives
    // aspect 0.75 and a move of (5, 3.75, -9.08), the top right corner. Y is flipped because
    // pixels count downwards and GL counts upwards.
    const float aspect = h / w;
    const float sx = n3d::scale_2d_x();
    const float sy = n3d::scale_2d_y();
    float mx = float(X) * sx;
    float my = float(Y) * sy;
    const TCamera2D* camera = n3d::camera_2d();
    // The camera offset gets the same scale as X and Y, so a point at the camera's own position
    // lands in the top left corner.
    if (camera && camera->Applied == 1) {
        mx -= float(camera->X) * sx;
        my -= float(camera->Y) * sy;
    }
    // With Set3DMode(45) on a 4:3 screen, depth 0.908 * Z puts the point on pixel
    // (X, Y); Z = 0 gives the bare offset for callers that add the depth themselves.
    if (Z != 0)
        glTranslatef(Z * (mx / w - 0.5f), Z * aspect * (0.5f - my / h), -0.908f * Z);
    else
        glTranslatef(mx / w - 0.5f, aspect * (0.5f - my / h), 0);
}

NAVRO3D_API void Obj_RotateX(float Angle) {
    glRotatef(Angle, 1, 0, 0);
}
NAVRO3D_API void Obj_RotateY(float Angle) {
    glRotatef(Angle, 0, 1, 0);
}
NAVRO3D_API void Obj_RotateZ(float Angle) {
    glRotatef(Angle, 0, 0, 1);
}

NAVRO3D_API void Obj_Scale(float X, float Y, float Z) {
    glScaled(X, Y, Z);
}

NAVRO3D_API void Obj_SetColor(uint32_t Color, uint8_t Alpha) {
    // The lowest byte is red: 0xFF8000 gives red 0, green 128, blue 255.
    glColor4ub(GLubyte(Color & 0xFF), GLubyte((Color >> 8) & 0xFF), GLubyte((Color >> 16) & 0xFF),
               Alpha);
}

NAVRO3D_API void Obj_BindTexture(const TTexture* Texture) {
    glBindTexture(GL_TEXTURE_2D, Texture ? Texture->ID : 0);
    remember_texture(Texture);
}

NAVRO3D_API void Obj_BindMTexture(const TTexture* Texture, uint8_t Unit) {
    if (!n3d::multitexture_available() || Unit >= n3d::texture_unit_count()) return;
    // The unit stays selected afterwards, so later binds go to it until another is chosen or
    // multitexture_off returns to unit 0.
    n3d::active_texture(Unit);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, Texture ? Texture->ID : 0);
    n3d::set_unit_active(Unit, true);
    remember_texture(Texture);
}

} // extern "C"
