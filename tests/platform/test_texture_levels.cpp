// The mipmap levels the engine makes itself against the driver's own, and the batch
// load against one load after the other.
#include "support/pixels.h"
#include "support_context.h"

#include <navro_test.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using Level = std::vector<uint8_t>;

// The chain the driver generates from the same level 0.
std::vector<Level> driver_levels(const Level& base, int w, int h) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are read as tightly packed whatever alignment was set before; at 8, the 4-byte rows of
    // a one-texel-wide image would be read with gaps between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    // This has to be set before glTexImage2D, because the upload of level 0 is what makes the
    // driver fill the levels below it.
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, base.data());
    std::vector<Level> levels = ReadTextureLevels(id);
    glDeleteTextures(1, &id);
    return levels;
}

// Noise with runs of equal and of neighbouring values, so every rounding case of
// the averages comes up.
std::vector<Rgba> noise(int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<Rgba> pixels(static_cast<size_t>(w) * h);
    for (Rgba& p : pixels) {
        const uint8_t base = static_cast<uint8_t>(rng());
        // The braces evaluate their rng calls from left to right, so one seed gives the same
        // pixels on every run. Green wraps to 0 when base is 255 and 1 is added.
        p = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(base + rng() % 2), base,
             static_cast<uint8_t>(rng() % 3 == 0 ? 255 : rng())};
    }
    return pixels;
}

using TextureLevels = HeadlessContextTest;

// Each case loads a noise file through the engine, reads the levels back and hands the loaded
// level 0 to the driver. With both chains starting from the same texels, only the making of the
// smaller levels can differ.
TEST_F(TextureLevels, MipmapsAreTheDriversOwnToTheLastTexel) {
    struct Case {
        int w, h;
    };
    // Square, wide, tall, padded to powers of two, and one-texel-thin chains.
    for (const Case c : {Case{64, 64}, Case{128, 32}, Case{8, 64}, Case{37, 20}, Case{1, 16},
                         Case{16, 1}, Case{1, 1}}) {
        const std::string file = "n" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png";
        ASSERT_TRUE(stbi_write_png(file.c_str(), c.w, c.h, 4,
                                   noise(c.w, c.h, c.w * 131 + c.h).data(), c.w * 4));
        const TTexture* tex = Tex_LoadFromFile(file.c_str(), -1, TEX_MIPMAP | TEX_REPEAT);
        const std::vector<Level> ours = ReadTextureLevels(tex->ID);
        ASSERT_FALSE(ours.empty());
        // The size is asked of the texture, not taken from the case, since padding can enlarge it:
        // 37 x 20 becomes 64 x 32, and driver_levels needs the size that fits ours[0].
        GLint w = 0, h = 0;
        glBindTexture(GL_TEXTURE_2D, tex->ID);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        GLint generate = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, &generate);
        EXPECT_EQ(generate, GL_TRUE) << "a later change of level 0 still remakes the levels";
        const std::vector<Level> theirs = driver_levels(ours[0], w, h);
        // The loop below indexes theirs by the levels of ours, so a different count must stop the
        // test here.
        ASSERT_EQ(ours.size(), theirs.size()) << file;
        // Level 0 is skipped because it was the driver's input. A 1 x 1 texture has no further
        // level, so there only the count is compared.
        for (size_t level = 1; level < ours.size(); ++level)
            EXPECT_TRUE(ours[level] == theirs[level]) << file << " level " << level;
    }
}

TEST_F(TextureLevels, WithoutTheMipmapFlagThereIsOneLevel) {
    ASSERT_TRUE(stbi_write_png("a.png", 16, 8, 4, noise(16, 8, 3).data(), 16 * 4));
    // A full chain for 16 x 8 would have five levels, down to 1 x 1, so a count of one shows that
    // none was made.
    for (int32_t flags : {0, TEX_LINEAR | TEX_CLAMP})
        EXPECT_EQ(ReadTextureLevels(Tex_LoadFromFile("a.png", -1, flags)->ID).size(), 1u) << flags;
}

