// What the 3D library's drawing tests share: a headless context with the library
// initialised, pixels and depth read back, GL feedback capture, a solid-colour
// texture record, and screenshots when NV_SHOTS names a folder.
#pragma once

#include "support/pixels.h"

#include <navro3d.h>
#include <navro_test.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

// One vertex as GL feedback reports it: window position and, with
// GL_3D_COLOR_TEXTURE, colour and texture coordinate.
struct FeedbackVertex {
    float x, y, z;
    float color[4];
    float tex[4];
};
struct FeedbackPolygon {
    std::vector<FeedbackVertex> corners;
};

class GlTest : public ::testing::Test {
  protected:
    explicit GlTest(int32_t width = 64, int32_t height = 64) : width_(width), height_(height) {}

    void SetUp() override {
        ASSERT_TRUE(VXT_Open(width_, height_));
        VX3D_Init();
        glViewport(0, 0, width_, height_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    void TearDown() override {
        for (TTexture& t : textures_) glDeleteTextures(1, &t.ID);
        VXT_Close();
    }

    // The whole frame, rows from the top, as pixel() reads single pixels.
    std::vector<Rgba> pixels() const {
        std::vector<Rgba> all(size_t(width_) * size_t(height_));
        VXT_ReadPixels(0, 0, width_, height_, &all[0].r);
        return all;
    }
    float depth(int32_t x, int32_t y) const {
        float d = -1;
        glReadPixels(x, height_ - 1 - y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &d);
        return d;
    }
    // Saves the frame as NV_SHOTS/<name>.png when NV_SHOTS is set.
    void shot(const std::string& name) const {
        if (const char* dir = std::getenv("NV_SHOTS"); dir && *dir)
            VXT_SaveScreenshot((std::string(dir) + "/" + name + ".png").c_str());
    }

    // A w x h texture of one colour, owned by the test.
    const TTexture* solid_texture(uint32_t rgb, float u = 1, float v = 1, int32_t w = 2,
                                  int32_t h = 2) {
        std::vector<uint8_t> data(size_t(w) * size_t(h) * 4);
        for (size_t i = 0; i < data.size(); i += 4) {
            data[i] = uint8_t(rgb & 0xFF);
            data[i + 1] = uint8_t((rgb >> 8) & 0xFF);
            data[i + 2] = uint8_t((rgb >> 16) & 0xFF);
            data[i + 3] = 255;
        }
        return texture_from(data.data(), w, h, u, v);
    }
    const TTexture* texture_from(const uint8_t* rgba, int32_t w, int32_t h, float u = 1,
                                 float v = 1) {
        TTexture t{};
        glGenTextures(1, &t.ID);
        glBindTexture(GL_TEXTURE_2D, t.ID);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        glBindTexture(GL_TEXTURE_2D, 0);
        t.U = u;
        t.V = v;
        t.FramesX = t.FramesY = 1;
        t.Width = w;
        t.Height = h;
        textures_.push_back(t);
        return &textures_.back();
    }

    // Runs draw in GL feedback mode and returns the polygons, lines and points it
    // produced (window coordinates; colour and texture with GL_3D_COLOR_TEXTURE).
    template <class Draw>
    std::vector<FeedbackPolygon> feedback(Draw&& draw, GLenum type = GL_3D_COLOR_TEXTURE) {
        std::vector<GLfloat> buffer(1 << 20);
        glFeedbackBuffer(GLsizei(buffer.size()), type, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        const GLint used = glRenderMode(GL_RENDER);
        EXPECT_GE(used, 0) << "feedback buffer overflow";
        const int per = type == GL_3D_COLOR_TEXTURE ? 11 : 3;
        std::vector<FeedbackPolygon> out;
        for (GLint i = 0; i < used;) {
            const GLint token = GLint(buffer[size_t(i++)]);
            GLint count = 0;
            if (token == GL_POLYGON_TOKEN)
                count = GLint(buffer[size_t(i++)]);
            else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)
                count = 2;
            else if (token == GL_POINT_TOKEN)
                count = 1;
            else if (token == GL_PASS_THROUGH_TOKEN) {
                ++i;
                continue;
            }
            FeedbackPolygon p;
            for (GLint k = 0; k < count; ++k, i += per) {
                FeedbackVertex v{};
                const GLfloat* f = &buffer[size_t(i)];
                v.x = f[0];
                v.y = f[1];
                v.z = f[2];
                if (per == 11) {
                    std::copy(f + 3, f + 7, v.color);
                    std::copy(f + 7, f + 11, v.tex);
                }
                p.corners.push_back(v);
            }
            out.push_back(p);
        }
        return out;
    }

    int32_t width_, height_;

  private:
    std::deque<TTexture> textures_; // stable addresses: tests hold the pointers
};

// The engine's 2D camera record that P_GetParams(5) points at.
inline TCamera2D& engine_camera_2d() {
    return **static_cast<TCamera2D**>(P_GetParams(5));
}
