// A 2D scene for comparing the engine's 2D calls with plain GL: its steps, the
// GL state changes that the 3D library and the game make between 2D calls, the
// scene drawn as each call is documented to draw, and the caller's GL state that
// every call must leave alone.
#pragma once

#include <navro.h>

#include <GL/gl.h>

#include <iterator>
#include <ostream>
#include <variant>
#include <vector>

namespace scene2d {

constexpr int kWidth = 160, kHeight = 120;

// ---- the scene's steps --------------------------------------------------------
struct Sprite {
    TTexture* tex;
    int32_t x, y, w, h, alpha, angle, flags;
};
struct Rect {
    int32_t x, y, w, h;
    uint32_t colour;
    int32_t alpha, filled;
};
struct Line {
    int32_t x1, y1, x2, y2;
    uint32_t colour;
    int32_t alpha;
};
struct Text {
    int32_t x, y;
    const char* text;
    float scale;
    int32_t step, alpha;
    uint32_t colour;
};
struct BlendMode {
    int32_t mode;
};
struct ColorMix {
    uint32_t colour;
};
struct LineWidth {
    float width;
};
// What the 3D library or the game does between 2D calls, in raw GL.
struct Caller {
    void (*gl)();
};
using Step = std::variant<Sprite, Rect, Line, Text, BlendMode, ColorMix, LineWidth, Caller>;

// The font's layout, written to its ".ofi" file and followed by the reference.
struct Glyph {
    int32_t code, x, y, w, h, dx, dy, advance;
};
inline constexpr Glyph kGlyphs[] = {
    {'A', 0, 0, 8, 8, 0, 2, 9}, {'B', 8, 0, 6, 8, 1, 0, 8}, {'C', 16, 0, 8, 16, 0, 0, 7}};
constexpr int32_t kFontW = 32, kFontH = 16; // powers of two: U = V = 1

struct Textures {
    TTexture* picture; // 6 x 5, coloured and translucent, padded: U, V < 1
    TTexture* dot;     // 16 x 16 soft dot, mipmapped like the game's textures
    GLuint callers;    // a texture of the caller's own
};
// Sprites with every flag combination, angles, alphas and tints in the blend modes
// 0, 1 and 3, rectangles, lines, text and menu-style streaks, with the caller's
// state changes between runs of them. The first step paints a backdrop.
std::vector<Step> build_scene(const Textures& textures);

// Plain GL doing what each call is documented to do, from scratch every time.
void draw_reference(const std::vector<Step>& scene, GLuint fontTexture);
// One step through the engine's calls (a caller's step runs its GL).
void draw_with_engine(const Step& step, TFont* font);

// ---- the caller's GL state ----------------------------------------------------
inline constexpr GLenum kCaps[] = {
    GL_TEXTURE_2D,    GL_BLEND,          GL_ALPHA_TEST,    GL_DEPTH_TEST,
    GL_LIGHTING,      GL_LIGHT0,         GL_FOG,           GL_CULL_FACE,
    GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T,  GL_TEXTURE_GEN_R, GL_STENCIL_TEST,
    GL_SCISSOR_TEST,  GL_COLOR_MATERIAL, GL_NORMALIZE,     GL_LINE_SMOOTH};
struct GlState {
    GLboolean caps[std::size(kCaps)];
    GLint texture, blendSrc, blendDst, depthFunc, matrixMode, alphaFunc, cullFace;
    GLboolean depthMask;
    GLfloat colour[4], lineWidth;
    bool operator==(const GlState&) const = default;
};
std::ostream& operator<<(std::ostream& out, const GlState& s);
GlState read_state();
// What a step may change: FX_SetBlendMode the blend function, Pr2D_LineWidth the width.
void expect_changes(GlState& state, const Step& step);
// GL's own defaults, so that each drawing of the scene starts from the same state.
void reset_gl_state();

} // namespace scene2d
