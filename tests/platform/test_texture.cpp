// Textures loaded from real files into GL textures and read back from GL.
#include "support/log_lines.h"
#include "support/pixels.h"
#include "support_context.h"

#include <navro_test.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// Small pictures are written with stb_image_write, loaded through Tex_LoadFromFile, and the
// returned record's fields are compared with what GL holds under its ID. The tests ask GL itself,
// through read_texels and texture_parameter, so a wrong upload shows even when the record looks
// right. Files named without a folder land in the fixture's temporary directory, while broken
// files and the GIF come from kFixtures. Nearly all of it needs the engine open with its context
// current; one test closes and reopens it to see what survives.
const std::string kFixtures = NV_FIXTURES "/platform/gfx/";

// The GL texture's level as GL stores it: row 0 first.
struct Texels {
    int width = 0, height = 0;
    std::vector<Rgba> data;
    // Row-major with no range check, so callers check the size first: in a texture 4 wide, (1, 2)
    // is data[9].
    Rgba at(int x, int y) const { return data[y * width + x]; }
};

// Restores the caller's binding. A level that does not exist has width 0 and gives empty data, so
// check the size before calling at().
Texels read_texels(const TTexture* tex, int level = 0) {
    Texels t;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, tex->ID);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &t.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &t.height);
    t.data.resize(static_cast<size_t>(t.width) * t.height);
    // With alignment 1 the rows lie back to back, as the buffer is sized. Under an alignment of 8,
    // rows of 3 texels would take 16 bytes instead of 12 and run past the buffer's end. The
    // setting stays in force after the return.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, t.data.data());
    glBindTexture(GL_TEXTURE_2D, previous);
    return t;
}

// Unlike read_texels this leaves texture 0 bound, not the texture that was bound before.
GLint texture_parameter(const TTexture* tex, GLenum name) {
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, tex->ID);
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    glBindTexture(GL_TEXTURE_2D, 0);
    return value;
}

// The first w pixels are the picture's top row, and the vector must hold w * h of them. A failed
// ASSERT_TRUE returns from this helper only; the calling test carries on.
void write_png(const char* file, int w, int h, const std::vector<Rgba>& pixels) {
    ASSERT_TRUE(stbi_write_png(file, w, h, 4, pixels.data(), w * 4));
}

using Textures = HeadlessContextTest;

// All checks happen at compile time, so a moved or resized field stops the build rather than
// failing a run.
TEST_F(Textures, RecordStartsWithTheFieldsTheLibraryReads) {
    static_assert(offsetof(TTexture, ID) == 0 && sizeof(TTexture::ID) == 4);
    static_assert(offsetof(TTexture, U) == 4 && offsetof(TTexture, V) == 8);
    static_assert(offsetof(TTexture, FramesX) == 12 && sizeof(TTexture::FramesX) == 2);
    static_assert(offsetof(TTexture, FramesY) == 14);
}

// A 3 x 5 picture goes into the corner at (0, 0) of a 4 x 8 texture, its bottom
// row at t = 0 and its top row just under t = V; the padding repeats the last
// column and the top row. Drawn at its own size with nearest filtering, every
// pixel comes back as it was written.
TEST_F(Textures, OddSizedImageKeepsTheCornerAtTheOriginBottomRowFirst) {
    // Red encodes the column (40, 120, 200) and green the row (10 to 210), so every pixel is
    // unique and a flipped or shifted picture cannot pass.
    std::vector<Rgba> image;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x)
            image.push_back({uint8_t(40 + x * 80), uint8_t(10 + y * 50), 200, 255});
    write_png("odd.png", 3, 5, image);
    // A texture of the test's own is bound first: with 0 bound, a loader that simply resets the
    // binding to 0 would go unnoticed.
    GLuint callers = 0;
    glGenTextures(1, &callers);
    glBindTexture(GL_TEXTURE_2D, callers);

    TTexture* tex = Tex_LoadFromFile("odd.png", -1, 0);
    ASSERT_NE(tex, nullptr);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), callers) << "loading keeps the caller's binding";
    EXPECT_FLOAT_EQ(tex->U, 3.0f / 4);
    EXPECT_FLOAT_EQ(tex->V, 5.0f / 8);
    // Width and Height are the picture's size, not that of the padded 4 x 8 texture.
    EXPECT_EQ(tex->Width, 3);
    EXPECT_EQ(tex->Height, 5);
    EXPECT_EQ(tex->FramesX, 1);
    EXPECT_EQ(tex->FramesY, 1);

    const Texels t = read_texels(tex);
    ASSERT_EQ(t.width, 4);
    ASSERT_EQ(t.height, 8);
    // GL row 0 maps to image row 4 and GL row 4 to image row 0. Rows 5 to 7 clamp to 4 and column
    // 3 clamps to 2, so texel (3, 7) must equal image[2], the top right pixel.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(t.at(x, y), image[(4 - std::min(y, 4)) * 3 + std::min(x, 2)])
                << x << "," << y;

    // The draw callback captures nothing, so it reaches the texture through a static. The
    // assignment is separate because a static's initialiser runs only once per process.
    static TTexture* drawn;
    drawn = tex;
    VX_RegProcedure(VX_PROC_DRAW, [] { SSprite_Draw(drawn, 10, 20, 3, 5, 255, 0, 0); });
    VXT_Frame();
    std::vector<Rgba> screen(3 * 5);
    VXT_ReadPixels(10, 20, 3, 5, &screen[0].r);
    EXPECT_EQ(screen, image);
}

