// One varied 2D scene drawn three ways: by the engine's calls one at a time, by
// the same calls in batches, and by plain GL that does what each call is
// documented to do, from scratch every time. Between the calls the scene changes
// GL state the way the 3D library and the game do. The three frames must match
// byte for byte, and after every call (or batch) the caller's GL state must be
// exactly what it was before.
#include "scene2d.h"
#include "support/log_lines.h"
#include "support/temp_dir.h"

#include <navro_test.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace scene2d;

std::function<void()> g_draw;

std::vector<uint8_t> draw_frame(std::function<void()> fn) {
    g_draw = std::move(fn);
    VX_RegProcedure(VX_PROC_DRAW, [] {
        reset_gl_state();
        g_draw();
    });
    VXT_Frame();
    std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
    VXT_ReadPixels(0, 0, kWidth, kHeight, rgba.data());
    return rgba;
}

void expect_same_frame(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want,
                       const char* what) {
    int32_t differing = 0, first = -1;
    for (size_t i = 0; i < got.size(); i += 4)
        if (!std::equal(&got[i], &got[i] + 4, &want[i]) && differing++ == 0) first = int32_t(i / 4);
    EXPECT_EQ(differing, 0) << what << ": first at (" << first % kWidth << ", " << first / kWidth
                            << ")";
}

struct Draw2DReference : ::testing::Test {
    TempDir dir;
    Textures textures{};
    TFont* font = nullptr;
    GLuint fontCoverage = 0; // the font's texture, made by the test for the reference
    std::vector<Step> scene;

    void SetUp() override {
        dir.enter();
        ASSERT_TRUE(VXT_Open(kWidth, kHeight));
        std::vector<uint8_t> picture(6 * 5 * 4);
        for (size_t i = 0; i < picture.size(); ++i) picture[i] = uint8_t(i * 37 + (i % 4) * 60);
        ASSERT_TRUE(stbi_write_png("picture.png", 6, 5, 4, picture.data(), 6 * 4));
        std::vector<uint8_t> dot(16 * 16 * 4);
        for (int i = 0; i < 16 * 16; ++i) {
            const int dx = i % 16 - 8, dy = i / 16 - 8;
            dot[i * 4] = uint8_t(128 + dx * 15), dot[i * 4 + 1] = 255, dot[i * 4 + 2] = 200;
            dot[i * 4 + 3] = uint8_t(std::max(0, 255 - (dx * dx + dy * dy) * 4));
        }
        ASSERT_TRUE(stbi_write_png("dot.png", 16, 16, 4, dot.data(), 16 * 4));
        textures.picture = Tex_LoadFromFile("picture.png", -1, TEX_LINEAR | TEX_CLAMP);
        textures.dot = Tex_LoadFromFile("dot.png", -1, TEX_MIPMAP | TEX_REPEAT);
        const uint8_t checker[] = {255, 0, 0, 255, 0, 0, 255, 128, 0, 255, 0, 255, 9, 9, 9, 60};
        glGenTextures(1, &textures.callers);
        glBindTexture(GL_TEXTURE_2D, textures.callers);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, checker);
        glBindTexture(GL_TEXTURE_2D, 0);
        make_font();
        scene = build_scene(textures);
    }
    void TearDown() override { VXT_Close(); }

    // Grey glyphs on black with contrast 255: the coverage is the grey level, so the
    // reference's texture is the same white image with that alpha.
    void make_font() {
        std::vector<uint8_t> grey(kFontW * kFontH * 3, 0), coverage(kFontW * kFontH * 4, 255);
        for (const Glyph& g : kGlyphs)
            for (int y = g.y; y < g.y + g.h; ++y)
                for (int x = g.x; x < g.x + g.w; ++x) {
                    const uint8_t level = uint8_t(60 + (x * 13 + y * 29) % 196);
                    std::fill_n(&grey[(y * kFontW + x) * 3], 3, level);
                    coverage[(y * kFontW + x) * 4 + 3] = level;
                }
        for (int i = 0; i < kFontW * kFontH; ++i)
            if (grey[i * 3] == 0) coverage[i * 4 + 3] = 0;
        ASSERT_TRUE(stbi_write_png("font.png", kFontW, kFontH, 3, grey.data(), kFontW * 3));
        ASSERT_TRUE(stbi_write_png("coverage.png", kFontW, kFontH, 4, coverage.data(), kFontW * 4));
        std::string layout = "ofi 1\nimage 32 16\nline 16\n";
        for (const Glyph& g : kGlyphs) {
            for (int32_t v : {g.code, g.x, g.y, g.w, g.h, g.dx, g.dy})
                layout += std::to_string(v) + ' ';
            layout += std::to_string(g.advance) + '\n';
        }
        dir.write("font.ofi", layout);
        font = Text_LoadFontFromFile("font.png", "font.ofi", 0, 255);
        fontCoverage = Tex_LoadFromFile("coverage.png", -1, TEX_LINEAR | TEX_CLAMP)->ID;
    }
};

