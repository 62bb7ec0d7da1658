// Extruded 3D text: glyphs that draw, their size, advance and depth, the two
// character sets, and a draw that leaves GL as it found it.
#include "gl_fixture.h"

#include <array>
#include <cstring>

namespace {

// An orthographic view 0 ... 4 across and -1 ... 3 up on a 200-pixel screen:
// 50 pixels to the em.
struct Text3D : GlTest {
    Text3D() : GlTest(200, 200) {}
    void SetUp() override {
        GlTest::SetUp();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 4, -1, 3, -2, 2);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void TearDown() override {
        if (base) Text3D_Free(base);
        GlTest::TearDown();
    }
    // The rows and columns that hold drawn pixels, as a box (-1 when none).
    struct Box {
        int left = -1, top = -1, right = -1, bottom = -1, count = 0;
    };
    Box ink() const {
        Box b;
        const auto all = pixels();
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                if (all[size_t(y * width_ + x)].r == 0) continue;
                if (b.count++ == 0) {
                    b.left = b.right = x;
                    b.top = b.bottom = y;
                }
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
        return b;
    }
    void draw(const char* text) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor3f(1, 1, 1);
        Text3D_Draw(base, text);
    }
    uint32_t base = 0;
};

TEST_F(Text3D, GlyphsAreOneEmHighAndMoveThePen) {
    base = Text3D_Create("DejaVu Sans", false);
    ASSERT_NE(base, 0u);
    ASSERT_TRUE(glIsList(base + 'H'));
    ASSERT_TRUE(glIsList(base + 255));
    draw("H");
    const Box h = ink();
    shot("text3d_H");
    // DejaVu Sans: capitals are 0.73 em high, standing on the baseline (y = 0,
    // pixel row 150).
    EXPECT_NEAR(h.bottom - h.top + 1, 36, 2);
    EXPECT_NEAR(h.bottom, 149, 1);
    EXPECT_NEAR(h.left, 5, 2);

    // Each list ends by moving the pen by its advance: "HH" is twice as wide as
    // "H" plus one advance between them.
    draw("HH");
    const Box hh = ink();
    EXPECT_GT(hh.right - h.right, 30);
    glLoadIdentity();
    glCallList(base + 'H');
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_NEAR(m[12] * 50, hh.right - h.right, 1.5) << "advance in em units";
    EXPECT_GT(m[12], 0.6f);
    EXPECT_LT(m[12], 0.9f);
    glLoadIdentity();
    glCallList(base + ' ');
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_GT(m[12], 0.2f) << "a space draws nothing but still advances";
}

TEST_F(Text3D, SolidsAreExtrudedTowardsMinusZ) {
    base = Text3D_Create("DejaVu Sans", false);
    const auto triangles = feedback([&] { glCallList(base + 'I'); }, GL_3D);
    ASSERT_FALSE(triangles.empty());
    float nearest = 1, farthest = 0;
    for (const auto& p : triangles)
        for (const auto& v : p.corners) {
            nearest = std::min(nearest, v.z);
            farthest = std::max(farthest, v.z);
        }
    // glOrtho(..., -2, 2) maps z = 0 to depth 0.5 and z = -0.2 to 0.55.
    EXPECT_NEAR(nearest, 0.5f, 1e-4);
    EXPECT_NEAR(farthest, 0.55f, 1e-4);
}

TEST_F(Text3D, CyrillicPicksWindows1251Letters) {
    base = Text3D_Create("DejaVu Sans", true);
    const uint32_t latin = Text3D_Create("DejaVu Sans", false);
    // Byte 0xC4 is "Д" in Windows-1251 and "Ä" in Latin-1; 0xFF "я" and "ÿ".
    for (const char* text : {"\xC4", "\xFF", "\xA8"}) {
        SCOPED_TRACE(int(uint8_t(text[0])));
        draw(text);
        const auto cyrillic = pixels();
        EXPECT_GT(ink().count, 100);
        glClear(GL_COLOR_BUFFER_BIT);
        Text3D_Draw(latin, text);
        EXPECT_NE(cyrillic, pixels());
    }
    draw("\xC4\xE0"); // "Да"
    shot("text3d_cyrillic");
    Text3D_Free(latin);
}

