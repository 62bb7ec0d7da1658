// Numbered lights, fog and materials over fixed-function GL, with the library's
// colour convention (RGB integer with red in the low byte, alpha 0-255).
#include "internal.h"

namespace {

// Density and colour are kept here so that Fog_Enable can send them again; the setters update both
// these and GL.
float g_fogDensity = 0.1f;
GLfloat g_fogColor[4] = {0.9f, 0.9f, 1.0f, 0.0f};

// For example, 0x0080FF gives red 1.0, green 128 / 255 = 0.502 and blue 0. Alpha is divided
// without a clamp.
void to_rgba(uint32_t color, int32_t alpha, GLfloat out[4]) {
    out[0] = float(color & 0xFF) / 255.0f;
    out[1] = float((color >> 8) & 0xFF) / 255.0f;
    out[2] = float((color >> 16) & 0xFF) / 255.0f;
    out[3] = float(alpha) / 255.0f;
}

// Light numbers start at 1; 0 and numbers past the driver's lights name no light.
bool valid_light(uint8_t id) {
    // light_count() is 0 before VX3D_Init, so until then each number is refused.
    return id >= 1 && id <= n3d::light_count();
}

GLenum gl_light(uint8_t id) {
    // Number 1 is GL_LIGHT0. The id must have passed valid_light, as 0 would fall below the first
    // light.
    return GL_LIGHT0 + GLenum(id - 1);
}

void switch_lights(uint8_t id, bool on) {
    // Number 0 stands for all lights here, while the other light functions ignore it.
    if (id == 0) {
        for (int32_t i = 0; i < n3d::light_count(); ++i)
            n3d::set_enabled(GL_LIGHT0 + GLenum(i), on);
    } else if (valid_light(id)) {
        n3d::set_enabled(gl_light(id), on);
    }
}

} // namespace

extern "C" {

NAVRO3D_API void Light_Enable(uint8_t ID) {
    switch_lights(ID, true);
}

NAVRO3D_API void Light_Disable(uint8_t ID) {
    switch_lights(ID, false);
}

NAVRO3D_API uint8_t Light_GetMaxID(void) {
    return uint8_t(n3d::light_count());
}

NAVRO3D_API void Light_SetPosition(uint8_t ID, float X, float Y, float Z, float W) {
    if (!valid_light(ID)) return;
    const GLfloat position[4] = {X, Y, Z, W};
    // The copy kept for light_position holds the caller's values, while GL transforms its own by
    // the modelview matrix current at the call. W = 0 makes the light directional.
    n3d::set_light_position(ID - 1, position);
    glLightfv(gl_light(ID), GL_POSITION, position);
}

NAVRO3D_API void Light_SetMaterial(uint8_t ID, uint8_t Kind, uint32_t Color, int32_t Alpha) {
    static const GLenum kinds[] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR};
    // Kind is checked before it indexes the three-entry table.
    if (!valid_light(ID) || Kind > 2) return;
    GLfloat rgba[4];
    to_rgba(Color, Alpha, rgba);
    glLightfv(gl_light(ID), kinds[Kind], rgba);
}

NAVRO3D_API void Light_SetExponent(uint8_t ID, float Exponent) {
    if (valid_light(ID)) glLightf(gl_light(ID), GL_SPOT_EXPONENT, Exponent);
}

NAVRO3D_API void Light_SetAttenuation(uint8_t ID, uint8_t Kind, float Value) {
    static const GLenum kinds[] = {GL_CONSTANT_ATTENUATION, GL_LINEAR_ATTENUATION,
                                   GL_QUADRATIC_ATTENUATION};
    // GL divides the light by constant + linear * d + quadratic * d * d, with d the distance to
    // the vertex.
    if (valid_light(ID) && Kind <= 2) glLightf(gl_light(ID), kinds[Kind], Value);
}

NAVRO3D_API void Fog_Enable(void) {
    glEnable(GL_FOG);
    // Enabling always selects GL_EXP, so Fog_SetMode has to follow Fog_Enable for another mode to
    // hold.
    glFogi(GL_FOG_MODE, GL_EXP);
    glFogf(GL_FOG_DENSITY, g_fogDensity);
    glFogfv(GL_FOG_COLOR, g_fogColor);
}

NAVRO3D_API void Fog_Disable(void) {
    glDisable(GL_FOG);
}

NAVRO3D_API void Fog_SetMode(uint8_t Mode) {
    static const GLint modes[] = {GL_EXP, GL_EXP2, GL_LINEAR};
    if (Mode <= 2) glFogi(GL_FOG_MODE, modes[Mode]);
}

NAVRO3D_API void Fog_SetColor(uint32_t Color) {
    GLfloat rgba[4];
    // The alpha passed here is unused: only red, green and blue are copied, and the stored fourth
    // component stays 0.
    to_rgba(Color, 0, rgba);
    g_fogColor[0] = rgba[0];
    g_fogColor[1] = rgba[1];
    g_fogColor[2] = rgba[2];
    glFogfv(GL_FOG_COLOR, g_fogColor);
}

NAVRO3D_API void Fog_SetDensity(float Density) {
    g_fogDensity = Density;
    glFogf(GL_FOG_DENSITY, g_fogDensity);
}

NAVRO3D_API void Fog_SetBeginEnd(float Start, float End) {
    // These distances count only in GL_LINEAR mode; the exponential modes use the density.
    glFogf(GL_FOG_START, Start);
    glFogf(GL_FOG_END, End);
}

NAVRO3D_API void Obj_SetMaterial(uint8_t Kind, uint8_t Face, uint32_t Color, int32_t Alpha) {
    static const GLenum faces[] = {GL_FRONT, GL_BACK, GL_FRONT_AND_BACK};
    static const GLenum kinds[] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION};
    if (Face > 2 || Kind > 4) return;
    // Shininess takes Color as a plain number, so 64 means an exponent of 64, and Alpha is
    // ignored. It must return before the lookup below, because kinds has no entry 4.
    if (Kind == 4) {
        glMaterialf(faces[Face], GL_SHININESS, float(Color));
        return;
    }
    GLfloat rgba[4];
    to_rgba(Color, Alpha, rgba);
    glMaterialfv(faces[Face], kinds[Kind], rgba);
}

NAVRO3D_API void Obj_ResetMaterial(void) {
    const GLfloat white[4] = {1, 1, 1, 1};
    const GLfloat black[4] = {0, 0, 0, 1};
    // White ambient and diffuse are brighter than GL's initial 0.2 and 0.8, so light colours reach
    // front faces undimmed.
    glMaterialfv(GL_FRONT, GL_AMBIENT, white);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, white);
    glMaterialfv(GL_FRONT, GL_SPECULAR, black);
    glMaterialfv(GL_FRONT, GL_EMISSION, black);
    glMaterialf(GL_FRONT, GL_SHININESS, 0);
}

} // extern "C"