TEST_F(Draw2DReference, CallsAloneAndInBatchesDrawWhatPlainGlDrawsAndLeaveTheStateAlone) {
    const std::vector<uint8_t> want = draw_frame([&] { draw_reference(scene, fontCoverage); });

    const std::vector<uint8_t> alone = draw_frame([&] {
        for (size_t i = 0; i < scene.size(); ++i) {
            GlState expected = read_state();
            draw_with_engine(scene[i], font);
            if (std::holds_alternative<Caller>(scene[i])) continue;
            expect_changes(expected, scene[i]);
            EXPECT_EQ(read_state(), expected) << "step " << i;
        }
    });
    expect_same_frame(alone, want, "calls alone");

    // Every run of 2D calls between the caller's changes is one batch.
    const std::vector<uint8_t> batched = draw_frame([&] {
        for (size_t i = 0; i < scene.size();) {
            if (std::holds_alternative<Caller>(scene[i])) {
                draw_with_engine(scene[i++], font);
                continue;
            }
            const size_t first = i;
            GlState expected = read_state();
            FX_BeginBatch();
            for (; i < scene.size() && !std::holds_alternative<Caller>(scene[i]); ++i) {
                draw_with_engine(scene[i], font);
                expect_changes(expected, scene[i]);
            }
            FX_EndBatch();
            EXPECT_EQ(read_state(), expected) << "batch of steps " << first << " to " << i - 1;
        }
    });
    expect_same_frame(batched, want, "batched calls");
    EXPECT_EQ(count_log_lines("error"), 0) << VXT_LogText();
}

// Only the outermost pair records and puts back; a stray FX_EndBatch does nothing;
// a batch the draw callback leaves open ends with the frame, with one log line.
TEST_F(Draw2DReference, BatchesNestAndEndWithTheFrame) {
    draw_frame([&] {
        glEnable(GL_LIGHTING);
        FX_EndBatch();
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
        FX_BeginBatch();
        FX_BeginBatch();
        SSprite_Draw(textures.dot, 0, 0, 8, 8, 255, 0, FX_BLEND);
        FX_EndBatch();
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING)) << "still inside the outer batch";
        FX_EndBatch();
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
        FX_BeginBatch();
        FX_SetBlendMode(FX_BLEND_ADD);
        SSprite_Draw(textures.dot, 0, 0, 8, 8, 255, 0, FX_BLEND);
    });
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    GLint dst = 0;
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(dst, GL_ONE);
    EXPECT_EQ(count_log_lines("error"), 1) << VXT_LogText();
    draw_frame([&] {
        FX_BeginBatch();
        SSprite_Draw(textures.dot, 0, 0, 8, 8, 255, 0, FX_BLEND);
        FX_EndBatch();
    });
    EXPECT_EQ(count_log_lines("error"), 1) << "a closed batch logs nothing";
}

// As without the batch: the caller's texture freed inside it is bound no more.
TEST_F(Draw2DReference, ATextureFreedInsideABatchIsNotBoundAgain) {
    glBindTexture(GL_TEXTURE_2D, textures.picture->ID);
    FX_BeginBatch();
    SSprite_Draw(textures.dot, 0, 0, 8, 8, 255, 0, FX_BLEND);
    Tex_Free(textures.picture);
    FX_EndBatch();
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
}

} // namespace
