// The resource base: loading order, boxes, radii, lookups and display lists.
#include "support/temp_dir.h"
#include "world/base.h"

#include <navro_test.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// One triangle per frame with its largest corner at the given box; 16-bit
// positions, no texture coordinates. frames = 0 writes a ".sm".
std::string MeshBytes(const std::vector<TVector3>& boxes, bool animated) {
    // The layout is written field by field with no padding: a tag, integer and float header
    // fields, quantised positions for each frame, then one face. The loader reads the same order,
    // so a field moved here shifts all that follow it.
    std::string bytes;
    auto put = [&](const void* p, size_t n) { bytes.append(static_cast<const char*>(p), n); };
    auto i32 = [&](int32_t v) { put(&v, 4); };
    auto f32 = [&](float v) { put(&v, 4); };
    const int32_t frames = static_cast<int32_t>(boxes.size());
    if (animated) {
        // The explicit lengths, 28 here and 17 for the static tag, leave out the string's
        // terminating zero. The misspelt word is part of the tag.
        put("NAVRO_FRAME_BY_FRAME_ANIMTED", 28);
        i32(0);
        i32(frames);
        i32(1);
    } else {
        put("NAVRO_STATIC_MESH", 17);
        i32(0);
    }
    for (int i = 0; i < 3; ++i) f32(-100.0f); // offsets: q = 0 decodes to -100
    for (int f = 0; f < (animated ? frames : 1); ++f)
        for (int i = 0; i < 3; ++i) f32(100.0f); // 100 steps per unit
    f32(1);
    f32(1);
    if (!animated) i32(1); // group count
    i32(1);                // faces in the group
    i32(3);                // vertices
    i32(0);                // texture coordinates
    // A static mesh takes boxes[0] alone, so the vector must not be empty in that case. An
    // animated mesh writes three corners for each box.
    for (int f = 0; f < (animated ? frames : 1); ++f) {
        const TVector3 b = boxes[f];
        // Each corner carries one box component and -50 on the other axes, so the maximum on each
        // axis is the box itself as long as its components stay above -50.
        const float corners[3][3] = {{b.X, -50, -50}, {-50, b.Y, -50}, {-50, -50, b.Z}};
        for (const auto& c : corners)
            for (float v : c) {
                // This inverts the decoding q / 100 - 100: 5 becomes 10500 and -50 becomes 5000.
                // Adding 0.5 rounds to the nearest step, and 16 bits hold positions from -100 to
                // about 555. One step is 0.01, hence the tolerance in the box checks.
                const uint16_t q = static_cast<uint16_t>((v + 100.0f) * 100.0f + 0.5f);
                put(&q, 2);
            }
    }
    const uint16_t face[6] = {0, 1, 2, 0, 0, 0};
    put(face, sizeof face);
    return bytes;
}

// Base is a global that outlives a test, so the fixture empties it on both sides. Each test writes
// its files into the temporary folder first and then calls LoadBase, which picks up what is there.
struct ResourceBase : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        dir.enter();
        // A failed open ends SetUp here and GoogleTest skips the test body, but TearDown still
        // runs.
        ASSERT_TRUE(VXT_Open(64, 64));
        VX3D_Init();
        Base = TBase{};
    }
    void TearDown() override {
        Base = TBase{};
        VXT_Close();
    }
    void texture(const std::string& file, uint8_t red) {
        std::filesystem::create_directories(dir.path() / "data/tex");
        // The value fills all three channels, so the picture is a uniform grey. The tests tell
        // textures apart by their place in Base, not by colour.
        const std::vector<uint8_t> pixels(4 * 4 * 3, red);
        const std::string path = (dir.path() / "data/tex" / file).string();
        if (file.ends_with(".tga"))
            stbi_write_tga(path.c_str(), 4, 4, 3, pixels.data());
        else
            stbi_write_jpg(path.c_str(), 4, 4, 3, pixels.data(), 95);
    }
};

