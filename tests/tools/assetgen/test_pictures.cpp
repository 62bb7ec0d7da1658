// The generated pictures, font and settings as the engine reads them.
#include "navro.h"
#include "navro_test.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"
#include "tools/generated_names.h"

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRun = NV_RUN_DIR;

// Opens a fresh 256 by 128 engine for each test and closes it afterwards. A fixture built on this
// one has to call this SetUp before it uses the engine.
class EngineTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(VXT_Open(256, 128)); }
    void TearDown() override { VXT_Close(); }
};

// A decoded picture as rows of four bytes a pixel, top row first. at() does no range check: with a
// width of 256, pixel (3, 2) starts at byte (2 * 256 + 3) * 4 = 2060.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

// Asks for four channels whatever the file holds, so a picture without alpha comes back opaque. A
// file that cannot be decoded leaves the width at 0, which callers assert on before they touch a
// pixel.
Pixels readPicture(const fs::path& file) {
    Pixels p;
    int channels = 0;
    if (uint8_t* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4)) {
        p.rgba.assign(data, data + size_t(p.width) * p.height * 4);
        stbi_image_free(data);
    }
    return p;
}

// The flags the game loads each texture with.
int32_t gameFlags(const std::string& name) {
    return name == "flash2" || name == "shadow" ? TEX_CLAMP | TEX_LINEAR : TEX_MIPMAP | TEX_REPEAT;
}

// Compares the size in each file's own header with the size of the texture the engine made from
// it. The empty log at the end also shows that no load left a message.
TEST_F(EngineTest, EveryTextureLoadsAtItsOwnSize) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(kRun / "data/tex")) {
        const fs::path file = entry.path();
        int width = 0, height = 0, channels = 0;
        ASSERT_TRUE(stbi_info(file.c_str(), &width, &height, &channels)) << file;
        const TTexture* tex = Tex_LoadFromFile(file.c_str(), -1, gameFlags(file.stem().string()));
        ASSERT_NE(tex, nullptr) << file;
        EXPECT_GT(width, 1) << file;
        EXPECT_EQ(tex->Width, width) << file;
        EXPECT_EQ(tex->Height, height) << file;
        ++count;
    }
    // An empty folder would otherwise pass without checking a texture.
    EXPECT_GT(count, 0);
    const TTexture* splash = Tex_LoadFromFile((kRun / "splash.jpg").c_str(), -1, 266);
    EXPECT_EQ(splash->Width, 256);
    EXPECT_EQ(splash->Height, 128);
    EXPECT_STREQ(VXT_LogText(), "");
}

// Sprites are drawn as quads: anything left at their border shows as a frame.
TEST(Sprites, FadeToNothingAtTheirBorder) {
    for (const char* name : generated::kSprites) {
        const Pixels p = readPicture(kRun / "data/tex" / (std::string(name) + ".tga"));
        ASSERT_GT(p.width, 0) << name;
        // The highest alpha found on the four edges; 1 out of 255 is still accepted.
        int strongest = 0;
        for (int x = 0; x < p.width; ++x)
            strongest = std::max({strongest, int(p.at(x, 0)[3]), int(p.at(x, p.height - 1)[3])});
        for (int y = 0; y < p.height; ++y)
            strongest = std::max({strongest, int(p.at(0, y)[3]), int(p.at(p.width - 1, y)[3])});
        EXPECT_LE(strongest, 1) << name;
    }
}

// The game colours these itself (lamps green or red, light pools, tinted
// particles), so they must carry no colour of their own.
TEST(Sprites, TintedGlowsAreColourless) {
    for (const char* name : {"light", "lamp", "sun", "flash", "flash2", "shadow", "evilball"}) {
        const Pixels p = readPicture(kRun / "data/tex" / (std::string(name) + ".tga"));
        ASSERT_GT(p.width, 0) << name;
        int spread = 0, lit = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const uint8_t* c = p.at(x, y);
                // Nearly transparent pixels are left out, as their colour hardly shows.
                if (c[3] < 8) continue;
                ++lit;
                // Widest gap between a pixel's channels: (200, 199, 201) gives 2 and passes, (200,
                // 196, 201) gives 5 and fails.
                spread =
                    std::max(spread, std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}));
            }
        // A blank picture would have no spread either, so more than a twentieth of the pixels must
        // count: at least 205 of the 4096 in a 64 by 64 picture.
        EXPECT_GT(lit, p.width * p.height / 20) << name;
        EXPECT_LE(spread, 2) << name;
    }
}

