// The 3D particles: each name's texture, colour, size, opacity and blending, the
// order they are drawn in and the view test.
#include "support_render.h"

#include "config/settings.h"
#include "render/render.h"
#include "sim/state.h"
#include "world/view.h"
#include "world/world.h"

#include <cmath>

namespace {

using EffectsDraw = RenderTest;

struct Recipe {
    const char* name;
    const char* texture;
    bool glow;
    int r, g, b;       // the colour, red first
    double alpha255;   // the opacity at Life 255
    double alpha128;   // at Life 128
    float halfPerSize; // the billboard's half size per unit of Size
};

// "part" fades as round(Life * 80 / 255): 80 at 255, round(40.16) = 40 at 128.
const Recipe kRecipes[] = {
    {"part", "light", true, 0xFF, 0xFF, 0xFF, 80, 40, 2},
    {"part_ball", "light", true, 0x00, 0x88, 0xFF, 80, 40, 2},
    {"part_wow", "m_flash", true, 0xFF, 0xFF, 0xFF, 255, 128, 1},
    {"part_blood", "evilball", true, 0xFF, 0x88, 0x00, 255, 128, 2},
    {"part_dark", "light", false, 0x00, 0x00, 0x00, 160, 80, 2},
    {"part_smoke", "light", false, 0x88, 0x88, 0x88, 255, 128, 2},
    {"part_fire2", "exp", true, 0x88, 0x88, 0x88, 128, 64, 1},
    {"part_flame", "flam", true, 0x88, 0x88, 0x88, 128, 64, 1},
    {"part_plasma", "light", true, 0x00, 0xFF, 0xFF, 80, 40, 2},
};

// Over the grey of a white-lit level: added light, or laid over the grey.
int Expected(int colour, double alpha, bool glow) {
    const double a = alpha / 255;
    const double v = glow ? 0x88 + colour * a : colour * a + 0x88 * (1 - a);
    return static_cast<int>(std::lround(std::min(v, 255.0)));
}

// The looked-at point of the start camera, in the middle of the screen.
void OneParticle(const char* name, int32_t life, float size) {
    World.EffectCount = 0;
    AddEffect(name, 0, 3, 0, 0, 0, 0, size, 0);
    World.Effects[0].Life = life;
}

// Lit width of the middle row: pixels that differ from the grey.
int Width(const std::vector<uint8_t>& shot) {
    const int32_t y = Settings.ScreenHeight / 2;
    int count = 0;
    for (int32_t x = 0; x < Settings.ScreenWidth; ++x) {
        const Rgb p = RenderTest::At(shot, x, y);
        count += p.r != 0x88 || p.g != 0x88 || p.b != 0x88;
    }
    return count;
}

TEST_F(EffectsDraw, EveryRecipeHasItsTextureColourOpacitySizeAndBlend) {
    EmptyLevel(0xFFFFFF);
    Mode(Modes.EditorTimer);
    Game.Fov = 80;
    frame(2); // the grey clear colour and the far view distance
    for (const Recipe& r : kRecipes) WhiteTexture(r.texture); // solid squares
    OneParticle("part_wow", 255, 2);
    const int unit = Width(Shot()); // a half size of 2
    ASSERT_GT(unit, 20);
    const int32_t cx = Settings.ScreenWidth / 2, cy = Settings.ScreenHeight / 2;
    for (const Recipe& r : kRecipes) {
        SCOPED_TRACE(r.name);
        for (const auto [life, alpha] : {std::pair{255, r.alpha255}, std::pair{128, r.alpha128}}) {
            OneParticle(r.name, life, 2);
            const auto shot = Shot();
            const Rgb p = At(shot, cx, cy);
            EXPECT_NEAR(p.r, Expected(r.r, alpha, r.glow), 2) << life;
            EXPECT_NEAR(p.g, Expected(r.g, alpha, r.glow), 2) << life;
            EXPECT_NEAR(p.b, Expected(r.b, alpha, r.glow), 2) << life;
            if (life == 255 && Expected(r.g, alpha, r.glow) != 0x88)
                EXPECT_NEAR(Width(shot), unit * r.halfPerSize, 3);
        }
        // With its own texture back (and every other still white) the square
        // shows the texture's picture instead.
        OneParticle(r.name, 255, 2);
        const auto white = Shot();
        RealTexture(r.texture);
        EXPECT_GT(Diff(white, Shot()).count, 100);
        WhiteTexture(r.texture);
    }
    OneParticle("part_unknown", 255, 2);
    EXPECT_EQ(Width(Shot()), 0) << "other names draw nothing";
}

TEST_F(EffectsDraw, OldestIsDrawnLastAndOutOfViewIsSkipped) {
    EmptyLevel(0);
    Mode(Modes.EditorTimer);
    Game.Fov = 80;
    WhiteTexture("light");
    const int32_t cx = Settings.ScreenWidth / 2, cy = Settings.ScreenHeight / 2;
    // Two plain particles on one spot: the older (index 0) lies over the newer.
    World.EffectCount = 0;
    AddEffect("part_smoke", 0, 3, 0, 0, 0, 0, 1, 0); // grey, opaque
    AddEffect("part_dark", 0, 3, 0, 0, 0, 0, 1, 0);  // black at 160
    World.Effects[0].Life = World.Effects[1].Life = 255;
    EXPECT_EQ(At(Shot(), cx, cy).g, 0x88);
    std::swap(World.Effects[0], World.Effects[1]);
    EXPECT_NEAR(At(Shot(), cx, cy).g, 0x88 * (255 - 160) / 255.0, 2);

    // Behind the eye nothing is drawn; a glow whose centre is less than a unit
    // outside the view still shows at the edge.
    OneParticle("part", 255, 1);
    World.Effects[0].Z = 60;
    EXPECT_EQ(Lit(Shot(), 0, 0, Settings.ScreenWidth, Settings.ScreenHeight, 0), 0);
    float x = 0;
    while (Frustum_PointIn(&View.ViewFrustum, x, 3, 0)) x -= 0.05f;
    World.Effects[0].X = x - 0.5f;
    World.Effects[0].Z = 0;
    ASSERT_TRUE(Frustum_SphereIn(&View.ViewFrustum, x - 0.5f, 3, 0, 1));
    EXPECT_GT(Lit(Shot(), 0, 0, 20, Settings.ScreenHeight, 0), 0);
}

} // namespace