TEST_F(Textures, EveryFormatLoads) {
    const std::vector<uint8_t> rgb = {255, 0,   0,   0,   255, 0, 0, 0,   255,
                                      255, 255, 255, 255, 0,   0, 0, 255, 0};
    // The TGA writer reads this global at each call, so it is set before each of the two files to
    // get one compressed and one raw.
    stbi_write_tga_with_rle = 1;
    ASSERT_TRUE(stbi_write_tga("rle.tga", 3, 2, 3, rgb.data()));
    stbi_write_tga_with_rle = 0;
    ASSERT_TRUE(stbi_write_tga("raw.tga", 3, 2, 3, rgb.data()));
    ASSERT_TRUE(stbi_write_jpg("photo.jpg", 3, 2, 3, rgb.data(), 100));
    // The last argument is the row stride, 3 pixels of 3 bytes; for the JPEG above it is the
    // quality.
    ASSERT_TRUE(stbi_write_png("plain.png", 3, 2, 3, rgb.data(), 9));
    // The GIF fixture holds red, green, blue / white, red, green.
    for (const std::string& file : std::vector<std::string>{
             "rle.tga", "raw.tga", "photo.jpg", "plain.png", kFixtures + "rgb3x2.gif"}) {
        TTexture* tex = Tex_LoadFromFile(file.c_str(), -1, 0);
        // A failed load returns a 1 x 1 white texture, not null, so it is the size that gives it
        // away.
        EXPECT_EQ(tex->Width, 3) << file;
        EXPECT_EQ(tex->Height, 2) << file;
        const Texels t = read_texels(tex);
        const int tolerance = file.ends_with(".jpg") ? 60 : 0; // chroma is subsampled
        // GL row 0 is the image's bottom row.
        const Rgba green = t.at(1, 1), white = t.at(0, 0);
        EXPECT_NEAR(green.g, 255, tolerance) << file;
        EXPECT_NEAR(green.r, 0, tolerance) << file;
        EXPECT_NEAR(white.b, 255, tolerance) << file;
        EXPECT_NEAR(white.r, 255, tolerance) << file;
    }
    EXPECT_EQ(count_log_lines("error"), 0) << VXT_LogText();
}

TEST_F(Textures, KeyColourClearsExactlyItsPixels) {
    // Red in the low byte: 0x0000FF is pure red; its neighbours differ in one channel.
    write_png("key.png", 6, 1,
              {{255, 0, 0, 255},
               {254, 0, 0, 255},
               {255, 1, 0, 255},
               {255, 0, 1, 255},
               {0, 0, 255, 255},
               {9, 9, 9, 255}});
    struct Case {
        int32_t key;
        std::vector<uint8_t> alphas;
    };
    // Key -1 clears nothing. 0xFF0000 must clear pixel 4, the blue one; with the channel order
    // swapped it would clear pixel 0 instead.
    for (const Case& c :
         {Case{-1, {255, 255, 255, 255, 255, 255}}, Case{0x0000FF, {0, 255, 255, 255, 255, 255}},
          Case{0xFF0000, {255, 255, 255, 255, 0, 255}},
          Case{0x090909, {255, 255, 255, 255, 255, 0}}}) {
        const Texels t = read_texels(Tex_LoadFromFile("key.png", c.key, 0));
        for (int x = 0; x < 6; ++x) EXPECT_EQ(t.at(x, 0).a, c.alphas[x]) << c.key << " pixel " << x;
    }
}

