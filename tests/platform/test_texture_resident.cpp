// Textures whose records stay while their texels come and go: a reserved record
// loads what a plain load gives, an unloaded one comes back the same.
#include "support/pixels.h"
#include "support_context.h"

#include <navro_test.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Level = std::vector<uint8_t>;

// Every level of the texture, level 0 first, and its filters and wrapping.
struct Texels {
    std::vector<Level> levels;
    GLint minFilter = 0, magFilter = 0, wrapS = 0, wrapT = 0;
    bool operator==(const Texels&) const = default;
};

Texels read_texels(GLuint id) {
    Texels t;
    t.levels = ReadTextureLevels(id);
    glBindTexture(GL_TEXTURE_2D, id);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &t.minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &t.magFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &t.wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &t.wrapT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return t;
}

void write_image(const std::string& file, int w, int h, uint8_t seed) {
    std::vector<Rgba> pixels(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = {static_cast<uint8_t>(i * 7 + seed), static_cast<uint8_t>(i * 13),
                     static_cast<uint8_t>(seed), static_cast<uint8_t>(i % 5 ? 255 : 0)};
    pixels[0] = {0, 0, 0, 255}; // one pixel in the key colour
    ASSERT_TRUE(stbi_write_png(file.c_str(), w, h, 4, pixels.data(), w * 4));
}

using ResidentTextures = HeadlessContextTest;

// Each case against a plain load of the same file: the reserved record holds no
// texels until it is restored, then the same fields, levels and parameters; an
// unload and a second restore give them again, with the frame grid set meanwhile.
TEST_F(ResidentTextures, ReservedAndRestoredEqualsAPlainLoad) {
    struct Case {
        const char* file;
        int w, h;
        int32_t key, flags;
    };
    write_image("square.png", 16, 16, 1);
    write_image("odd.png", 12, 5, 2);
    const Case cases[] = {{"square.png", 16, 16, -1, TEX_MIPMAP | TEX_REPEAT},
                          {"odd.png", 12, 5, -1, TEX_LINEAR | TEX_CLAMP},
                          {"odd.png", 12, 5, 0x000000, TEX_MIPMAP | TEX_REPEAT},
                          {"missing.png", 1, 1, -1, TEX_MIPMAP}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        VXT_ClearLog();
        TTexture* plain = Tex_LoadFromFile(c.file, c.key, c.flags);
        const TTexture want = *plain;
        const Texels wantTexels = read_texels(plain->ID);
        const std::string wantLog = VXT_LogText();
        Tex_Free(plain);

        VXT_ClearLog();
        TTexture* tex = Tex_Reserve(c.file, c.key, c.flags);
        ASSERT_NE(tex, nullptr);
        EXPECT_EQ(tex->ID, 0u);
        EXPECT_EQ(tex->Width, 0);
        EXPECT_STREQ(VXT_LogText(), "") << "a reservation reads nothing";
        Tex_Restore(1, &tex);
        EXPECT_EQ(VXT_LogText(), wantLog);
        ASSERT_NE(tex->ID, 0u);
        EXPECT_EQ(tex->Width, want.Width);
        EXPECT_EQ(tex->Height, want.Height);
        EXPECT_EQ(tex->U, want.U);
        EXPECT_EQ(tex->V, want.V);
        EXPECT_EQ(tex->Flags, want.Flags);
        EXPECT_TRUE(read_texels(tex->ID) == wantTexels);

        Tex_SetFrameSize(tex, 4, 1);
        const uint16_t framesX = tex->FramesX, framesY = tex->FramesY;
        Tex_Unload(tex);
        EXPECT_EQ(tex->ID, 0u);
        EXPECT_EQ(tex->Width, want.Width) << "the record keeps its fields";
        Tex_Restore(1, &tex);
        EXPECT_TRUE(read_texels(tex->ID) == wantTexels);
        EXPECT_EQ(tex->FramesX, framesX);
        EXPECT_EQ(tex->FramesY, framesY);
        Tex_Free(tex);
    }
}

// A batch restores only the records that hold no texels, each once, in whatever
// mix of reserved, unloaded and loaded records it is given; records not made from
// a file are left alone by both calls.
TEST_F(ResidentTextures, RestoreTouchesOnlyEmptyRecordsMadeFromFiles) {
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) {
        names.push_back("t" + std::to_string(i) + ".png");
        write_image(names.back(), 4 << (i % 3), 8, static_cast<uint8_t>(i));
    }
    std::vector<Texels> want;
    for (const std::string& name : names) {
        TTexture* tex = Tex_LoadFromFile(name.c_str(), -1, TEX_MIPMAP);
        want.push_back(read_texels(tex->ID));
        Tex_Free(tex);
    }
    std::vector<TTexture*> records;
    for (const std::string& name : names)
        records.push_back(Tex_Reserve(name.c_str(), -1, TEX_MIPMAP));
    Tex_Restore(2, records.data());
    const GLuint kept = records[0]->ID;
    Tex_Unload(records[1]);
    std::vector<TTexture*> batch = records;
    batch.push_back(records[3]); // twice
    batch.push_back(nullptr);
    Tex_Restore(static_cast<int32_t>(batch.size()), batch.data());
    EXPECT_EQ(records[0]->ID, kept) << "a loaded record is left as it is";
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_TRUE(read_texels(records[i]->ID) == want[i]) << names[i];
    EXPECT_STREQ(VXT_LogText(), "");

    // The table's shared white record is no file's: unloading it does nothing.
    TTexture* spare = nullptr;
    std::vector<TTexture*> filler;
    while ((spare = Tex_Reserve("t0.png", -1, 0)) != nullptr && spare->ID == 0)
        filler.push_back(spare);
    ASSERT_NE(spare, nullptr);
    const GLuint spareId = spare->ID;
    Tex_Unload(spare);
    EXPECT_EQ(spare->ID, spareId);
    for (TTexture* tex : filler) Tex_Free(tex);
    for (TTexture* tex : records) Tex_Free(tex);
}

} // namespace