// The batch gives what the single loads give, file for file: the same levels and
// fields, the same white texel and log line for a missing file, the key colour, and
// one record for a cached file named twice.
TEST_F(TextureLevels, BatchLoadEqualsLoadingOneAfterTheOther) {
    std::vector<std::string> names;
    for (int i = 0; i < 11; ++i) {
        // Widths cycle through 4, 8, 16 and 32 while heights grow by 3: i = 1 gives 8 x 5, i = 10
        // gives 16 x 32.
        const int w = 4 << (i % 4), h = 2 + i * 3;
        names.push_back("t" + std::to_string(i) + ".png");
        std::vector<Rgba> pixels = noise(w, h, i);
        pixels[0] = {0, 0, 0, 255}; // one pixel in the key colour
        ASSERT_TRUE(stbi_write_png(names.back().c_str(), w, h, 4, pixels.data(), w * 4));
    }
    // Inserting at index 4 leaves t2.png at index 2, so the next line names that file again as the
    // thirteenth and last entry.
    names.insert(names.begin() + 4, "missing.png");
    names.push_back(names[2]);
    std::vector<const char*> files;
    std::vector<int32_t> flags;
    for (size_t i = 0; i < names.size(); ++i) {
        // These pointers lead into the strings of names, which must not change from here on.
        files.push_back(names[i].c_str());
        // Both entries of t2.png, index 2 and the last, get the same cached flags.
        flags.push_back(i == 2 || i + 1 == names.size() ? TEX_CACHED | TEX_MIPMAP
                        : i % 2                         ? TEX_LINEAR | TEX_CLAMP
                                                        : TEX_MIPMAP | TEX_REPEAT);
    }
    for (const int32_t key : {-1, 0x000000}) {
        std::vector<TTexture> one;
        std::vector<std::vector<Level>> oneLevels;
        std::vector<TTexture*> oneRecords;
        VXT_ClearLog();
        for (size_t i = 0; i < files.size(); ++i) {
            oneRecords.push_back(Tex_LoadFromFile(files[i], key, flags[i]));
            // The fields are copied and the levels read now, because the record is freed before
            // the batch is compared with it.
            one.push_back(*oneRecords.back());
            oneLevels.push_back(ReadTextureLevels(oneRecords.back()->ID));
        }
        const std::string oneLog = VXT_LogText();
        // Freeing comes before the batch load, which is expected to fill the same slots in the
        // same order.
        for (TTexture* tex : oneRecords) Tex_Free(tex);

        VXT_ClearLog();
        std::vector<TTexture*> batch(files.size(), nullptr);
        Tex_LoadFromFiles(static_cast<int32_t>(files.size()), files.data(), key, flags.data(),
                          batch.data());
        EXPECT_EQ(VXT_LogText(), oneLog);
        EXPECT_EQ(batch.back(), batch[2]) << "the cached file is one record";
        for (size_t i = 0; i < files.size(); ++i) {
            ASSERT_NE(batch[i], nullptr);
            EXPECT_EQ(batch[i], oneRecords[i]) << "the same slots, in order: " << names[i];
            EXPECT_EQ(batch[i]->Width, one[i].Width) << names[i];
            EXPECT_EQ(batch[i]->Height, one[i].Height) << names[i];
            EXPECT_EQ(batch[i]->U, one[i].U) << names[i];
            EXPECT_EQ(batch[i]->V, one[i].V) << names[i];
            EXPECT_EQ(batch[i]->Flags, one[i].Flags) << names[i];
            EXPECT_TRUE(ReadTextureLevels(batch[i]->ID) == oneLevels[i])
                << names[i] << " key " << key;
        }
        // The last entry is the record of batch[2], already freed at i = 2, so the loop stops one
        // short.
        for (size_t i = 0; i + 1 < batch.size(); ++i) Tex_Free(batch[i]);
    }
}

TEST_F(TextureLevels, AnEmptyBatchDoesNothing) {
    // The address of a null pointer is passed as the output, so a record written despite the count
    // of 0 would show.
    TTexture* out = nullptr;
    Tex_LoadFromFiles(0, nullptr, -1, nullptr, &out);
    EXPECT_EQ(out, nullptr);
    EXPECT_STREQ(VXT_LogText(), "");
}

} // namespace
