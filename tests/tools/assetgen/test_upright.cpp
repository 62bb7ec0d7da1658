// The generated pictures and skins show the right way up where the game shows
// them: read from the run folder and drawn through the engine and the 3D library.
#include "navro.h"
#include "navro3d.h"
#include "navro_test.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRun = NV_RUN_DIR;
constexpr int kWidth = 320, kHeight = 160;

struct Rgba {
    uint8_t r, g, b, a;
};

class Upright : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(VXT_Open(kWidth, kHeight));
        VX3D_Init();
        camera = Cam3D_Create();
    }
    void TearDown() override {
        Cam3D_Free(&camera);
        VXT_Close();
    }

    TTexture* texture(const char* file, int32_t flags = TEX_MIPMAP | TEX_REPEAT) {
        TTexture* tex = Tex_LoadFromFile((kRun / "data/tex" / file).c_str(), -1, flags);
        EXPECT_GT(tex->Width, 1) << file;
        return tex;
    }
    // Looks along -Z at (x, y, 0) from `distance` away, on a black background.
    void look(float x, float y, float distance) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ZBuffer_SetDepth(0.1f, 100);
        Set3DMode(45);
        camera->Pos = {x, y, distance};
        camera->View = {x, y, 0};
        Cam3D_Set(camera);
    }
    // Saves the frame as NV_SHOTS/<name>.png when NV_SHOTS is set.
    void shot(const std::string& name) const {
        if (const char* dir = std::getenv("NV_SHOTS"); dir && *dir)
            VXT_SaveScreenshot((std::string(dir) + "/" + name + ".png").c_str());
    }
    std::vector<Rgba> screen() const {
        std::vector<Rgba> pixels(size_t(kWidth) * kHeight);
        VXT_ReadPixels(0, 0, kWidth, kHeight, &pixels[0].r);
        return pixels;
    }

    TCamera3D* camera = nullptr;
};

// Where pixels that pass a test lie on the screen: their mean position and the
// width of each row they fill.
struct Spread {
    int count = 0;
    float x = 0, y = 0;
    std::vector<int> rowWidth = std::vector<int>(kHeight, 0);
};
template <typename Test> Spread spread(const std::vector<Rgba>& pixels, Test test) {
    Spread s;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (test(pixels[size_t(y) * kWidth + x])) {
                ++s.count, s.x += float(x), s.y += float(y);
                ++s.rowWidth[size_t(y)];
            }
    if (s.count) s.x /= float(s.count), s.y /= float(s.count);
    return s;
}

// Seen from the front, the sign reads as painted: the amber crescent on the
// left, "MOONRISE" in magenta over "TRAIL" in cyan.
TEST_F(Upright, NeonSignReadsFromTheFront) {
    TStaticMesh* sign = nullptr;
    SMesh_LoadFromFile((kRun / "data/sm/neon1.sm").c_str(), &sign);
    ASSERT_NE(sign, nullptr);
    look(0, 4.35f, 6);
    Obj_Begin(OBJ_TEXTURE);
    Obj_SetColor(0xFFFFFF, 255);
    Obj_BindTexture(texture("neon1.jpg"));
    SMesh_Draw(sign);
    Obj_End();
    const std::vector<Rgba> pixels = screen();
    shot("upright_neon1");
    const Spread magenta =
        spread(pixels, [](Rgba c) { return c.r > 150 && c.b > 150 && c.g < 100; });
    const Spread cyan = spread(pixels, [](Rgba c) { return c.g > 150 && c.b > 150 && c.r < 100; });
    const Spread amber =
        spread(pixels, [](Rgba c) { return c.r > 150 && c.g > 60 && c.r - c.b > 90; });
    ASSERT_GT(magenta.count, 100);
    ASSERT_GT(cyan.count, 100);
    ASSERT_GT(amber.count, 100);
    EXPECT_LT(magenta.y + 10, cyan.y) << "MOONRISE above TRAIL";
    EXPECT_LT(amber.x + 40, magenta.x) << "the crescent left of the name";
    SMesh_Free(&sign);
}

// The lamp's light shaft (a plane) and the flamer's flame (a billboard) are
// narrow at the top: the shaft at the lamp, the flame at its tip.
TEST_F(Upright, ShaftAndFlameNarrowUpwards) {
    struct Case {
        const char* name;
        bool billboard;
    };
    for (const Case& c : {Case{"flash", false}, Case{"flam", true}}) {
        SCOPED_TRACE(c.name);
        look(0, 0, 12);
        FX_SetBlendMode(FX_BLEND_ADD);
        Obj_Begin(OBJ_TEXTURE | OBJ_BLEND);
        Obj_SetColor(0xFFFFFF, 255);
        Obj_BindTexture(texture((std::string(c.name) + ".tga").c_str()));
        if (c.billboard)
            SBillBoard_Draw(0, 0, 0, 2, 2, 2);
        else
            Pr3D_Plane(4, 2);
        Obj_End();
        FX_SetBlendMode(FX_BLEND_NORMAL);
        shot(std::string("upright_") + c.name);
        const Spread lit = spread(screen(), [](Rgba c) { return c.r + c.g + c.b > 90; });
        ASSERT_GT(lit.count, 100);
        int top = 0, bottom = kHeight - 1;
        while (lit.rowWidth[size_t(top)] == 0) ++top;
        while (lit.rowWidth[size_t(bottom)] == 0) --bottom;
        const int quarter = (bottom - top) / 4;
        EXPECT_LT(lit.rowWidth[size_t(top + quarter)], lit.rowWidth[size_t(bottom - quarter)]);
    }
}

} // namespace
