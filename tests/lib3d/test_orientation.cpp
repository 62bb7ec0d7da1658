// Pictures loaded by the engine show upright however they are drawn: as a 2D
// sprite, on a 3D plane, on a billboard, on the sky box. The image's top-left
// corner lands at the top-left of the drawn quad, also for images padded to
// powers of two, and animated billboards count frames from the sheet's top-left.
#include "gl_fixture.h"
#include "support/temp_dir.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

// Writes a w x h PNG whose four quarters are red (top-left), green (top-right),
// blue (bottom-left) and white (bottom-right); odd sides give the top and left
// quarters the extra row or column.
void write_quarters(const char* file, int w, int h) {
    std::vector<Rgba> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool left = x < (w + 1) / 2, top = y < (h + 1) / 2;
            pixels.push_back(top ? (left ? kRed : kGreen) : (left ? kBlue : kWhite));
        }
    ASSERT_TRUE(stbi_write_png(file, w, h, 4, pixels.data(), w * 4));
}

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1; // inclusive; empty when right < left
};

struct Orientation : GlTest {
    TempDir dir;
    TCamera3D* camera = nullptr;

    void SetUp() override {
        GlTest::SetUp();
        dir.enter();
        camera = Cam3D_Create();
    }
    void TearDown() override {
        Cam3D_Free(&camera);
        GlTest::TearDown();
    }

    void clear() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The 3D view the quads are drawn in: the eye on +Z looking at the origin,
    // y up, so a quad in the z = 0 plane faces it with +x to the right.
    void look_at_origin() {
        clear();
        Set3DMode(60);
        camera->Pos = {0, 0, 5};
        camera->View = {0, 0, 0};
        Cam3D_Set(camera);
    }

    // The rectangle of pixels that are not the black background.
    Box lit() const {
        const std::vector<Rgba> all = pixels();
        Box box{width_, height_, -1, -1};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const Rgba c = all[size_t(y) * size_t(width_) + size_t(x)];
                if (c.r == 0 && c.g == 0 && c.b == 0) continue;
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                       std::max(box.bottom, y)};
            }
        return box;
    }
    // The colours at the centres of the four quarters of the box: top-left,
    // top-right, bottom-left, bottom-right.
    std::vector<Rgba> quarters(const Box& b) const {
        const int w = b.right - b.left + 1, h = b.bottom - b.top + 1;
        return {pixel(b.left + w / 4, b.top + h / 4), pixel(b.left + 3 * w / 4, b.top + h / 4),
                pixel(b.left + w / 4, b.top + 3 * h / 4),
                pixel(b.left + 3 * w / 4, b.top + 3 * h / 4)};
    }
};

TEST_F(Orientation, TopLeftOfTheImageIsTopLeftOfEveryQuad) {
    const std::vector<std::pair<const char*, std::function<void(Orientation&, TTexture*)>>> ways = {
        {"sprite",
         [](Orientation& t, TTexture* tex) {
             t.clear();
             Set2DMode();
             SSprite_Draw(tex, 12, 16, 40, 32, 255, 0, 0);
         }},
        {"plane",
         [](Orientation& t, TTexture* tex) {
             t.look_at_origin();
             Obj_Begin(OBJ_TEXTURE);
             Obj_SetColor(0xFFFFFF, 255);
             Obj_BindTexture(tex);
             Pr3D_Plane(1.5f, 1);
             Obj_End();
         }},
        {"billboard",
         [](Orientation& t, TTexture* tex) {
             t.look_at_origin();
             Obj_Begin(OBJ_TEXTURE);
             Obj_SetColor(0xFFFFFF, 255);
             Obj_BindTexture(tex);
             SBillBoard_Draw(0, 0, 0, 1.5f, 1, 1.5f);
             Obj_End();
         }},
    };
    struct Image {
        const char* file;
        int w, h;
    };
    // 4 x 4 fills its texture; 6 x 5 is padded to 8 x 8 (U = 3/4, V = 5/8).
    for (const Image& image : {Image{"even.png", 4, 4}, Image{"odd.png", 6, 5}}) {
        write_quarters(image.file, image.w, image.h);
        TTexture* tex = Tex_LoadFromFile(image.file, -1, 0);
        ASSERT_EQ(tex->Width, image.w);
        for (const auto& [what, draw] : ways) {
            SCOPED_TRACE(testing::Message() << what << ", " << image.file);
            draw(*this, tex);
            const Box box = lit();
            ASSERT_GT(box.right - box.left, 8);
            ASSERT_GT(box.bottom - box.top, 8);
            EXPECT_EQ(quarters(box), (std::vector<Rgba>{kRed, kGreen, kBlue, kWhite}));
            shot(std::string("orientation_") + what + "_" + std::to_string(image.w) + "x" +
                 std::to_string(image.h));
        }
    }
}

// A 4 x 2 sheet of 16-pixel cells, each its own colour: frame 1 is the top-left
// cell, frames run along the top row, then the next row down.
TEST_F(Orientation, AnimatedBillboardCountsFramesFromTheTopLeftCell) {
    const Rgba cells[2][4] = {
        {kRed, kGreen, kBlue, kWhite},
        {{255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}, {128, 128, 128, 255}}};
    std::vector<Rgba> sheet;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) sheet.push_back(cells[y / 16][x / 16]);
    ASSERT_TRUE(stbi_write_png("sheet.png", 64, 32, 4, sheet.data(), 64 * 4));
    TTexture* tex = Tex_LoadFromFile("sheet.png", -1, 0);
    Tex_SetFrameSize(tex, 16, 16);
    ASSERT_EQ(tex->FramesX, 4);
    ASSERT_EQ(tex->FramesY, 2);
    struct Case {
        int32_t frame;
        int column, row;
    };
    for (const Case& c : {Case{1, 0, 0}, Case{2, 1, 0}, Case{4, 3, 0}, Case{5, 0, 1}, Case{8, 3, 1},
                          Case{9, 0, 0}}) {
        SCOPED_TRACE(c.frame);
        look_at_origin();
        Obj_Begin(OBJ_TEXTURE);
        Obj_SetColor(0xFFFFFF, 255);
        Obj_BindTexture(tex);
        ABillBoard_Draw(0, 0, 0, 1, 1, 1, c.frame);
        Obj_End();
        const Box box = lit();
        ASSERT_GT(box.right - box.left, 8);
        for (const Rgba& seen : quarters(box)) EXPECT_EQ(seen, cells[c.row][c.column]);
    }
}

// From inside the box every side face shows its picture upright and unmirrored.
TEST_F(Orientation, SkyBoxSideFacesAreUprightFromInside) {
    write_quarters("face.png", 4, 4);
    TTexture* face = Tex_LoadFromFile("face.png", -1, 0);
    SkyBox_Create(face, face, face, face, face, face);
    struct Side {
        const char* name;
        TVector3 view;
    };
    for (const Side& side : {Side{"z = -1", {0, 0, -1}}, Side{"z = +1", {0, 0, 1}},
                             Side{"x = -1", {-1, 0, 0}}, Side{"x = +1", {1, 0, 0}}}) {
        SCOPED_TRACE(side.name);
        clear();
        Set3DMode(60);
        camera->Pos = {0, 0, 0};
        camera->View = side.view;
        Cam3D_Set(camera);
        SkyBox_Draw();
        EXPECT_EQ(quarters({0, 0, width_ - 1, height_ - 1}),
                  (std::vector<Rgba>{kRed, kGreen, kBlue, kWhite}));
    }
}

} // namespace
