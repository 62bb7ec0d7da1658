// The 2D passes over a level and the menus: where the HUD, the health bar, the
// crosshair, the banners and the logo land, and how the fade veil darkens.
#include "support_render.h"

#include "config/settings.h"
#include "render/render.h"
#include "sim/state.h"
#include "world/world.h"

namespace {

using Hud = RenderTest;

// A level in play over a black screen, full health, the Blaster with 99 shots.
void Playing() {
    RenderTest::EmptyLevel(0);
    RenderTest::Mode(Modes.GameTimer);
    Game.Health = 500;
    Game.ViewMode = 0;
    Game.BoostFactor = 1;
    Game.SlowTime = Game.ShieldOn = false;
    Game.Weapon = 0;
    Game.Ammo[0] = 99;
    LevelState.Generators = 3;
}

TEST_F(Hud, EveryPieceLandsAtItsPlaceAtBothSizes) {
    for (const int32_t mode : {1, 0}) {
        StartFresh(mode);
        const int32_t H = Settings.ScreenHeight;
        SCOPED_TRACE(H);
        Playing();
        const auto base = Shot();
        struct Case {
            const char* what;
            void (*change)();
            int32_t x, y, w, h;
        };
        const Case cases[] = {
            {"gun sprite", [] { Game.Weapon = 1, Game.Ammo[1] = 99; }, 10, H - 60, 32, 32},
            {"ammunition", [] { Game.Ammo[0] = 7; }, 45, H - 50, 60, 16},
            {"generators", [] { LevelState.Generators = 12; }, 45, H - 80, 60, 16},
            {"boost", [] { Game.BoostFactor = 2; }, 120, H - 45, 32, 32},
            {"slow time", [] { Game.SlowTime = true; }, 160, H - 45, 32, 32},
            {"shield", [] { Game.ShieldOn = true; }, 200, H - 45, 32, 32},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Playing();
            c.change();
            const Change d = Diff(base, Shot());
            EXPECT_TRUE(d.Within(c.x, c.y, c.w, c.h))
                << d.count << " pixels in " << d.x0 << "," << d.y0 << " - " << d.x1 << "," << d.y1;
        }
        // The teleport sprite of the generator count, and nothing of the HUD while
        // the extents are shown or the level's message is up.
        Playing();
        EXPECT_GT(Lit(base, 10, H - 90, 32, 32), 50);
        Render.ShowExtents = 1;
        const Change hidden = Diff(base, Shot());
        Render.ShowExtents = 0;
        EXPECT_TRUE(hidden.Within(10, H - 90, 100, 90));
        EXPECT_EQ(Lit(Shot(), 0, H - 90, 250, 60), Lit(base, 0, H - 90, 250, 60));
    }
}

TEST_F(Hud, HealthBarIsTwoPixelsPerTenthAndTheCrossNeedsLife) {
    for (const int32_t mode : {1, 0}) {
        StartFresh(mode);
        const int32_t W = Settings.ScreenWidth, H = Settings.ScreenHeight;
        Playing();
        struct Case {
            int32_t health, bright; // red bar width in pixels
        };
        for (const Case c :
             {Case{500, 100}, Case{255, 52}, Case{245, 48}, Case{1, 0}, Case{0, 0}}) {
            SCOPED_TRACE(c.health);
            Game.Health = c.health;
            const auto shot = Shot();
            const int32_t y = H - 20;
            for (int32_t x = 10; x < 110; ++x) {
                const Rgb p = At(shot, x, y);
                // The red bar at half opacity over the dark red frame, also half.
                const double frame = 0x55 * 128 / 255.0;
                const double bar = 0xFF * 128 / 255.0 + frame * 127 / 255.0;
                ASSERT_NEAR(p.r, x < 10 + c.bright ? bar : frame, 3) << "x " << x;
                ASSERT_EQ(p.g + p.b, 0) << "x " << x;
            }
            EXPECT_EQ(At(shot, 110, y).sum(), 0);
            EXPECT_EQ(At(shot, 9, y).sum(), 0);
            const int cross = Lit(shot, W / 2 - 16, H / 2 - 16, 32, 32);
            if (c.health > 0)
                EXPECT_GT(cross, 20);
            else
                EXPECT_EQ(cross, 0);
        }
        // Hidden under the message and the pause.
        Game.Health = 500;
        for (const char* window : {"wnd_intro", "wnd_pause"}) {
            GuiShow(window, true);
            EXPECT_EQ(Lit(Shot(), 10, H - 25, 100, 10, 0), 0) << window;
            GuiShow(window, false);
        }
    }
}

TEST_F(Hud, CrosshairFollowsTheViewMode) {
    for (const int32_t mode : {1, 0}) {
        StartFresh(mode);
        const int32_t W = Settings.ScreenWidth, H = Settings.ScreenHeight;
        Playing();
        const auto none = [&] {
            Game.Health = 0;
            return Shot();
        }();
        Game.Health = 1; // alive, with a bar too short to show
        Game.ViewMode = 0;
        Change d = Diff(none, Shot());
        EXPECT_TRUE(d.Within(W / 2 - 16, H / 2 - 16, 32, 32))
            << d.count << " pixels in " << d.x0 << "," << d.y0 << " - " << d.x1 << "," << d.y1;
        Game.ViewMode = 1;
        d = Diff(none, Shot());
        EXPECT_TRUE(d.Within(W / 2 - 16, H / 4 - 16, 32, 32))
            << d.count << " pixels in " << d.x0 << "," << d.y0 << " - " << d.x1 << "," << d.y1;
    }
}

// The mean red (channel 0) or green (1) of rows y ... y + rows - 1 of a banner.
double Channel(const std::vector<uint8_t>& shot, int32_t y, int channel, int32_t rows = 128) {
    double sum = 0;
    int count = 0;
    const int32_t x0 = Settings.ScreenWidth / 2 - 256;
    for (int32_t j = y; j < y + rows; j += 2)
        for (int32_t i = x0; i < x0 + 512; i += 2, ++count) {
            const Rgb p = RenderTest::At(shot, i, j);
            sum += channel == 0 ? p.r : p.g;
        }
    return sum / count;
}

TEST_F(Hud, BannersFadeInWithTheirAlpha) {
    Playing();
    Game.Health = 0; // no crosshair in the middle
    const int32_t H = Settings.ScreenHeight;
    LevelState.GoSign = true;
    LevelState.GoAlpha = 255;
    const auto full = Shot();
    LevelState.GoAlpha = 128;
    const auto half = Shot();
    LevelState.GoAlpha = 0;
    const auto none = Shot();
    const double g255 = Channel(full, H / 2 - 64, 1), g128 = Channel(half, H / 2 - 64, 1);
    EXPECT_GT(g255, 5);
    EXPECT_NEAR(g128 / g255, 128.0 / 255, 0.05);
    EXPECT_EQ(Channel(none, H / 2 - 64, 1), 0);
    EXPECT_EQ(Channel(full, H / 2 - 64, 0), 0) << "the go sign is green";

    // Once the level is complete: green "well" above a red "go", by WellAlpha.
    LevelState.LevelDone = true;
    LevelState.WellAlpha = 255;
    const auto done = Shot();
    EXPECT_GT(Channel(done, H / 2 - 160, 1, 96), 5);
    EXPECT_EQ(Channel(done, H / 2 - 160, 0, 96), 0);
    EXPECT_GT(Channel(done, H / 2 - 32, 0, 96), 5); // below the "well"
    EXPECT_EQ(Channel(done, H / 2 - 32, 1, 96), 0);
    LevelState.WellAlpha = 128;
    EXPECT_NEAR(Channel(Shot(), H / 2 - 64, 0) / Channel(done, H / 2 - 64, 0), 128.0 / 255, 0.05);
}

TEST_F(Hud, FadeVeilDarkensEverythingButTheCursor) {
    EmptyLevel(0xFFFFFF); // a grey screen
    Mode(Modes.EditorTimer);
    frame(); // the grey clear colour is set for the next frame
    for (const int32_t start : {252, 125, 0}) {
        LevelState.FadeAlpha = start;
        const auto shot = Shot();
        const int32_t fade = LevelState.FadeAlpha; // the fade timer ran before the frame
        const Rgb p = At(shot, 400, 300);
        EXPECT_NEAR(p.g, 0x88 * fade / 255.0, 2) << start;
    }
    LevelState.FadeAlpha = 0;
    Game.CursorShown = true;
    moveTo(400, 300);
    const auto shot = Shot();
    EXPECT_GT(Lit(shot, 384, 284, 32, 32), 20) << "the cursor is drawn over the veil";
    EXPECT_EQ(Lit(shot, 100, 100, 100, 100, 10), 0);
}

TEST_F(Hud, MenuLogoAt1024x768Is492PixelsWideAt266) {
    StartFresh(0);
    EmptyLevel(0);
    Mode(Modes.MenuTimer);
    WhiteTexture("menu");
    const auto shot = Shot();
    for (const int32_t y : {0, 100, 191}) {
        EXPECT_EQ(At(shot, 266, y).sum(), 3 * 255) << y;
        EXPECT_EQ(At(shot, 266 + 491, y).sum(), 3 * 255) << y;
        EXPECT_LT(At(shot, 265, y).sum(), 3 * 255) << y;
        EXPECT_LT(At(shot, 266 + 492, y).sum(), 3 * 255) << y;
    }
    EXPECT_LT(At(shot, 400, 192).sum(), 3 * 255) << "192 = 768 / 4 rows high";
}

} // namespace
