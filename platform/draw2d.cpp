// 2D drawing: sprites, rectangles and lines in the current 2D projection, the
// sprites' tint and the line width. The GL state they draw in is state2d.cpp's.
#include "gfx_internal.h"
#include "internal.h"

#include <algorithm>
#include <cmath>

namespace {

struct Draw2D {
    uint32_t colorMix = 0xFFFFFF;
    float lineWidth = 1.0f;
    bool screenSpace = false;
};
Draw2D g_draw2d;

struct Rect {
    float left, top, width, height;
};

Rect to_screen(int32_t x, int32_t y, int32_t w, int32_t h) {
    const nv::gfx::View2D v = nv::gfx::current_view();
    return {v.x(x), v.y(y), w * v.scaleX, h * v.scaleY};
}

void quad(float left, float top, float width, float height) {
    glVertex2f(left, top);
    glVertex2f(left + width, top);
    glVertex2f(left + width, top + height);
    glVertex2f(left, top + height);
}

} // namespace

namespace nv::gfx {

View2D current_view() {
    if (g_draw2d.screenSpace) return {1.0f, 1.0f, 0.0f, 0.0f};
    // The cells live as long as the engine; only what they hold changes.
    static TCamera2D** const camera = static_cast<TCamera2D**>(P_GetParams(5));
    static const float* const scaleX = static_cast<float*>(P_GetParams(6));
    static const float* const scaleY = static_cast<float*>(P_GetParams(7));
    View2D view = {*scaleX, *scaleY, 0.0f, 0.0f};
    if (*camera && (*camera)->Applied == 1) {
        view.offsetX = (*camera)->X * view.scaleX;
        view.offsetY = (*camera)->Y * view.scaleY;
    }
    return view;
}

void set_screen_space(bool on) {
    g_draw2d.screenSpace = on;
}

} // namespace nv::gfx

namespace nv {

void draw2d_reset() {
    g_draw2d = Draw2D{};
}

} // namespace nv

extern "C" {

NAVRO_API void SSprite_Draw(TTexture* tex, int32_t x, int32_t y, int32_t w, int32_t h,
                            int32_t alpha, int32_t angle, int32_t flags) {
    if (!tex) return;
    const Rect r = to_screen(x, y, w, h);
    const float halfW = r.width * 0.5f, halfH = r.height * 0.5f;
    const float centreX = r.left + halfW, centreY = r.top + halfH;
    // The image's top row is at t = V, so the sprite's top edge takes t = V.
    float u0 = 0.0f, u1 = tex->U, vTop = tex->V, vBottom = 0.0f;
    if (flags & FX_FLIP_X) std::swap(u0, u1);
    if (flags & FX_FLIP_Y) std::swap(vTop, vBottom);
    // Corners clockwise from the top-left, as offsets from the centre; y grows
    // downwards, so a positive angle turns the sprite clockwise on screen.
    float dx[4] = {-halfW, halfW, halfW, -halfW};
    float dy[4] = {-halfH, -halfH, halfH, halfH};
    if (angle % 360 != 0) {
        const double radians = (angle % 360) * (M_PI / 180.0);
        const float c = static_cast<float>(std::cos(radians));
        const float s = static_cast<float>(std::sin(radians));
        for (int i = 0; i < 4; ++i) {
            const float rx = dx[i] * c - dy[i] * s;
            dy[i] = dx[i] * s + dy[i] * c;
            dx[i] = rx;
        }
    }
    const float u[4] = {u0, u1, u1, u0};
    const float v[4] = {vTop, vTop, vBottom, vBottom};

    const bool blended = (flags & FX_BLEND) != 0;
    nv::gfx::SavedState saved;
    nv::gfx::begin_2d(saved, true, blended);
    glBindTexture(GL_TEXTURE_2D, tex->ID);
    // Without blending the sprite is opaque, so alpha has nothing to do.
    nv::gfx::set_colour((flags & FX_COLOR_MIX) ? g_draw2d.colorMix : 0xFFFFFF,
                        blended ? alpha : 255);
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(u[i], v[i]);
        glVertex2f(centreX + dx[i], centreY + dy[i]);
    }
    glEnd();
    nv::gfx::end_2d(saved);
}

NAVRO_API void Pr2D_Rect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t color, int32_t alpha,
                         int32_t filled) {
    if (w <= 0 || h <= 0) return;
    const Rect r = to_screen(x, y, w, h);
    nv::gfx::SavedState saved;
    nv::gfx::begin_2d(saved, false, true);
    nv::gfx::set_colour(color, alpha);
    glBegin(GL_QUADS);
    if (filled) {
        quad(r.left, r.top, r.width, r.height);
    } else {
        // A frame of four strips inside the rectangle: square corners at any
        // width, and no pixel covered twice, which would show at half alpha.
        const float t = std::min({g_draw2d.lineWidth, r.width * 0.5f, r.height * 0.5f});
        quad(r.left, r.top, r.width, t);
        quad(r.left, r.top + r.height - t, r.width, t);
        if (r.height > 2 * t) {
            quad(r.left, r.top + t, t, r.height - 2 * t);
            quad(r.left + r.width - t, r.top + t, t, r.height - 2 * t);
        }
    }
    glEnd();
    nv::gfx::end_2d(saved);
}

NAVRO_API void Pr2D_Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color,
                         int32_t alpha) {
    const nv::gfx::View2D v = nv::gfx::current_view();
    nv::gfx::SavedState saved;
    nv::gfx::begin_2d(saved, false, true);
    nv::gfx::set_colour(color, alpha);
    // Through pixel centres, so that a horizontal or vertical line fills whole pixels.
    glBegin(GL_LINES);
    glVertex2f(v.x(x1) + 0.5f, v.y(y1) + 0.5f);
    glVertex2f(v.x(x2) + 0.5f, v.y(y2) + 0.5f);
    glEnd();
    nv::gfx::end_2d(saved);
}

NAVRO_API void Pr2D_LineWidth(float width) {
    g_draw2d.lineWidth = width > 0.0f ? width : 1.0f;
    glLineWidth(g_draw2d.lineWidth);
}

NAVRO_API void FX_SetColorMix(uint32_t color) {
    g_draw2d.colorMix = color & 0xFFFFFF;
}

} // extern "C"