TEST_F(Textures, BrokenFilesGiveOneWhiteTexelAndOneLogLine) {
    for (const std::string name :
         {"missing.png", "empty.png", "garbage.png", "text.jpg", "bad_huffman.jpg",
          "bad_huffman_fill.jpg", "truncated.png", "truncated.jpg", "truncated.tga",
          "truncated.gif", "no_rows.gif"}) {
        // Cleared for each file, so the single error counted below belongs to this one.
        VXT_ClearLog();
        const std::string file = kFixtures + name;
        TTexture* tex = Tex_LoadFromFile(file.c_str(), -1, TEX_MIPMAP | TEX_REPEAT);
        ASSERT_NE(tex, nullptr) << name;
        EXPECT_EQ(tex->Width, 1) << name;
        EXPECT_EQ(tex->Height, 1) << name;
        EXPECT_FLOAT_EQ(tex->U, 1.0f) << name;
        EXPECT_FLOAT_EQ(tex->V, 1.0f) << name;
        EXPECT_TRUE(glIsTexture(tex->ID)) << name;
        const Texels t = read_texels(tex);
        ASSERT_EQ(t.data.size(), 1u) << name;
        EXPECT_EQ(t.at(0, 0), (Rgba{255, 255, 255, 255})) << name;
        EXPECT_EQ(count_log_lines("error"), 1) << name << ": " << VXT_LogText();
        EXPECT_NE(std::string(VXT_LogText()).find(name), std::string::npos) << VXT_LogText();
    }
}

TEST_F(Textures, CachedFlagReturnsTheSameRecordForTheSameFile) {
    write_png("splash.png", 2, 2, std::vector<Rgba>(4, {1, 2, 3, 255}));
    write_png("other.png", 2, 2, std::vector<Rgba>(4, {1, 2, 3, 255}));
    // 266 is 258 plus 8, and that added bit is what makes later loads share the record.
    TTexture* first = Tex_LoadFromFile("splash.png", -1, 266);
    EXPECT_EQ(Tex_LoadFromFile("splash.png", -1, 266), first);
    // Both files hold the same pixels, so the cache must go by file name, not by content.
    EXPECT_NE(Tex_LoadFromFile("other.png", -1, 266), first);
    EXPECT_NE(Tex_LoadFromFile("splash.png", -1, 258), Tex_LoadFromFile("splash.png", -1, 258))
        << "without the cached flag every load is a texture of its own";
    Tex_Free(first);
    // The cache must have dropped the freed entry, or this would return a record whose GL texture
    // is gone. The pointer is not compared with first, since a freed slot may be used again.
    TTexture* again = Tex_LoadFromFile("splash.png", -1, 266);
    EXPECT_TRUE(glIsTexture(again->ID));
    EXPECT_EQ(Tex_LoadFromFile("splash.png", -1, 266), again);
}

TEST_F(Textures, FlagsChooseFilteringWrappingAndMipmaps) {
    // Black and white columns: the first mipmap level averages them to grey.
    write_png("stripes.png", 2, 2,
              {{0, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}});
    struct Case {
        int32_t flags;
        GLint minFilter, magFilter, wrap;
    };
    for (const Case& c : {Case{0, GL_NEAREST, GL_NEAREST, GL_REPEAT},
                          Case{TEX_MIPMAP, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT},
                          Case{258, GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE},
                          Case{266, GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE},
                          Case{1025, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT}}) {
        TTexture* tex = Tex_LoadFromFile("stripes.png", -1, c.flags);
        EXPECT_EQ(tex->Flags, c.flags);
        EXPECT_EQ(texture_parameter(tex, GL_TEXTURE_MIN_FILTER), c.minFilter) << c.flags;
        EXPECT_EQ(texture_parameter(tex, GL_TEXTURE_MAG_FILTER), c.magFilter) << c.flags;
        EXPECT_EQ(texture_parameter(tex, GL_TEXTURE_WRAP_S), c.wrap) << c.flags;
        EXPECT_EQ(texture_parameter(tex, GL_TEXTURE_WRAP_T), c.wrap) << c.flags;
        // Level 1 averages two black and two white texels to 127.5, hence the tolerance. The width
        // check comes first because a missing level has no texels to read.
        if (c.flags & TEX_MIPMAP) {
            const Texels level1 = read_texels(tex, 1);
            ASSERT_EQ(level1.width, 1) << c.flags;
            EXPECT_NEAR(level1.at(0, 0).r, 128, 2) << c.flags;
        }
    }
}

