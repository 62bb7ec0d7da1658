// Planar stencil shadows: casters flattened onto a receiving plane from the
// positions last given to the lights.
#include "internal.h"

namespace {

// Projects onto the plane P = (N, d) from the light L (w = 0: directional):
// M = (P . L) I - L (x) P, stored column by column.
void shadow_matrix(const float plane[4], const float light[4], GLfloat m[16]) {
    const float dot =
        plane[0] * light[0] + plane[1] * light[1] + plane[2] * light[2] + plane[3] * light[3];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) m[4 * c + r] = (r == c ? dot : 0.0f) - light[r] * plane[c];
}

void call(TShadowDrawProc proc) {
    if (proc) proc();
}

} // namespace

extern "C" {

NAVRO3D_API void Shadow_ToPlane(int32_t LightMask, TShadowDrawProc DrawReceiver,
                                TShadowDrawProc DrawCaster, const TShadowPlane* Plane) {
    if (!Plane) return;
    const float* n = Plane->Normal;
    const float* q = Plane->Point;
    const float plane[4] = {n[0], n[1], n[2], -(n[0] * q[0] + n[1] * q[1] + n[2] * q[2])};

    // The callbacks' own Obj_Begin/Obj_End keep only their matrix work meanwhile.
    n3d::set_shadow_pass(true);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glEnable(GL_TEXTURE_2D);
    call(DrawReceiver);
    glDisable(GL_TEXTURE_2D);

    // Casters only mark the stencil where they fall on the receiver.
    glDisable(GL_DEPTH_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_EQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    const int32_t lights = n3d::light_count() < 32 ? n3d::light_count() : 32;
    for (int32_t i = 0; i < lights; ++i) {
        if (!(uint32_t(LightMask) & (1u << i))) continue;
        GLfloat m[16];
        shadow_matrix(plane, n3d::light_position(i), m);
        glPushMatrix();
        glMultMatrixf(m);
        call(DrawCaster);
        glPopMatrix();
    }

    // The receiver again, with its own flags, wherever no shadow marked it.
    n3d::set_shadow_pass(false);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    call(DrawReceiver);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
}

} // extern "C"
