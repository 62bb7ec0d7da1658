// Headless screenshots of the main screens at both sizes, written to
// <run folder>/screens/ (the README shows copies of them), with pixel checks that
// the windows are drawn with the game's skin, their captions and buttons.
#include "support_game.h"

#include "config/settings.h"
#include "shell/shell.h"
#include "sim/state.h"

#include <filesystem>
#include <functional>

namespace {

using Look = GameTest;

struct Rgb {
    int r, g, b;
};

Rgb Pixel(int32_t x, int32_t y) {
    uint8_t rgba[4];
    VXT_ReadPixels(x, y, 1, 1, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

// Pixels of the row y from x0 to x1 whose green clearly outweighs the rest: the
// game's caption colour.
int GreenPixels(int32_t x0, int32_t x1, int32_t y) {
    int count = 0;
    for (int32_t x = x0; x < x1; ++x) {
        const Rgb p = Pixel(x, y);
        count += p.g > 150 && p.g > p.r + 60 && p.g > p.b + 60;
    }
    return count;
}

// The mean of r + g + b over a grid of every third pixel of the box.
double MeanBrightness(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    double sum = 0;
    int count = 0;
    for (int32_t y = y0; y < y1; y += 3)
        for (int32_t x = x0; x < x1; x += 3, ++count) {
            const Rgb p = Pixel(x, y);
            sum += p.r + p.g + p.b;
        }
    return count ? sum / count : 0;
}

struct Scene {
    const char* name;
    const char* window;
    std::function<void()> open;
};

TEST_F(Look, MainScreensAtBothSizes) {
    const std::vector<Scene> scenes = {
        {"menu", "wnd_menu", [] {}},
        {"preferences", "wnd_pref", [] { clickElement("btn_m_pref"); }},
        {"shop", "wnd_shop",
         [] {
             clickElement("btn_m_newgame");
             Game.Money = 470;
             clickElement("limg_gun2");
             clickElement("limg_gun4");
         }},
        {"pause", "wnd_pause",
         [] {
             clickElement("btn_m_newgame");
             clickElement("btn_s_cont");
             holdKey(VK_ESCAPE);
         }},
        {"gameover", "wnd_go",
         [] {
             clickElement("btn_m_newgame");
             clickElement("btn_s_cont");
             GuiShow("wnd_go", true);
             Game.CursorShown = true;
         }},
        {"message", "wnd_intro",
         [] {
             WriteLevel(0, "The Gate\r\nThe trail starts at the old gate.\r\n"
                           "Switch off every generator:\r\nthen the teleports lead on.\r\n"
                           "Walk up to doors to open them.\r\nWatch your health bar.\r\n"
                           "Good luck, jinn!\r\n");
             clickElement("btn_m_newgame");
             clickElement("btn_s_cont");
             Game.CursorShown = true;
         }},
    };
    const std::filesystem::path folder = std::filesystem::path(NV_RUN_DIR) / "screens";
    std::filesystem::create_directories(folder);
    for (const int32_t mode : {1, 0}) {
        for (const Scene& scene : scenes) {
            StartFresh(mode);
            const std::string size =
                std::to_string(Settings.ScreenWidth) + "x" + std::to_string(Settings.ScreenHeight);
            SCOPED_TRACE(std::string(scene.name) + " " + size);
            scene.open();
            ASSERT_TRUE(Visible(scene.window));
            moveTo(Settings.ScreenWidth - 40, Settings.ScreenHeight / 2);
            frame(90); // the fade-in from a level start takes 85 ticks
            const std::string file = (folder / (std::string(scene.name) + "_" + size + ".png"));
            ASSERT_TRUE(VXT_SaveScreenshot(file.c_str()));

            const ielement& window = GuiElement(scene.window);
            const int32_t x = window.X, y = window.Y, w = window.Width;
            EXPECT_GT(GreenPixels(x + 40, x + w - 40, y + 10), 4) << "the title is written";
            // The skin lies over a dark screen: inside the window, not around it (the
            // menus' streaks cross the screen, so only the levels' screens are dark:
            // an empty level shows the night sky's dark floor).
            EXPECT_GT(MeanBrightness(x + 10, y + 30, x + w - 10, y + window.Height - 10), 20);
            if (!Modes.MenuTimer->Enabled) {
                EXPECT_LT(MeanBrightness(x - 60, y, x - 30, y + window.Height), 16);
            }
        }
    }
}

} // namespace