// Without Cyrillic the bytes 0x80 ... 0x9F are the ANSI set's punctuation, not
// control characters: each draws as the same character of the Cyrillic set
// (where Windows-1251 has it at another byte or the same one).
TEST_F(Text3D, AnsiPicksWindows1252Punctuation) {
    base = Text3D_Create("DejaVu Sans", false);
    const uint32_t cyrillic = Text3D_Create("DejaVu Sans", true);
    struct Case {
        const char* ansi;
        const char* same; // in Windows-1251
    } cases[] = {
        {"\x80", "\x88"},  // euro sign
        {"\x84", "\x84"},  // low double quotation mark
        {"\x89", "\x89"},  // per mille sign
        {"\x93", "\x93"},  // left double quotation mark
        {"\x99", "\x99"},  // trade mark sign
        {"\x8A", nullptr}, // S with caron: not in Windows-1251
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(uint8_t(c.ansi[0])));
        draw(c.ansi);
        EXPECT_GT(ink().count, 20) << "a drawn character, not a control character";
        if (!c.same) continue;
        const auto ansi = pixels();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Text3D_Draw(cyrillic, c.same);
        EXPECT_EQ(ansi, pixels());
    }
    draw("\x80\x99\x8A");
    shot("text3d_ansi");
    Text3D_Free(cyrillic);
}

TEST_F(Text3D, AnUnknownFaceFallsBackToTheDefaultFace) {
    base = Text3D_Create("No Such Face; rm -rf /", false);
    ASSERT_NE(base, 0u);
    draw("A");
    EXPECT_GT(ink().count, 200);
}

// Enough of GL's state to notice a draw that leaks any of it.
struct Snapshot {
    std::array<GLboolean, 8> enables;
    GLint listBase, matrixMode, depth;
    GLfloat modelview[16], colour[4];
    bool operator==(const Snapshot& o) const {
        return enables == o.enables && listBase == o.listBase && matrixMode == o.matrixMode &&
               depth == o.depth && std::memcmp(modelview, o.modelview, sizeof modelview) == 0 &&
               std::memcmp(colour, o.colour, sizeof colour) == 0;
    }
};

Snapshot snapshot() {
    Snapshot s{};
    const GLenum caps[8] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_LIGHTING,   GL_TEXTURE_2D,
                            GL_BLEND,         GL_CULL_FACE,     GL_DEPTH_TEST, GL_FOG};
    for (int i = 0; i < 8; ++i) s.enables[size_t(i)] = glIsEnabled(caps[i]);
    glGetIntegerv(GL_LIST_BASE, &s.listBase);
    glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.depth);
    glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview);
    glGetFloatv(GL_CURRENT_COLOR, s.colour);
    return s;
}

TEST_F(Text3D, DrawingLeavesEveryStateAsItWas) {
    base = Text3D_Create("DejaVu Sans", false);
    glEnable(GL_TEXTURE_GEN_S); // on before: must stay on
    glEnable(GL_CULL_FACE);
    glListBase(7);
    glTranslatef(0.5f, 0.25f, 0);
    glColor4f(0.25f, 0.5f, 0.75f, 1);
    for (const char* text : {"", "Hello"}) {
        SCOPED_TRACE(text);
        glClear(GL_COLOR_BUFFER_BIT);
        const Snapshot before = snapshot();
        Text3D_Draw(base, text);
        EXPECT_TRUE(snapshot() == before);
        if (!*text) {
            EXPECT_EQ(ink().count, 0) << "an empty text calls no list";
        }
    }
    glClear(GL_COLOR_BUFFER_BIT);
    Text3D_Draw(base, nullptr);
    EXPECT_EQ(ink().count, 0);
}

} // namespace