TEST_F(Textures, FrameSizeSetsTheFrameGrid) {
    write_png("sheet.png", 64, 32, std::vector<Rgba>(64 * 32, {0, 0, 0, 255}));
    TTexture* tex = Tex_LoadFromFile("sheet.png", -1, 0);
    struct Case {
        int32_t w, h;
        uint16_t framesX, framesY;
    };
    // Whole frames only, and at least one each way: 64 / 20 gives 3 with the rest ignored, 64 /
    // 100 gives 0 and is raised to 1, and sizes of zero or below also give 1.
    for (const Case& c : {Case{16, 16, 4, 2}, Case{20, 10, 3, 3}, Case{64, 32, 1, 1},
                          Case{100, 100, 1, 1}, Case{0, -5, 1, 1}}) {
        Tex_SetFrameSize(tex, c.w, c.h);
        EXPECT_EQ(tex->FramesX, c.framesX) << c.w << "x" << c.h;
        EXPECT_EQ(tex->FramesY, c.framesY) << c.w << "x" << c.h;
    }
}

TEST_F(Textures, FreeDeletesTheGLTextureAndTheSlotIsUsedAgain) {
    write_png("a.png", 1, 1, {{5, 5, 5, 255}});
    TTexture* tex = Tex_LoadFromFile("a.png", -1, 0);
    // Kept aside because Tex_Free sets the record's ID to 0.
    const GLuint id = tex->ID;
    Tex_Free(tex);
    EXPECT_FALSE(glIsTexture(id));
    EXPECT_EQ(tex->ID, 0u);
    Tex_Free(tex); // twice is harmless
    Tex_Free(nullptr);
    // The record's memory outlives the free and is handed out again, so a pointer kept after
    // Tex_Free can end up describing another texture.
    EXPECT_EQ(Tex_LoadFromFile("a.png", -1, 0), tex);
}

TEST_F(Textures, ClosingTheEngineForgetsTexturesWithoutTouchingGL) {
    write_png("a.png", 1, 1, {{5, 5, 5, 255}});
    TTexture* before = Tex_LoadFromFile("a.png", -1, TEX_CACHED);
    VXT_Close();
    ASSERT_TRUE(VXT_Open(64, 64));
    TTexture* after = Tex_LoadFromFile("a.png", -1, TEX_CACHED);
    // The same address alone would also fit a stale cache hit; the two checks below show that the
    // file was really loaded into the new context.
    EXPECT_EQ(after, before) << "the first slot is free again";
    EXPECT_TRUE(glIsTexture(after->ID)) << "a new GL texture in the new context";
    EXPECT_EQ(read_texels(after).at(0, 0), (Rgba{5, 5, 5, 255}));
}

// IDAT chunks of no bytes are valid PNG and hold nothing: with one before the
// image data and one after it, the picture loads as without them.
TEST_F(Textures, EmptyImageDataChunksOfAPngChangeNothing) {
    write_png("plain.png", 2, 1, {{255, 0, 0, 255}, {0, 0, 255, 128}});
    std::string png = dir.read("plain.png");
    // A PNG chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so the chunk
    // starts 4 bytes before its type.
    const size_t data = png.find("IDAT") - 4;
    ASSERT_LT(data, png.size());
    // The explicit length of 12 is needed because the text starts with zero bytes, which would
    // otherwise end it at once.
    const std::string empty("\0\0\0\0IDAT\x35\xAF\x06\x1E", 12);
    const size_t end = png.find("IEND") - 4;
    // The later position goes first: inserting at data would shift everything behind it by 12
    // bytes and make end wrong.
    png.insert(end, empty);
    png.insert(data, empty);
    dir.write("empty_chunks.png", png);
    const Texels plain = read_texels(Tex_LoadFromFile("plain.png", -1, 0));
    const Texels got = read_texels(Tex_LoadFromFile("empty_chunks.png", -1, 0));
    EXPECT_EQ(got.width, 2);
    EXPECT_EQ(got.data, plain.data);
    EXPECT_EQ(count_log_lines("error"), 0) << VXT_LogText();
}

} // namespace
