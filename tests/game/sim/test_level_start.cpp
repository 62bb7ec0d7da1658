// What starting a level adds to loading its file: the run's flags and the level's
// message in the message window.
#include "audio/sounds.h"
#include "gui/gui.h"
#include "screens/screens.h"
#include "sim/sim.h"
#include "sim/state.h"
#include "support/temp_dir.h"
#include "world/view.h"
#include "world/world.h"

#include <navro_test.h>

#include <gtest/gtest.h>

namespace {

// Loads small level and message files from a temporary directory and checks the run flags and the
// message window afterwards. The screens are built before each test because the tests look up the
// window and its list by name. Loading and showing a message are tested apart, so the window is
// hidden by hand wherever an earlier message could have left it open.
struct LevelStart : ::testing::Test {
    TempDir dir;
    TCamera3D camera{};
    void SetUp() override {
        dir.enter();
        ClearWorld();
        ResetGameState();
        View.Camera = &camera;
        BuildScreens();
    }
    void TearDown() override {
        GuiClear();
        // The camera is a member of the fixture, so the global pointer must not outlive it.
        View.Camera = nullptr;
    }
    // Both files share a base name, since LoadLevelFile is given only the path of the .wld file.
    void writeLevel(const std::string& name) {
        std::string level = "1\r\n60\r\n1\r\nsm\r\nwall1\r\n";
        for (int i = 0; i < 2; ++i) level += " 0.00000000000000E+0000\r\n";
        level += "0\r\n0\r\n0\r\n0\r\n";
        for (int i = 0; i < 6; ++i) level += " 0.00000000000000E+0000\r\n";
        dir.write("data/world/" + name + ".wld", level);
        dir.write("data/txt/" + name + ".txt", "Title\r\nLine\r\n");
    }
};

TEST_F(LevelStart, ALoadedLevelEndsSlowTimeAndTheBossFight) {
    writeLevel("level2");
    struct Case {
        const char* path;
        bool showMessage, loaded, messageShown;
    };
    for (const Case c : {Case{"data/world/level2.wld", true, true, true},
                         Case{"data/world/level2.wld", false, true, false},
                         Case{"data/world/missing.wld", true, false, false}}) {
        // A successful load clears these flags, so they are set again for each case.
        Game.SlowTime = true;
        LevelState.BossFight = true;
        GuiShow("wnd_intro", false);
        EXPECT_EQ(LoadLevelFile(c.path, c.showMessage), c.loaded) << c.path;
        EXPECT_EQ(Game.SlowTime, !c.loaded) << c.path;
        EXPECT_EQ(LevelState.BossFight, !c.loaded) << c.path;
        EXPECT_EQ(GuiElement("wnd_intro").Visible, c.messageShown ? 1 : 0) << c.path;
    }
    // Two loads of the same level leave one object: a load replaces the world, and the failed one
    // leaves it alone.
    EXPECT_EQ(World.ObjectCount, 1);
}

TEST_F(LevelStart, MessageFileFillsTheMessageWindow) {
    dir.write("data/txt/level3.txt",
              "Power Station\r\nSwitch off both generators.\r\nMind the turrets.\r\n");
    dir.write("data/txt/level4.txt", "Short\r\nOne line.\r\n");
    LevelState.FadeAlpha = 200;
    ShowMessageFile("data/txt/level3.txt");
    EXPECT_EQ(GuiElement("wnd_intro").Visible, 1);
    EXPECT_EQ(LevelState.FadeAlpha, 0);
    Ilist* message = GuiElementAs<Ilist>("lst_mes");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Caption, "Power Station");
    // The first line became the caption, and the final line break adds no empty row.
    ASSERT_EQ(message->Rows.Count, 2);
    EXPECT_EQ(message->Rows.Items[1], "Mind the turrets.");
    ShowMessageFile("data/txt/level4.txt"); // replaces the rows, not appends
    EXPECT_EQ(message->Caption, "Short");
    ASSERT_EQ(message->Rows.Count, 1);
    EXPECT_EQ(message->Rows.Items[0], "One line.");
    GuiShow("wnd_intro", false);
    ShowMessageFile("data/txt/none.txt");
    EXPECT_EQ(GuiElement("wnd_intro").Visible, 0);
}

} // namespace
