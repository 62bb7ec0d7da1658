// Bitmap fonts made in the test (a PNG and a layout), drawn and measured.
#include "support/log_lines.h"
#include "support/temp_dir.h"

#include <navro_test.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <string>
#include <vector>

namespace {

// Builds small bitmap fonts, draws them and compares pixels and measurements with values worked
// out by hand. A Picture is saved as a PNG and a layout is written beside it, then
// Text_LoadFontFromFile joins the two into a font. The fixture's draw() stores its arguments in
// globals and runs one frame, in which draw_text reads them, and red_at() then samples the result.
// Text is drawn in opaque red on black, so the red channel is the glyph's coverage. A font is
// loaded only after the window is open, and pixels are read only after draw().
const std::string kFixtures = NV_FIXTURES "/platform/gfx/";
constexpr uint32_t kRed = 0x0000FF;

struct Rgb {
    uint8_t r, g, b;
};

// A w x h picture of one colour with rectangles painted over it.
struct Picture {
    int w, h;
    std::vector<uint8_t> rgb;
    // The buffer gets its size before paint() fills it with the background colour.
    Picture(int w, int h, Rgb fill) : w(w), h(h), rgb(size_t(w) * h * 3) {
        paint(0, 0, w, h, fill);
    }
    // Nothing is clipped here, so the rectangle must lie inside the picture.
    void paint(int x0, int y0, int pw, int ph, Rgb c) {
        for (int y = y0; y < y0 + ph; ++y)
            for (int x = x0; x < x0 + pw; ++x) {
                uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
                p[0] = c.r, p[1] = c.g, p[2] = c.b;
            }
    }
    void save(const char* file) const {
        // A failed ASSERT_TRUE leaves only save(), and the calling test goes on.
        ASSERT_TRUE(stbi_write_png(file, w, h, 3, rgb.data(), w * 3));
    }
};

// Light glyphs on black: A white, B grey 64, a small white Cyrillic A at 0xC0 and a
// white strip at the right edge for the clipping cases.
Picture glyph_sheet() {
    // The sheet has the size named in kLayout's image line, so layout coordinates are sheet
    // pixels.
    Picture p(32, 16, {0, 0, 0});
    p.paint(0, 0, 4, 8, {255, 255, 255});
    p.paint(8, 0, 4, 8, {64, 64, 64});
    p.paint(16, 0, 3, 3, {255, 255, 255});
    p.paint(30, 0, 2, 4, {255, 255, 255});
    return p;
}

// A glyph line holds code, x, y, width, height, x offset, y offset and advance. "65 0 0 4 8 1 2 6"
// is A, 4 x 8 from (0, 0), drawn at the pen plus (1, 2), after which the pen moves by 6. The blank
// has no area, only an advance.
const char* const kLayout = "# a test font\n"
                            "ofi 1\n"
                            "image 32 16\n"
                            "line 16\n"
                            "65 0 0 4 8 1 2 6\n"
                            "66 8 0 4 8 0 0 5\n"
                            "192 16 0 3 3 0 4 4\n"
                            "32 0 0 0 0 0 0 5\n"
                            "67 30 0 4 4 0 0 5\n"    // reaches past the right edge
                            "68 -2 0 4 4 0 0 5\r\n"; // starts left of the image

uint8_t red_at(int x, int y) {
    uint8_t p[4];
    VXT_ReadPixels(x, y, 1, 1, p);
    return p[0];
}

// The draw callback takes no arguments, so the text and its settings travel through these globals.
TFont* g_font = nullptr;
const char* g_text = "";
float g_scale = 1.0f;
int32_t g_step = 0;
void draw_text() {
    // The pen starts at (10, 20), and the pixel positions in the tests are counted from there.
    Text_Draw(g_font, 10, 20, g_text, g_scale, g_step, 255, kRed);
}

struct Fonts : ::testing::Test {
    TempDir dir;
    TFont* font = nullptr;
    void SetUp() override {
        dir.enter();
        ASSERT_TRUE(VXT_Open(64, 64));
        glyph_sheet().save("font.png");
        dir.write("font.ofi", kLayout);
        // Cleared right before loading, so the check below counts only errors from this font.
        VXT_ClearLog();
        font = Text_LoadFontFromFile("font.png", "font.ofi", 0, 128);
        ASSERT_EQ(count_log_lines("error"), 0) << VXT_LogText();
        VX_RegProcedure(VX_PROC_DRAW, draw_text);
    }
    void TearDown() override { VXT_Close(); }
    // The text is kept as a bare pointer, so it must stay valid until the frame is done.
    void draw(TFont* f, const char* text, float scale = 1.0f, int32_t step = 0) {
        g_font = f, g_text = text, g_scale = scale, g_step = step;
        VXT_Frame();
    }
};

TEST_F(Fonts, GlyphsSitAtTheirOffsetsWithTheirCoverage) {
    draw(font, "AB");
    // A: 4 x 8 at the pen (10, 20) plus (1, 2); full coverage, tinted red.
    EXPECT_EQ(red_at(11, 22), 255);
    // The last pixel of A, which covers x 11 to 14 and y 22 to 29.
    EXPECT_EQ(red_at(14, 29), 255);
    for (auto [x, y] : {std::pair{10, 22}, {15, 22}, {11, 21}, {11, 30}})
        EXPECT_EQ(red_at(x, y), 0) << x << "," << y;
    // B after A's advance of 6; grey 64 at contrast 128 is half covered.
    EXPECT_NEAR(red_at(16, 20), 127, 1);
    EXPECT_NEAR(red_at(19, 27), 127, 1);
    EXPECT_EQ(red_at(20, 20), 0);
    uint8_t p[4];
    VXT_ReadPixels(12, 24, 1, 1, p);
    EXPECT_EQ(p[1], 0) << "white glyphs take the text colour";

    draw(font, "AB", 1.0f, 3);
    // With a step of 3, B starts at 10 + 6 + 3 = 19 instead of 16.
    EXPECT_EQ(red_at(18, 20), 0);
    EXPECT_NEAR(red_at(19, 20), 127, 1) << "step moves the pen";

    draw(font, "A", 2.0f);
    // At scale 2 the offset (1, 2) becomes (2, 4), so A covers x 12 to 19 and y 24 to 39.
    EXPECT_EQ(red_at(12, 24), 255) << "offsets scale";
    EXPECT_EQ(red_at(18, 38), 255) << "8 x 16 at scale 2";
    EXPECT_GT(red_at(19, 39), 100) << "its last pixel is still covered, softened by filtering";
    EXPECT_EQ(red_at(20, 24), 0);
    EXPECT_EQ(red_at(11, 24), 0);

    // This byte is negative where char is signed, so it finds its glyph only if it is looked up as
    // the unsigned code 192.
    draw(font, "\xC0");
    EXPECT_EQ(red_at(10, 24), 255) << "code 0xC0";
    EXPECT_EQ(red_at(12, 26), 255);
    EXPECT_EQ(red_at(10, 23), 0);
}

TEST_F(Fonts, RectanglesAreClippedToTheImage) {
    draw(font, "C");
    EXPECT_EQ(red_at(10, 20), 255);
    EXPECT_EQ(red_at(11, 23), 255);
    EXPECT_EQ(red_at(12, 20), 0) << "the part past the edge is not drawn";
    draw(font, "D");
    // The glyph asks for image columns -2 to 1. The two missing ones leave a gap at x 10 and 11,
    // and columns 0 and 1 appear at 12 and 13.
    EXPECT_EQ(red_at(11, 20), 0) << "the part left of the image is not drawn";
    EXPECT_EQ(red_at(12, 20), 255) << "the rest stays where the layout put it";
    EXPECT_EQ(red_at(13, 23), 255);
}

TEST_F(Fonts, WidthIsTheAdvancesPlusStepsTimesScale) {
    struct Case {
        const char* text;
        float scale;
        int32_t step, width;
    };
    // The step counts between characters, not after the last: "AB" with step 3 is 6 + 3 + 5 = 14,
    // and "A" with step 5 stays 6. At scale 0.5 the 5.5 becomes 6. The x in "AxB" has no glyph and
    // adds nothing.
    for (const Case& c :
         {Case{"AB", 1, 0, 11}, Case{"AB", 1, 3, 14}, Case{"AB", 2, 0, 22}, Case{"AB", 2, 3, 28},
          Case{"A B", 1, 0, 16}, Case{"AxB", 1, 0, 11}, Case{"\xC0", 1, 0, 4},
          Case{"AB", 0.5f, 0, 6}, Case{"", 1, 5, 0}, Case{"A", 1, 5, 6}}) {
        EXPECT_EQ(Text_GetWidth(font, c.text, c.scale, c.step), c.width)
            << '"' << c.text << "\" scale " << c.scale << " step " << c.step;
    }
    EXPECT_EQ(Text_GetHeight(font, 1.0f), 16);
    EXPECT_EQ(Text_GetHeight(font, 2.0f), 32);
}

// A glyph lit only in its top row and left column is drawn the same way up
// and the same way round, also from an image padded to powers of two.
TEST_F(Fonts, GlyphsAreUpright) {
    Picture corner(6, 5, {0, 0, 0});
    corner.paint(1, 1, 4, 1, {255, 255, 255});
    corner.paint(1, 1, 1, 3, {255, 255, 255});
    corner.save("corner.png");
    dir.write("corner.ofi", "ofi 1\n65 1 1 4 3 0 0 4\n");
    TFont* f = Text_LoadFontFromFile("corner.png", "corner.ofi", 0, 128);
    draw(f, "A");
    for (auto [x, y] : {std::pair{10, 20}, {13, 20}, {10, 22}})
        EXPECT_EQ(red_at(x, y), 255) << x << "," << y;
    // The first two points lie inside the 4 x 3 glyph but are dark in the picture, so a flipped or
    // mirrored glyph would light (13, 22). The other two lie just outside.
    for (auto [x, y] : {std::pair{13, 22}, {11, 21}, {10, 23}, {14, 20}})
        EXPECT_EQ(red_at(x, y), 0) << x << "," << y;
}

TEST_F(Fonts, ALargerImageIsSampledThroughTheLayoutsCoordinates) {
    // The layout claims 16 x 8 for a 32 x 16 picture, so its coordinates count double in the
    // image: B at x 4 is read from column 8, where the sheet has it.
    dir.write("half.ofi", "ofi 1\nimage 16 8\n65 0 0 2 4 0 0 3\n66 4 0 2 4 0 0 3\n");
    TFont* half = Text_LoadFontFromFile("font.png", "half.ofi", 0, 128);
    EXPECT_EQ(Text_GetWidth(half, "AB", 1.0f, 0), 6);
    draw(half, "AB");
    EXPECT_EQ(red_at(10, 20), 255);
    EXPECT_EQ(red_at(11, 23), 255);
    EXPECT_EQ(red_at(12, 20), 0) << "drawn at the layout's 2 x 4";
    // B starts at 10 + 3 = 13, following the advance in layout units.
    EXPECT_NEAR(red_at(13, 20), 127, 1);
}

TEST_F(Fonts, CoverageIsTheDistanceFromTheBackground) {
    struct Case {
        uint32_t background;
        int32_t contrast;
        Rgb pixel;
        int coverage;
    };
    int n = 0;
    // Coverage is the largest channel difference from the background, times 255 / contrast, capped
    // at 255. A difference of 64 at contrast 128 gives 127, {10, 100, 30} at contrast 255 gives
    // 100, and 200 at contrast 128 hits the cap. With contrast 0 even a difference of 1 is full
    // coverage.
    for (const Case& c :
         {Case{0, 128, {64, 64, 64}, 127}, Case{0, 255, {64, 64, 64}, 64},
          Case{0, 128, {200, 200, 200}, 255}, Case{0xFFFFFF, 128, {255, 255, 255}, 0},
          Case{0xFFFFFF, 128, {191, 191, 191}, 127}, Case{0, 255, {10, 100, 30}, 100},
          Case{0, 0, {1, 1, 1}, 255}}) {
        const std::string name = "cover" + std::to_string(n++) + ".png";
        Picture(4, 4, c.pixel).save(name.c_str());
        dir.write("cover.ofi", "ofi 1\n65 0 0 4 4 0 0 4\n");
        TFont* f = Text_LoadFontFromFile(name.c_str(), "cover.ofi", c.background, c.contrast);
        draw(f, "A");
        EXPECT_NEAR(red_at(11, 21), c.coverage, 1)
            << "background " << c.background << " contrast " << c.contrast;
    }
}

TEST_F(Fonts, BrokenFilesGiveAnEmptyFontAndOneLogLine) {
    dir.write("noheader.ofi", "65 0 0 4 8 1 2 6\n");
    dir.write("version2.ofi", "ofi 2\n65 0 0 4 8 1 2 6\n");
    dir.write("empty.ofi", "");
    dir.write("comments.ofi", "# nothing but a comment\n\n");
    struct Case {
        std::string image, layout;
    };
    // Each case pairs one bad or missing file with a good one, so the single log line belongs to
    // that file.
    for (const Case& c : {Case{"font.png", "missing.ofi"}, Case{"missing.png", "font.ofi"},
                          Case{"font.png", "noheader.ofi"}, Case{"font.png", "version2.ofi"},
                          Case{"font.png", "empty.ofi"}, Case{"font.png", "comments.ofi"},
                          Case{"font.png", kFixtures + "garbage.png"},
                          Case{kFixtures + "truncated.png", "font.ofi"}}) {
        VXT_ClearLog();
        TFont* broken = Text_LoadFontFromFile(c.image.c_str(), c.layout.c_str(), 0, 128);
        EXPECT_EQ(count_log_lines("error"), 1)
            << c.image << " " << c.layout << ": " << VXT_LogText();
        // A failed load still returns a font, so a caller can measure and draw it without a null
        // check: it has no width, no height and no pixels.
        ASSERT_NE(broken, nullptr);
        EXPECT_EQ(Text_GetWidth(broken, "AB", 1.0f, 4), 0);
        EXPECT_EQ(Text_GetHeight(broken, 1.0f), 0);
        draw(broken, "AB");
        EXPECT_EQ(red_at(11, 22), 0);
    }
}

TEST_F(Fonts, DamagedLinesAreSkippedAndLoggedOnce) {
    // The bad lines are, in order, a letter for a number, a code above 255, a negative width, a
    // field too few, a field too many, an image width of 0 and a number too large for 32 bits.
    dir.write("damaged.ofi", "ofi 1\n"
                             "65 0 0 4 8 1 2 6\n"
                             "66 x 0 4 8 0 0 5\n"
                             "300 0 0 1 1 0 0 1\n"
                             "67 0 0 -1 4 0 0 1\n"
                             "68 0 0 4 4 0 0\n"
                             "69 0 0 4 4 0 0 1 9\n"
                             "image 0 5\n"
                             "66 99999999999 0 4 8 0 0 5\n");
    VXT_ClearLog();
    TFont* f = Text_LoadFontFromFile("font.png", "damaged.ofi", 0, 128);
    EXPECT_EQ(count_log_lines("error"), 1) << VXT_LogText();
    EXPECT_NE(std::string(VXT_LogText()).find("line 3"), std::string::npos) << VXT_LogText();
    EXPECT_EQ(Text_GetWidth(f, "ABCDE", 1.0f, 0), 6) << "only A survived";
    // A still draws at its usual place, so the rejected image line did not disturb the
    // coordinates.
    draw(f, "A");
    EXPECT_EQ(red_at(11, 22), 255);
}

TEST_F(Fonts, DrawingPutsTheStateBack) {
    const GLenum caps[] = {GL_TEXTURE_2D, GL_BLEND, GL_ALPHA_TEST, GL_DEPTH_TEST,
                           GL_LIGHTING,   GL_FOG,   GL_CULL_FACE};
    GLuint callers = 0;
    glGenTextures(1, &callers);
    // Starting once with everything on and once with everything off catches a call that leaves a
    // fixed state behind instead of the caller's.
    for (const bool on : {true, false}) {
        for (GLenum cap : caps) on ? glEnable(cap) : glDisable(cap);
        glBindTexture(GL_TEXTURE_2D, callers);
        glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
        Text_Draw(font, 0, 0, "AB", 1.0f, 0, 128, kRed);
        for (GLenum cap : caps) EXPECT_EQ(glIsEnabled(cap), on ? GL_TRUE : GL_FALSE) << cap;
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(GLuint(bound), callers);
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_FLOAT_EQ(colour[1], 0.5f);
    }
    for (GLenum cap : caps) glDisable(cap);
}

} // namespace
