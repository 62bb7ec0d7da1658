// A test in a scratch folder of its own, with a 64 x 64 headless GL context and the
// engine's log emptied.
#pragma once

#include "support/temp_dir.h"

#include <navro_test.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

struct HeadlessContextTest : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        dir.enter();
        ASSERT_TRUE(VXT_Open(64, 64));
        VXT_ClearLog();
    }
    void TearDown() override { VXT_Close(); }
};

// Every level of the texture, level 0 first, as RGBA bytes; leaves no texture bound.
inline std::vector<std::vector<uint8_t>> ReadTextureLevels(GLuint id) {
    std::vector<std::vector<uint8_t>> levels;
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int level = 0;; ++level) {
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
        if (w == 0 || h == 0) break;
        levels.emplace_back(static_cast<size_t>(w) * h * 4);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, levels.back().data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return levels;
}
