// Camera-facing quads: plain, and showing one cell of the bound texture's frame
// grid.
#include "internal.h"

#include <navro.h>

#include <cstdlib>

namespace {

// Corners in the order (-r - u), (+r - u), (+r + u), (-r + u), with the texture
// rectangle s0 ... s1, t0 ... t1.
void billboard(float X, float Y, float Z, float W, float H, float D, float s0, float t0, float s1,
               float t1) {
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // The view's right and up axes are the first two rows of the camera's rotation.
    const float rx = m[0] * W, ry = m[4] * H, rz = m[8] * D;
    const float ux = m[1] * W, uy = m[5] * H, uz = m[9] * D;
    glBegin(GL_QUADS);
    n3d::tex_coord_2f(s0, t0);
    glVertex3f(X - rx - ux, Y - ry - uy, Z - rz - uz);
    n3d::tex_coord_2f(s1, t0);
    glVertex3f(X + rx - ux, Y + ry - uy, Z + rz - uz);
    n3d::tex_coord_2f(s1, t1);
    glVertex3f(X + rx + ux, Y + ry + uy, Z + rz + uz);
    n3d::tex_coord_2f(s0, t1);
    glVertex3f(X - rx + ux, Y - ry + uy, Z - rz + uz);
    glEnd();
}

} // namespace

extern "C" {

NAVRO3D_API void SBillBoard_Draw(float X, float Y, float Z, float W, float H, float D) {
    billboard(X, Y, Z, W, H, D, 0, 0, n3d::texture_extent_u(), n3d::texture_extent_v());
}

NAVRO3D_API void ABillBoard_Draw(float X, float Y, float Z, float W, float H, float D,
                                 int32_t Frame) {
    // Without a texture, or with an empty grid, the whole texture is one frame.
    const TTexture* texture = n3d::current_texture();
    const int64_t columns = texture && texture->FramesX > 0 ? texture->FramesX : 1;
    const int64_t rows = texture && texture->FramesY > 0 ? texture->FramesY : 1;
    const float fu = n3d::texture_extent_u() / float(columns);
    const float fv = n3d::texture_extent_v() / float(rows);
    // Frames count from 1 along the top row (largest t), then row by row down,
    // wrapping after the last cell; frame 0 sits left of the first.
    int64_t x = std::llabs(int64_t(Frame));
    int64_t y = rows;
    if (x > columns) {
        const int64_t rowsDown = (x - 1) / columns;
        x -= rowsDown * columns;
        y = rows - rowsDown % rows;
    }
    const float s = float(x) * fu;
    const float t = float(y) * fv;
    billboard(X, Y, Z, W, H, D, s - fu, t - fv, s, t);
}

} // extern "C"
