// Sky box and sky sphere: one display list each, drawn behind everything by
// clearing the depth buffer right after.
#include "internal.h"

#include <navro.h>

namespace {

GLuint g_skyBoxList = 0;
GLuint g_skySphereList = 0;

void bind_clamped(const TTexture* texture) {
    glBindTexture(GL_TEXTURE_2D, texture ? texture->ID : 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The lists bind the sky's own textures. The caller's binding comes back after
// them, so the bound texture stays the current one whose extent and frame grid
// the primitives and billboards read.
void draw_sky(GLuint list) {
    if (list) {
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glCallList(list);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    }
    glClear(GL_DEPTH_BUFFER_BIT);
}

// Deletes the previous list and starts recording its replacement.
GLuint begin_replacing(GLuint old) {
    if (old) glDeleteLists(old, 1);
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    return list;
}

} // namespace

extern "C" {

NAVRO3D_API void SkyBox_Create(const TTexture* T1, const TTexture* T2, const TTexture* T3,
                               const TTexture* T4, const TTexture* T5, const TTexture* T6) {
    struct Face {
        const TTexture* texture;
        float corners[4][5]; // s, t, x, y, z
    };
    const Face faces[6] = {
        {T1, {{0, 0, -1, -1, -1}, {0, 1, -1, 1, -1}, {1, 1, 1, 1, -1}, {1, 0, 1, -1, -1}}},
        {T2, {{1, 0, -1, -1, 1}, {1, 1, -1, 1, 1}, {0, 1, 1, 1, 1}, {0, 0, 1, -1, 1}}},
        {T3, {{0, 1, -1, 1, -1}, {0, 0, -1, 1, 1}, {1, 0, 1, 1, 1}, {1, 1, 1, 1, -1}}},
        {T4, {{1, 1, -1, -1, -1}, {0, 1, 1, -1, -1}, {0, 0, 1, -1, 1}, {1, 0, -1, -1, 1}}},
        {T5, {{1, 0, -1, -1, -1}, {0, 0, -1, -1, 1}, {0, 1, -1, 1, 1}, {1, 1, -1, 1, -1}}},
        {T6, {{0, 0, 1, -1, -1}, {1, 0, 1, -1, 1}, {1, 1, 1, 1, 1}, {0, 1, 1, 1, -1}}},
    };
    g_skyBoxList = begin_replacing(g_skyBoxList);
    glEnable(GL_TEXTURE_2D);
    for (const Face& f : faces) {
        bind_clamped(f.texture);
        glBegin(GL_QUADS);
        // Plain coordinates 0 ... 1: sky textures fill their GL texture.
        for (const auto& c : f.corners) {
            glTexCoord2f(c[0], c[1]);
            glVertex3f(c[2], c[3], c[4]);
        }
        glEnd();
    }
    glDisable(GL_TEXTURE_2D);
    glEndList();
}

NAVRO3D_API void SkyBox_Draw(void) {
    draw_sky(g_skyBoxList);
}

NAVRO3D_API void SkySphere_Create(const TTexture* Texture) {
    g_skySphereList = begin_replacing(g_skySphereList);
    glEnable(GL_TEXTURE_2D);
    bind_clamped(Texture);
    // Coordinates up to the sky texture's own extent, whatever was bound before.
    n3d::sphere(1, 32, Texture ? Texture->U : 1.0f, Texture ? Texture->V : 1.0f);
    glDisable(GL_TEXTURE_2D);
    glEndList();
}

NAVRO3D_API void SkySphere_Draw(void) {
    draw_sky(g_skySphereList);
}

} // extern "C"
