// The generated sky box drawn the way the game draws it (the box scaled by
// 10, 5, 10 round a point one unit below the eye) through the engine and the
// 3D library: its faces meet without seams and the moon is a whole round disc.
#include "navro.h"
#include "navro3d.h"
#include "navro_test.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kSize = 480;
constexpr float kFov = 60;
constexpr float kDegrees = 3.14159265f / 180;
// Elevations of the box's top and bottom edges seen from the eye.
const float kTopEdge = std::atan(4.0f / 10.0f) / kDegrees;
const float kBottomEdge = -std::atan(6.0f / 10.0f) / kDegrees;

struct Luminance {
    std::vector<float> v;
    float at(int x, int y) const { return v[size_t(y) * kSize + x]; }
};

class SkyTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(VXT_Open(kSize, kSize));
        VX3D_Init();
        const char* names[6] = {"c2nitebk", "c2niteft", "c2niteup",
                                "c2nitedn", "c2nitelf", "c2nitert"};
        const TTexture* faces[6];
        for (int i = 0; i < 6; ++i) {
            const fs::path file =
                fs::path(NV_RUN_DIR) / "data/tex" / (std::string(names[i]) + ".jpg");
            faces[i] = Tex_LoadFromFile(file.c_str(), -1, TEX_MIPMAP | TEX_REPEAT);
            ASSERT_GT(faces[i]->Width, 1) << file;
        }
        SkyBox_Create(faces[0], faces[1], faces[2], faces[3], faces[4], faces[5]);
        camera = Cam3D_Create();
    }
    void TearDown() override {
        Cam3D_Free(&camera);
        VXT_Close();
    }

    // The sky seen from the menu's eye height, turned `yaw` degrees from -Z
    // towards +X and raised `pitch` degrees.
    Luminance look(float yaw, float pitch) {
        camera->Pos = {0, 25, 0};
        camera->View = {std::sin(yaw * kDegrees) * std::cos(pitch * kDegrees) * 10,
                        25 + std::sin(pitch * kDegrees) * 10,
                        -std::cos(yaw * kDegrees) * std::cos(pitch * kDegrees) * 10};
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ZBuffer_SetDepth(0.01f, 60);
        Set3DMode(kFov);
        Cam3D_Set(camera);
        Obj_Begin(OBJ_TEXTURE);
        Obj_Move(camera->Pos.X, camera->Pos.Y - 1, camera->Pos.Z);
        Obj_Scale(10, 5, 10);
        SkyBox_Draw();
        Obj_End();
        std::vector<uint8_t> rgba(size_t(kSize) * kSize * 4);
        VXT_ReadPixels(0, 0, kSize, kSize, rgba.data());
        Luminance l;
        for (size_t i = 0; i < rgba.size(); i += 4)
            l.v.push_back(0.2126f * rgba[i] + 0.7152f * rgba[i + 1] + 0.0722f * rgba[i + 2]);
        return l;
    }

    TCamera3D* camera = nullptr;
};

// How much the picture changes across the line at `at` (a column, or a row
// when `across` is false), against how much it changes across a line a little
// way off. Profiles are averaged along the line so single stars do not count.
struct Step {
    float atLine, nearby;
};
Step stepAcross(const Luminance& l, bool columns, int at) {
    auto change = [&](int line) {
        std::vector<float> before(kSize), after(kSize);
        for (int i = 0; i < kSize; ++i)
            for (int d = 2; d <= 6; ++d) {
                before[i] += columns ? l.at(line - d, i) : l.at(i, line - d);
                after[i] += columns ? l.at(line + d, i) : l.at(i, line + d);
            }
        float sum = 0;
        for (int i = 8; i < kSize - 8; ++i) {
            float a = 0, b = 0;
            for (int j = -8; j <= 8; ++j) a += before[i + j], b += after[i + j];
            sum += std::fabs(a - b) / (17 * 5);
        }
        return sum / (kSize - 16);
    };
    return {change(at), change(at - 30)};
}

TEST_F(SkyTest, SideFacesMeetWithoutSeams) {
    // The vertical edges of the box, seen at the horizon where the skyline crosses them.
    for (float yaw : {-135.0f, -45.0f, 45.0f, 135.0f}) {
        const Step s = stepAcross(look(yaw, 0), true, kSize / 2);
        EXPECT_LE(s.atLine, 1.5f * s.nearby + 1.0f) << "edge at yaw " << yaw;
    }
}

TEST_F(SkyTest, TopAndBottomFacesMeetTheSidesWithoutSeams) {
    for (float yaw : {0.0f, 90.0f, 180.0f, -90.0f})
        for (float pitch : {kTopEdge, kBottomEdge}) {
            const Step s = stepAcross(look(yaw, pitch), false, kSize / 2);
            EXPECT_LE(s.atLine, 1.5f * s.nearby + 1.0f) << "yaw " << yaw << ", pitch " << pitch;
        }
}

// The moon stands in the corner where the back, left and top faces meet: a
// whole round disc there means those three fit together.
TEST_F(SkyTest, TheMoonIsAWholeRoundDisc) {
    const float elevation = std::atan(3.0f / std::sqrt(50.0f)) / kDegrees;
    const Luminance l = look(-45, elevation);
    // The bright patch joined to the middle of the view; stars stand apart.
    std::vector<uint8_t> seen(size_t(kSize) * kSize, 0);
    std::vector<std::pair<int, int>> todo = {{kSize / 2, kSize / 2}};
    int left = kSize, right = -1, top = kSize, bottom = -1, count = 0;
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        if (x < 0 || y < 0 || x >= kSize || y >= kSize || seen[size_t(y) * kSize + x]) continue;
        seen[size_t(y) * kSize + x] = 1;
        if (l.at(x, y) < 120) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
        ++count;
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    ASSERT_GT(count, 0) << "no moon";
    const float width = float(right - left + 1), height = float(bottom - top + 1);
    EXPECT_NEAR(width / height, 1.0f, 0.15f);
    EXPECT_NEAR((left + right) / 2.0f, kSize / 2.0f, width * 0.2f);
    EXPECT_NEAR((top + bottom) / 2.0f, kSize / 2.0f, height * 0.2f);
    // Disc-shaped: it fills about pi/4 of its bounding box.
    EXPECT_NEAR(count / (width * height), 0.785f, 0.12f);
}

} // namespace
