// The program itself, driven by a replay: new game, a purchase, back to the menu,
// the preferences applied at 1024 x 768, a new game started there, and "quit"
// typed into the console.
#include "config/settings.h"
#include "gui/gui.h"
#include "shell/shell.h"
#include "sim/state.h"
#include "support/temp_dir.h"

#include <navro_test.h>

#include <gtest/gtest.h>

namespace {

// The data is linked, but config.ini is written into the temporary folder itself, because applying
// the preferences writes the new Screen value back to it. Screen 1 opens at 800 x 600 and 0 at
// 1024 x 768.
void LinkRunFolder(TempDir& dir, int screen) {
    dir.enter();
    dir.link(NV_RUN_DIR, {"data", "fonts"});
    dir.write("config.ini", "[Prefs]\nScreen=" + std::to_string(screen) +
                                "\nVsync=0\nMusic=1\n[Other]\nBlur=0\n");
}

TEST(PlayThrough, MenuShopPreferencesAndAGameStart) {
    TempDir dir;
    LinkRunFolder(dir, 1);
    // Each line starts with the frame of its event. Positions depend on the screen size: after
    // Apply the same buttons lie 112 further right and 168 lower, so New game moves from (400,
    // 245) to (512, 413) and Continue from (550, 490) to (662, 658).
    const char* replay = "# New game, then the Blaster's price label\n"
                         "10 mouse_move 400 245\n11 mouse_down 1\n12 mouse_up 1\n"
                         "20 mouse_move 422 220\n21 mouse_down 1\n22 mouse_up 1\n"
                         "# Back to Menu, Preferences, 1024x768, Apply\n"
                         "30 mouse_move 250 490\n31 mouse_down 1\n32 mouse_up 1\n"
                         "40 mouse_move 400 315\n41 mouse_down 1\n42 mouse_up 1\n"
                         "50 mouse_move 300 280\n51 mouse_down 1\n52 mouse_up 1\n"
                         "60 mouse_move 325 470\n61 mouse_down 1\n62 mouse_up 1\n"
                         "# New game and Continue, now at 1024 x 768\n"
                         "70 mouse_move 512 413\n71 mouse_down 1\n72 mouse_up 1\n"
                         "80 mouse_move 662 658\n81 mouse_down 1\n82 mouse_up 1\n"
                         "# quit in the console\n"
                         "90 key_down 192\n91 key_up 192\n92 text quit\n93 key_down 13\n"
                         "94 key_up 13\n";
    dir.write("input.replay", replay);
    ShellOptions options;
    options.headless = true;
    // Only a backstop: the last event comes at frame 94, so a count below 200 shows that the
    // console command ended the loop and not this limit.
    options.frames = 1000;
    options.replay = "input.replay";
    ASSERT_EQ(RunGame(options), 0);
    EXPECT_LT(VXT_FrameCount(), 200) << "quit ended the loop";
    EXPECT_EQ(Settings.ScreenWidth, 1024);
    EXPECT_NE(dir.read("config.ini").find("Screen=0"), std::string::npos) << dir.read("config.ini");
    EXPECT_EQ(Modes.GameTimer->Enabled, 1) << "the level was started";
    EXPECT_EQ(Modes.MenuTimer->Enabled, 0);
    EXPECT_EQ(Game.CarriedAmmo[0], 99 + 15) << "the Blaster stock survives Back to Menu";
    EXPECT_EQ(Game.Ammo[0], 99 + 15) << "and is handed to the level";
    // The pack cost 10 of the first game's 50, yet the money is back at 50 here: the second new
    // game starts with the full sum, while the ammunition bought before it is kept.
    EXPECT_EQ(Game.Money, 50);
    EXPECT_EQ(Game.Health, 500);
    VXT_Close();
}

TEST(PlayThrough, EscPausesTheLevelAndBackToMenuEndsIt) {
    TempDir dir;
    LinkRunFolder(dir, 1);
    const char* replay = "# New game, Continue\n"
                         "10 mouse_move 400 245\n11 mouse_down 1\n12 mouse_up 1\n"
                         "20 mouse_move 550 490\n21 mouse_down 1\n22 mouse_up 1\n"
                         "# Esc, then Back to menu in the pause window\n"
                         "40 key_down 27\n41 key_up 27\n"
                         "50 mouse_move 400 305\n51 mouse_down 1\n52 mouse_up 1\n"
                         "70 key_down 192\n71 key_up 192\n72 text quit\n73 key_down 13\n"
                         "74 key_up 13\n";
    dir.write("input.replay", replay);
    ShellOptions options;
    options.headless = true;
    // Falls between Esc at frames 40 and 41 and the click on Back to menu at frame 50, so the run
    // ends with the pause window still open.
    options.frames = 45; // stop right after Esc
    options.replay = "input.replay";
    ASSERT_EQ(RunGame(options), 0);
    EXPECT_EQ(Modes.GameTimer->Enabled, 1) << "the level runs";
    EXPECT_TRUE(GuiElement("wnd_pause").Visible) << "Esc paused it";
    // A pause clears Running but leaves the game timer enabled; leaving for the menu, checked
    // further down, switches the timer off too.
    EXPECT_EQ(Game.Running, 0);
    VXT_Close();

    // Plays the same file again from its first event, this time past the click in the pause window
    // and on to the quit command.
    options.frames = 1000;
    ASSERT_EQ(RunGame(options), 0);
    EXPECT_LT(VXT_FrameCount(), 200) << "quit ended the loop";
    EXPECT_FALSE(GuiElement("wnd_pause").Visible);
    EXPECT_EQ(Modes.GameTimer->Enabled, 0) << "the level ended";
    EXPECT_EQ(Modes.MenuTimer->Enabled, 1);
    EXPECT_EQ(Game.Running, 0);
    VXT_Close();
}

} // namespace
