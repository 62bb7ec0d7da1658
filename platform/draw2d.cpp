// 2D drawing: sprites, rectangles and lines in the current 2D projection, and the
// blend mode and tint they share with the 3D library.
#include "gfx_internal.h"
#include "internal.h"

#include <algorithm>
#include <cmath>

namespace {

int32_t g_blendMode = FX_BLEND_NORMAL;
uint32_t g_colorMix = 0xFFFFFF;
float g_lineWidth = 1.0f;
bool g_screenSpace = false;

// The enables a 2D call may change. The 3D library's object flags assume that
// whatever it switched on stays on, so every one of them is put back.
constexpr GLenum kManaged[] = {GL_TEXTURE_2D, GL_BLEND,         GL_ALPHA_TEST,
                               GL_DEPTH_TEST, GL_LIGHTING,      GL_FOG,
                               GL_CULL_FACE,  GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T};
constexpr int kManagedCount = sizeof kManaged / sizeof kManaged[0];
static_assert(kManagedCount == sizeof(nv::gfx::SavedState::enabled));

void switch_cap(GLenum cap, bool on) {
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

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

void begin_2d(SavedState& saved, bool textured, bool blended) {
    saved.textured = textured;
    saved.blended = blended;
    for (int i = 0; i < kManagedCount; ++i) saved.enabled[i] = glIsEnabled(kManaged[i]);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &saved.texture);
    glGetFloatv(GL_CURRENT_COLOR, saved.colour);
    // Only GL_TEXTURE_2D and GL_BLEND are ever wanted on; everything else off.
    for (int i = 0; i < kManagedCount; ++i) {
        const bool wanted = (i == 0 && textured) || (i == 1 && blended);
        if (wanted != (saved.enabled[i] == GL_TRUE)) switch_cap(kManaged[i], wanted);
    }
}

void end_2d(const SavedState& saved) {
    for (int i = 0; i < kManagedCount; ++i) {
        const bool was = saved.enabled[i] == GL_TRUE;
        const bool set = (i == 0 && saved.textured) || (i == 1 && saved.blended);
        if (was != set) switch_cap(kManaged[i], was);
    }
    if (saved.textured) glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(saved.texture));
    glColor4fv(saved.colour);
}

View2D current_view() {
    if (g_screenSpace) return {1.0f, 1.0f, 0.0f, 0.0f};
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
    g_screenSpace = on;
}

void set_colour(uint32_t colour, int32_t alpha) {
    alpha = std::clamp(alpha, 0, 255);
    uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    if (g_blendMode == FX_BLEND_SCREEN) {
        r = r * alpha / 255;
        g = g * alpha / 255;
        b = b * alpha / 255;
    }
    glColor4ub(static_cast<GLubyte>(r), static_cast<GLubyte>(g), static_cast<GLubyte>(b),
               static_cast<GLubyte>(alpha));
}

} // namespace nv::gfx

namespace nv {

void draw2d_reset() {
    g_blendMode = FX_BLEND_NORMAL;
    g_colorMix = 0xFFFFFF;
    g_lineWidth = 1.0f;
    g_screenSpace = false;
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
    nv::gfx::set_colour((flags & FX_COLOR_MIX) ? g_colorMix : 0xFFFFFF, blended ? alpha : 255);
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
        const float t = std::min({g_lineWidth, r.width * 0.5f, r.height * 0.5f});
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
    g_lineWidth = width > 0.0f ? width : 1.0f;
    glLineWidth(g_lineWidth);
}

NAVRO_API void FX_SetBlendMode(int32_t mode) {
    switch (mode) {
    case FX_BLEND_ADD:
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    case FX_BLEND_SCREEN:
        glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE);
        break;
    default:
        mode = FX_BLEND_NORMAL;
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
    g_blendMode = mode;
}

NAVRO_API void FX_SetColorMix(uint32_t color) {
    g_colorMix = color & 0xFFFFFF;
}

} // extern "C"