TEST_F(EngineTest, DefaultSettingsReadThroughTheIniObject) {
    const struct {
        const char* section;
        const char* key;
        int32_t value;
    } expected[] = {{"Prefs", "Screen", 1}, {"Prefs", "Resolution", 0}, {"Prefs", "Vsync", 1},
                    {"Prefs", "Music", 1},  {"Other", "Show FPS", 0},   {"Other", "Blur", 0},
                    {"Other", "Boost", 0}};
    // The run folder's file is the player's by now, so a fresh one is made.
    TempDir fresh;
    std::string log;
    ASSERT_EQ(run_tool(NV_ASSETGEN, {"--out", fresh.path().string(), "--only", "textures"}, log), 0)
        << log;
    // A key the file lacks would keep its marker.
    INI_Clear();
    // The marker has to differ from all the expected values, which are 0 or 1.
    for (const auto& e : expected) INI_WriteKeyInt(e.section, e.key, -7);
    ASSERT_TRUE(INI_LoadFromFile((fresh.path() / "config.ini").c_str()));
    for (const auto& e : expected)
        EXPECT_EQ(INI_ReadKeyInt(e.section, e.key), e.value) << e.section << "/" << e.key;
}

class FontTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        font = Text_LoadFontFromFile((kRun / "fonts/crystal/font.gif").c_str(),
                                     (kRun / "fonts/crystal/font.ofi").c_str(), 0, 128);
        ASSERT_NE(font, nullptr);
    }
    TFont* font = nullptr;
};

TEST_F(FontTest, MeasuresEveryCharacterTheGameWrites) {
    EXPECT_STREQ(VXT_LogText(), "");
    EXPECT_EQ(Text_GetHeight(font, 1.0f), 16);
    // Printable ASCII, then the Russian letters as Windows-1251 numbers them: 192 to 255, with 168
    // and 184 for the capital and small yo that lie outside that run.
    std::vector<int> codes;
    for (int c = 32; c <= 126; ++c) codes.push_back(c);
    for (int c = 192; c <= 255; ++c) codes.push_back(c);
    codes.push_back(168);
    codes.push_back(184);
    for (int code : codes) {
        const char text[2] = {char(code), 0};
        const int32_t width = Text_GetWidth(font, text, 1.0f, 0);
        EXPECT_GT(width, 0) << "code " << code;
        EXPECT_LT(width, 16) << "code " << code;
    }
    EXPECT_GT(Text_GetWidth(font, "W", 1.0f, 0), Text_GetWidth(font, "i", 1.0f, 0));
    // Captions must fit the widgets the game puts them on.
    EXPECT_LE(Text_GetWidth(font, "Cost 100$", 1.0f, 0), 64);
    EXPECT_LE(Text_GetWidth(font, "Show Extents", 1.0f, 0), 100);
    EXPECT_LE(Text_GetWidth(font, "Animated Objects", 1.0f, 0), 160);
}

// drawSample takes no arguments and so cannot reach the fixture's font; the test sets this before
// the frame that draws.
TFont* g_font = nullptr;
const char* const kSample = "Moonrise Trail \xc9\xe4\xb8\xec"; // with Cyrillic letters
void drawSample() {
    Text_Draw(g_font, 20, 40, kSample, 1.0f, 0, 255, 0xFFFFFF);
}

// Draws one frame with the sample at (20, 40) and sorts the pixels read back by brightness and
// place. The measured width sets the right limit, so this also checks that Text_GetWidth agrees
// with what Text_Draw paints.
TEST_F(FontTest, DrawsAntialiasedTextInsideItsLine) {
    const int32_t width = Text_GetWidth(font, kSample, 1.0f, 0);
    g_font = font;
    VX_RegProcedure(VX_PROC_DRAW, drawSample);
    VXT_Frame();
    std::vector<uint8_t> screen(256 * 128 * 4);
    VXT_ReadPixels(0, 0, 256, 128, screen.data());
    int lit = 0, partial = 0, outside = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x) {
            // The text is white, so the red byte alone tells how strongly a pixel is covered.
            const uint8_t v = screen[(size_t(y) * 256 + x) * 4];
            if (v < 16) continue;
            // The line is 16 rows high, the height the font reports at scale 1, so rows 40 to 55
            // belong to it.
            const bool inLine = x >= 20 && x < 20 + width && y >= 40 && y < 56;
            if (!inLine) ++outside;
            ++lit;
            // Values from 16 to 223 count as partly covered edges, 224 and up as solid.
            if (v < 224) ++partial;
        }
    EXPECT_EQ(outside, 0);
    // Keeps an empty frame from passing: a text 100 pixels wide needs more than 300 lit pixels.
    EXPECT_GT(lit, width * 3);
    // Edges keep their anti-aliasing rather than turning solid.
    EXPECT_GT(partial, lit / 5);
}

} // namespace