TEST_F(ResourceBase, BoxesAndSightRadii) {
    struct Case {
        const char* name;
        TVector3 box;
        float staticRadius;
        float animRadius;
    };
    // The expected radius is the larger of X and Z, with the height ignored: "deep" gives 3 from 2
    // and 3. When X and Z are equal the result is 1 for a static mesh and 0 for an animated one,
    // which covers "tall" as well as "tie".
    const Case cases[] = {{"tall", {1, 5, 1}, 1.0f, 0.0f},
                          {"wide", {4, 1, 2}, 4.0f, 4.0f},
                          {"deep", {2, 1, 3}, 3.0f, 3.0f},
                          {"tie", {3, 1, 3}, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        dir.write(std::string("data/sm/") + c.name + ".sm", MeshBytes({c.box}, false));
        dir.write(std::string("data/fam/") + c.name + ".walk.fam", MeshBytes({c.box}, true));
    }
    LoadBase();
    ASSERT_EQ(Base.StaticCount, 4);
    ASSERT_EQ(Base.AnimCount, 4);
    for (const Case& c : cases) {
        EXPECT_NEAR(StaticBox(c.name).X, c.box.X, 0.01) << c.name;
        EXPECT_NEAR(StaticRadius(c.name), c.staticRadius, 0.01) << c.name;
        EXPECT_NEAR(AnimRadius(std::string(c.name) + ".walk"), c.animRadius, 0.01) << c.name;
    }
    EXPECT_EQ(Base.StaticMeshes[0].Name, "deep") << "names in byte order, extension stripped";
    // A miss gives 0, which differs from the 1 that "tall" itself gives, so a lookup that ignored
    // case would show up here.
    EXPECT_EQ(StaticRadius("Tall"), 0.0f) << "names are compared exactly";
}

TEST_F(ResourceBase, StaticBoxRewritesZeroComponentsAndMissesGiveDefaults) {
    dir.write("data/sm/flat.sm", MeshBytes({{2, 0, 3}}, false));
    LoadBase();
    const TVector3 box = StaticBox("flat");
    EXPECT_NEAR(box.X, 2, 0.01);
    EXPECT_FLOAT_EQ(box.Y, 6.0f);
    EXPECT_FLOAT_EQ(Base.StaticMeshes[0].Box.Y, 6.0f) << "the rewrite is stored";
    const TVector3 miss = StaticBox("nothing");
    // The sum 18 is that of three sixes, the value a zero component is rewritten to. The animated
    // lookup below gives 0 on a miss instead.
    EXPECT_EQ(miss.X + miss.Y + miss.Z, 18.0f);
    EXPECT_EQ(AnimBox("nothing").Y, 0.0f);
    EXPECT_EQ(Base.StaticCount, 1);
}

// The corners are (box.X, -50, -50), (-50, box.Y, -50) and (-50, -50, box.Z).
TEST_F(ResourceBase, ExtentsPerMeshAndPerFrame) {
    dir.write("data/sm/crate.sm", MeshBytes({{3, 4, 5}}, false));
    dir.write("data/fam/bat.fly.fam", MeshBytes({{1, 2, 3}, {7, 8, 9}}, true));
    LoadBase();
    const MeshExtent* crate = StaticExtent("crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_NEAR(crate->Low.X, -50, 0.01);
    EXPECT_NEAR(crate->High.Y, 4, 0.01);
    EXPECT_NEAR(crate->High.Z, 5, 0.01);
    // Reach leaves the height out: the corner's X and Z give about 70.71, while counting its Y of
    // 4 would give 70.82 and miss the tolerance.
    EXPECT_NEAR(crate->Reach, std::sqrt(50.0f * 50 + 50 * 50), 0.01) << "the corner (-50, 4, -50)";
    const MeshExtent* second = AnimFrameExtent("bat.fly", 1);
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->High.X, 7, 0.01) << "each frame its own extent";
    EXPECT_NEAR(AnimFrameExtent("bat.fly", 0)->High.X, 1, 0.01);
    EXPECT_EQ(AnimFrameExtent("bat.fly", 2), nullptr);
    EXPECT_EQ(AnimFrameExtent("bat.fly", -1), nullptr);
    EXPECT_EQ(StaticExtent("nothing"), nullptr);
}

TEST_F(ResourceBase, TexturesTgaBeforeJpegAndCutAtTheFirstDot) {
    texture("part_blood.jpg", 10);
    texture("part_blood.tga", 20);
    texture("alpha.jpg", 30);
    texture("enemy1.tga", 40);
    LoadBase();
    // Both part_blood files keep their own entry, so four files make four textures. The TGA one
    // sits at index 1, ahead of the JPEG, and a search by name finds it first.
    ASSERT_EQ(Base.TextureCount, 4);
    EXPECT_EQ(Base.Textures[0].Name, "enemy1") << "all TGA files come first";
    EXPECT_EQ(TextureOf("part_blood"), Base.Textures[1].Tex);
    EXPECT_EQ(TextureOf("part_blood.anything"), Base.Textures[1].Tex);
    EXPECT_EQ(TextureOf("enemy1.walk"), Base.Textures[0].Tex);
    EXPECT_EQ(TextureOf("missing"), Base.Textures[0].Tex) << "a miss gives the first texture";
    EXPECT_EQ(TextureOf(".hidden"), Base.Textures[0].Tex) << "a leading dot does not cut";
}

// White pixels of one list drawn flat on the X-Y plane, looking down -Z.
int32_t PixelsDrawnBy(void (*draw)(const char*, int32_t), const char* name, int32_t frame) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The view spans 70 units over 64 pixels, so a pixel is about 1.1 units wide, and it holds the
    // triangles' range from -50 to 5 with a margin.
    glOrtho(-60, 10, -60, 10, -200, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // With these off, a covered pixel comes out plain white whatever the triangle's winding, depth
    // or texture, so the count depends on the shape alone. They stay off after the return.
    for (GLenum cap : {GL_LIGHTING, GL_TEXTURE_2D, GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND, GL_FOG})
        glDisable(cap);
    glColor3f(1, 1, 1);
    draw(name, frame);
    std::vector<uint8_t> rgba(64 * 64 * 4);
    VXT_ReadPixels(0, 0, 64, 64, rgba.data());
    int32_t lit = 0;
    // Drawing is white on black, so the red byte alone tells a lit pixel.
    for (size_t i = 0; i < rgba.size(); i += 4) lit += rgba[i] > 128;
    return lit;
}

TEST_F(ResourceBase, DisplayListsPerMeshAndPerFrame) {
    dir.write("data/sm/wall1.sm", MeshBytes({{5, 5, 1}}, false));
    dir.write("data/fam/enemy1.walk.fam", MeshBytes({{1, -30, 1}, {1, -10, 1}, {1, 5, 1}}, true));
    LoadBase();
    BuildLists();
    ASSERT_EQ(Base.AnimLists[0].Lists.size(), 4u);
    EXPECT_EQ(Base.AnimLists[0].Lists[3], 0u) << "the entry after the last frame stays 0";
    // Each list replays its own mesh: the static one draws its triangle, and the
    // frames' triangles grow with their second corner's height.
    const auto statics = [](const char* name, int32_t) { DrawStatic(name); };
    const auto frames = [](const char* name, int32_t frame) { DrawAnim(name, frame); };
    EXPECT_GT(PixelsDrawnBy(statics, "wall1", 0), 100);
    int32_t previous = 0;
    // The triangles are 20, 40 and 55 units high on a base of 51, roughly 430, 850 and 1170
    // pixels, so each step clears the margin of 50 easily.
    for (int32_t f = 0; f < 3; ++f) {
        const int32_t lit = PixelsDrawnBy(frames, "enemy1.walk", f);
        EXPECT_GT(lit, previous + 50) << "frame " << f;
        previous = lit;
    }
    EXPECT_NEAR(AnimBox("enemy1.walk").Y, 5, 0.01) << "the tallest frame counts";
    // Unknown names and frames outside the mesh draw nothing and never fail.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Earlier GL errors have just been drained, so the check below sees those of these four calls
    // alone. Frame 3 is the entry that stays 0.
    DrawAnim("enemy1.walk", 3);
    DrawAnim("enemy1.walk", -1);
    DrawAnim("nothing", 0);
    DrawStatic("nothing");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A list is recorded when its model is first drawn, or when a level names it; a
// level start frees the lists of the models it does not name, and a model drawn
// after that records its list again and draws as before.
TEST_F(ResourceBase, ListsFollowTheModelsInUse) {
    dir.write("data/sm/wall1.sm", MeshBytes({{5, 5, 1}}, false));
    dir.write("data/sm/crate1.sm", MeshBytes({{3, 3, 1}}, false));
    dir.write("data/fam/enemy1.walk.fam", MeshBytes({{1, -30, 1}, {1, 5, 1}}, true));
    dir.write("data/fam/enemy1.top.fam", MeshBytes({{1, -30, 1}, {1, 5, 1}}, true));
    dir.write("data/fam/enemy2.walk.fam", MeshBytes({{1, -30, 1}, {1, 5, 1}}, true));
    LoadBase();
    EXPECT_EQ(RecordedListCount(), 0);
    const auto statics = [](const char* name, int32_t) { DrawStatic(name); };
    const auto frames = [](const char* name, int32_t frame) { DrawAnim(name, frame); };
    const int32_t wall = PixelsDrawnBy(statics, "wall1", 0);
    EXPECT_GT(wall, 100);
    EXPECT_EQ(RecordedListCount(), 1) << "only the model drawn";

    // "enemy1" stands for both of its animations, matched by the part before the dot. The count is
    // of models, not frames: enemy1.walk has two frames and adds one.
    SettleLists({"crate1", "enemy1"});
    EXPECT_EQ(RecordedListCount(), 3) << "crate1, enemy1.walk and enemy1.top";
    // The indices follow the sorted names: crate1 then wall1, and enemy1.top, enemy1.walk,
    // enemy2.walk. Adding a model to this test can shift them.
    EXPECT_FALSE(Base.StaticLists[1].Recorded) << "wall1, not in the level, is freed";
    EXPECT_TRUE(Base.StaticLists[0].Recorded);
    EXPECT_TRUE(Base.AnimLists[2].Lists.empty()) << "enemy2.walk";
    EXPECT_EQ(PixelsDrawnBy(statics, "wall1", 0), wall);
    EXPECT_GT(PixelsDrawnBy(frames, "enemy2.walk", 1), 50);
    // The three kept models plus wall1 and enemy2.walk, which the two draws above recorded again.
    EXPECT_EQ(RecordedListCount(), 5);

    SettleLists({});
    EXPECT_EQ(RecordedListCount(), 0);
    // BuildLists records all five models without a draw, in contrast to the recording on demand
    // above.
    BuildLists();
    EXPECT_EQ(RecordedListCount(), 5);
    EXPECT_EQ(PixelsDrawnBy(statics, "wall1", 0), wall);
}

} // namespace
