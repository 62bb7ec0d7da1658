// Sprites, rectangles and lines drawn headless and read back pixel by pixel.
#include "support/pixels.h"
#include "support/temp_dir.h"

#include <navro_test.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Colours as the engine takes them (red in the low byte) and as pixels hold them.
constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF;
// Uses the engine's byte order, so a pixel can be compared with the constants above: {255, 0, 0}
// gives 0x0000FF, which is kRed. Alpha is dropped, so untouched black reads as 0.
uint32_t packed(const Rgba& c) {
    return c.r | c.g << 8 | c.b << 16;
}

// The registered callback is a lambda without captures, so it reaches the test's closure through
// this global. Captured locals need to live only until VXT_Frame returns, because each draw()
// replaces the closure before its own frame.
std::function<void()> g_draw;

// One loop pass (clear to black, then g_draw as the draw callback).
void draw(std::function<void()> fn) {
    g_draw = std::move(fn);
    VX_RegProcedure(VX_PROC_DRAW, [] { g_draw(); });
    VXT_Frame();
}

// Loads two small textures through the engine's own file loader. The folder is entered first
// because the PNGs are written and loaded by relative name, and the window is opened before the
// textures are loaded.
struct Draw2D : ::testing::Test {
    TempDir dir;
    TTexture* quadrants = nullptr; // red, green / blue, white
    TTexture* white = nullptr;
    void SetUp() override {
        dir.enter();
        ASSERT_TRUE(VXT_Open(64, 64));
        // RGBA with the top row first: red and green, then blue and white. The stride of 8 is two
        // pixels of four bytes.
        const uint8_t q[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        ASSERT_TRUE(stbi_write_png("quadrants.png", 2, 2, 4, q, 8));
        const uint8_t w[] = {255, 255, 255, 255};
        ASSERT_TRUE(stbi_write_png("white.png", 1, 1, 4, w, 4));
        quadrants = Tex_LoadFromFile("quadrants.png", -1, 0);
        white = Tex_LoadFromFile("white.png", -1, 0);
    }
    void TearDown() override { VXT_Close(); }

    // The colours at the centres of the four quarters of a rectangle.
    std::vector<uint32_t> quarters(int x, int y, int w, int h) {
        // The order is top left, top right, bottom left, bottom right. For the rectangle (10, 12,
        // 8, 6) integer division samples x at 12 and 16 and y at 13 and 16, clear of the borders
        // between the colours.
        return {packed(pixel(x + w / 4, y + h / 4)), packed(pixel(x + 3 * w / 4, y + h / 4)),
                packed(pixel(x + w / 4, y + 3 * h / 4)),
                packed(pixel(x + 3 * w / 4, y + 3 * h / 4))};
    }
};

TEST_F(Draw2D, SpriteCoversItsRectangleWithTheImageUpright) {
    struct Case {
        int32_t flags;
        std::vector<uint32_t> quarters;
    };
    for (const Case& c :
         {Case{0, {kRed, kGreen, kBlue, kWhite}}, Case{FX_FLIP_X, {kGreen, kRed, kWhite, kBlue}},
          Case{FX_FLIP_Y, {kBlue, kWhite, kRed, kGreen}},
          Case{FX_FLIP_X | FX_FLIP_Y, {kWhite, kBlue, kGreen, kRed}}}) {
        draw([&] { SSprite_Draw(quadrants, 10, 12, 8, 6, 255, 0, c.flags); });
        EXPECT_EQ(quarters(10, 12, 8, 6), c.quarters) << "flags " << c.flags;
        // Exactly 8 x 6 pixels: the corners are in, their outer neighbours out.
        EXPECT_NE(packed(pixel(10, 12)), 0u);
        EXPECT_NE(packed(pixel(17, 17)), 0u);
        // The sprite covers x 10 to 17 and y 12 to 17, so each of these points lies one step
        // outside a different side.
        for (auto [x, y] : {std::pair{9, 12}, {10, 11}, {18, 17}, {17, 18}})
            EXPECT_EQ(packed(pixel(x, y)), 0u) << x << "," << y;
    }
}

// Clockwise on screen: the top-left quarter ends up at the top right.
TEST_F(Draw2D, SpriteTurnsClockwiseAboutItsCentre) {
    // 450 is 90 plus a full turn and -270 is 90 minus one, so all three must give the same
    // picture.
    for (const int32_t angle : {90, 450, -270}) {
        draw([&] { SSprite_Draw(quadrants, 20, 20, 16, 8, 255, angle, 0); });
        // 16 x 8 about (28, 24) turned a quarter: 8 x 16 from (24, 16).
        EXPECT_EQ(quarters(24, 16, 8, 16), (std::vector<uint32_t>{kBlue, kRed, kWhite, kGreen}))
            << angle;
        // The unturned sprite would cover x 20 to 35 and y 20 to 27. The first two points lie only
        // in that area, the third only in the turned one.
        EXPECT_EQ(packed(pixel(22, 24)), 0u) << angle;
        EXPECT_EQ(packed(pixel(33, 24)), 0u) << angle;
        EXPECT_NE(packed(pixel(28, 17)), 0u) << angle;
    }
}

TEST_F(Draw2D, BlendModesTintAndAlpha) {
    // In flags, 1 lets alpha count and 8 lets the colour mix count, so 9 is both. Colours in mix
    // and background have red in the low byte, while expected lists red first.
    struct Case {
        const char* what;
        int32_t mode, flags, alpha;
        uint32_t mix, background;
        Rgba expected;
    };
    // On a background of 100, white at alpha 128 gives 128 + 100 * 127/255 = 178 in normal mode
    // and 128 + 100 = 228 in additive mode. In the tinted cases a channel that is 0 in the tint
    // leaves the background's 100 as it was.
    const Case cases[] = {
        {"tint", 0, 9, 255, kGreen, 0, {0, 255, 0, 0}},
        {"mix without flag 8", 0, 1, 255, kGreen, 0, {255, 255, 255, 0}},
        {"half alpha", 0, 1, 128, kWhite, 0x646464, {178, 178, 178, 0}},
        {"opaque without flag 1", 0, 0, 100, kWhite, 0x646464, {255, 255, 255, 0}},
        {"additive", 1, 1, 128, kWhite, 0x646464, {228, 228, 228, 0}},
        {"additive tint", 1, 9, 255, kRed, 0x640000, {255, 0, 100, 0}},
        // 1 - (1 - 100/255)(1 - 128/255) = 0.697
        {"screen", 3, 1, 128, kWhite, 0x646464, {178, 178, 178, 0}},
        {"screen keeps dark channels", 3, 9, 255, kGreen, 0x640064, {100, 255, 100, 0}},
    };
    for (const Case& c : cases) {
        draw([&] {
            // The mode outlives the frame, so it goes back to normal before the background is
            // painted. Otherwise the mode of the previous case would blend the background too.
            FX_SetBlendMode(0);
            Pr2D_Rect(0, 0, 64, 64, c.background, 255, 1);
            FX_SetBlendMode(c.mode);
            FX_SetColorMix(c.mix);
            SSprite_Draw(white, 8, 8, 16, 16, c.alpha, 0, c.flags);
        });
        const Rgba got = pixel(16, 16);
        // The tolerance of 2 allows for rounding in 8-bit blending.
        EXPECT_NEAR(got.r, c.expected.r, 2) << c.what << " " << got;
        EXPECT_NEAR(got.g, c.expected.g, 2) << c.what << " " << got;
        EXPECT_NEAR(got.b, c.expected.b, 2) << c.what << " " << got;
    }
}

// No FX_SetBlendMode call may be added here, since the test checks the mode in force right after
// opening.
TEST_F(Draw2D, BlendingIsNormalBeforeTheGameChoosesAMode) {
    draw([&] {
        Pr2D_Rect(0, 0, 64, 64, 0x646464, 255, 1);
        SSprite_Draw(white, 8, 8, 16, 16, 128, 0, FX_BLEND);
    });
    EXPECT_NEAR(pixel(16, 16).r, 178, 2);
}

TEST_F(Draw2D, BlendModeIsSetAtOnceAndGlobally) {
    struct Case {
        int32_t mode;
        GLint src, dst;
    };
    // Mode 7 is expected to act like mode 0, so an unknown number falls back to normal blending.
    // The screen pair computes src * (1 - dst) + dst and reads no source alpha, so alpha must
    // already be multiplied into the colour for the 178 in the test above.
    for (const Case& c : {Case{1, GL_SRC_ALPHA, GL_ONE}, Case{3, GL_ONE_MINUS_DST_COLOR, GL_ONE},
                          Case{0, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
                          Case{7, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}}) {
        FX_SetBlendMode(c.mode);
        SSprite_Draw(white, 0, 0, 4, 4, 255, 0, FX_BLEND);
        Pr2D_Rect(0, 0, 4, 4, kRed, 128, 1);
        // Read after both draws, so a sprite or rectangle that left another blend function behind
        // would show up here.
        GLint src = 0, dst = 0;
        glGetIntegerv(GL_BLEND_SRC, &src);
        glGetIntegerv(GL_BLEND_DST, &dst);
        EXPECT_EQ(src, c.src) << "mode " << c.mode;
        EXPECT_EQ(dst, c.dst) << "mode " << c.mode;
    }
}

TEST_F(Draw2D, RectanglesFilledAndFramed) {
    draw([&] {
        Pr2D_LineWidth(2);
        // Covers x 5 to 14 and y 5 to 8, which makes column 15 and row 9 the first ones outside.
        Pr2D_Rect(5, 5, 10, 4, kRed, 255, 1);
        Pr2D_Rect(20, 20, 10, 8, kWhite, 128, 0);
        Pr2D_Rect(40, 40, 0, 5, kWhite, 255, 1);
        Pr2D_Rect(40, 40, -5, 5, kWhite, 255, 1);
    });
    EXPECT_EQ(packed(pixel(5, 5)), kRed);
    EXPECT_EQ(packed(pixel(14, 8)), kRed);
    EXPECT_EQ(packed(pixel(15, 8)), 0u);
    EXPECT_EQ(packed(pixel(14, 9)), 0u);
    // A 2-pixel frame inside the rectangle, the same alpha at corners and edges.
    const uint8_t edge = pixel(25, 20).r;
    // White at alpha 128 over black gives 128. If the sides of the frame overlapped, a corner
    // would be blended twice and reach about 192, which the equality below would catch.
    EXPECT_NEAR(edge, 128, 2);
    for (auto [x, y] : {std::pair{20, 20}, {21, 21}, {29, 27}, {28, 26}, {20, 24}, {29, 24}})
        EXPECT_EQ(pixel(x, y).r, edge) << x << "," << y;
    // The first two points are opposite corners of the hollow, x 22 to 27 and y 22 to 25. The
    // others lie just outside the frame.
    for (auto [x, y] : {std::pair{22, 22}, {27, 25}, {30, 20}, {20, 28}, {19, 20}})
        EXPECT_EQ(pixel(x, y).r, 0) << x << "," << y;
    // x 38 is where a width of -5 would land if it were drawn leftwards from 40.
    EXPECT_EQ(packed(pixel(38, 42)), 0u) << "no area, nothing drawn";
    EXPECT_EQ(packed(pixel(40, 42)), 0u);
}

TEST_F(Draw2D, LinesUseTheLineWidth) {
    draw([&] {
        Pr2D_LineWidth(1);
        Pr2D_Line(5, 40, 25, 40, kWhite, 255);
        Pr2D_Line(50, 5, 50, 20, kGreen, 255);
    });
    EXPECT_EQ(packed(pixel(5, 40)), kWhite);
    // The last pixel checked is 24, so whether the end point 25 itself is drawn is left open.
    EXPECT_EQ(packed(pixel(24, 40)), kWhite);
    EXPECT_EQ(packed(pixel(15, 41)), 0u);
    EXPECT_EQ(packed(pixel(15, 39)), 0u);
    EXPECT_EQ(packed(pixel(50, 10)), kGreen);
    EXPECT_EQ(packed(pixel(51, 10)), 0u);
    // The width is GL's own, so that the 3D library's lines share it.
    Pr2D_LineWidth(2);
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(width, 2.0f);
}

TEST_F(Draw2D, TwoDimensionalCameraAndScaleMoveEverything) {
    TCamera2D camera = {5, 3, 1};
    // Slot 5 holds a pointer to the camera in use. The test's camera is a local, so the previous
    // pointer has to go back before the function returns.
    TCamera2D* const previous = *static_cast<TCamera2D**>(P_GetParams(5));
    *static_cast<TCamera2D**>(P_GetParams(5)) = &camera;
    *static_cast<float*>(P_GetParams(6)) = 2.0f;
    *static_cast<float*>(P_GetParams(7)) = 2.0f;
    // (10, 10) -> (10 * 2 - 5 * 2, 10 * 2 - 3 * 2) = (10, 14), 4 x 4 -> 8 x 8.
    draw([&] {
        SSprite_Draw(white, 10, 10, 4, 4, 255, 0, 0);
        Pr2D_Rect(20, 10, 2, 2, kRed, 255, 1);
    });
    EXPECT_EQ(packed(pixel(10, 14)), kWhite);
    EXPECT_EQ(packed(pixel(17, 21)), kWhite);
    EXPECT_EQ(packed(pixel(9, 14)), 0u);
    EXPECT_EQ(packed(pixel(18, 21)), 0u);
    // The rectangle goes the same way: (20 * 2 - 10, 10 * 2 - 6) = (30, 14), and 2 x 2 becomes 4 x
    // 4, ending at (33, 17).
    EXPECT_EQ(packed(pixel(30, 14)), kRed);
    EXPECT_EQ(packed(pixel(33, 17)), kRed);
    camera.Applied = 0; // only the scale: (20, 20)
    draw([&] { SSprite_Draw(white, 10, 10, 4, 4, 255, 0, 0); });
    EXPECT_EQ(packed(pixel(20, 20)), kWhite);
    EXPECT_EQ(packed(pixel(19, 20)), 0u);
    *static_cast<TCamera2D**>(P_GetParams(5)) = previous;
}

// Whatever the caller had on or off, bound and set is so again afterwards; only
// the blend function is the one FX_SetBlendMode chose.
TEST_F(Draw2D, EveryCallPutsTheStateBack) {
    const GLenum caps[] = {GL_TEXTURE_2D, GL_BLEND,         GL_ALPHA_TEST,
                           GL_DEPTH_TEST, GL_LIGHTING,      GL_FOG,
                           GL_CULL_FACE,  GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T};
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"blended sprite", [&] { SSprite_Draw(quadrants, 1, 1, 8, 8, 200, 30, 9); }},
        {"opaque sprite", [&] { SSprite_Draw(quadrants, 1, 1, 8, 8, 200, 0, 0); }},
        {"filled rectangle", [] { Pr2D_Rect(1, 1, 8, 8, kRed, 100, 1); }},
        {"frame", [] { Pr2D_Rect(1, 1, 8, 8, kRed, 100, 0); }},
        {"line", [] { Pr2D_Line(1, 1, 8, 8, kRed, 100); }},
    };
    // The texture gets no image, because only its binding is compared.
    GLuint callers = 0;
    glGenTextures(1, &callers);
    FX_SetBlendMode(1);
    // Both starting states are needed: a call that simply switched a capability off at the end
    // would pass when it began off and fail when it began on.
    for (const bool on : {true, false}) {
        for (const auto& [what, call] : calls) {
            for (GLenum cap : caps) on ? glEnable(cap) : glDisable(cap);
            glBindTexture(GL_TEXTURE_2D, callers);
            // The components differ from one another and from the colours drawn, so a leftover
            // drawing colour cannot pass for the caller's.
            glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
            call();
            for (GLenum cap : caps)
                EXPECT_EQ(glIsEnabled(cap), on ? GL_TRUE : GL_FALSE) << what << " cap " << cap;
            GLint bound = 0, src = 0, dst = 0;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
            EXPECT_EQ(GLuint(bound), callers) << what;
            GLfloat colour[4];
            glGetFloatv(GL_CURRENT_COLOR, colour);
            EXPECT_FLOAT_EQ(colour[0], 0.25f) << what;
            EXPECT_FLOAT_EQ(colour[2], 0.75f) << what;
            glGetIntegerv(GL_BLEND_SRC, &src);
            glGetIntegerv(GL_BLEND_DST, &dst);
            EXPECT_EQ(src, GL_SRC_ALPHA) << what;
            EXPECT_EQ(dst, GL_ONE) << what;
        }
    }
    for (GLenum cap : caps) glDisable(cap);
}

} // namespace
