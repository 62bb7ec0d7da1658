// The playthrough bot on every shipped level: from the start, through the game's
// real input and step, every generator switched off and the level left through a
// teleport, within a bound of virtual time. Level 20 goes on to the final level
// and the journey's end.
#include "support_bot.h"
#include "support_game.h"

#include "levelc.h"
#include "render/render.h"
#include "sim/state.h"

#include <navro3d.h>

#include <GL/gl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

constexpr double kBoundSeconds = 300; // virtual time per level

// What the game's step needs of a frame: the view whose frustum decides what is
// updated, and the GUI pass that runs the clicked windows. The world is not drawn
// and the sky is cut to one pixel: the bot reads no pixels, and drawing would be
// nearly all of its time.
void ViewAndWindowsOnly() {
    glScissor(0, 0, 1, 1);
    glEnable(GL_SCISSOR_TEST);
    BeginView();
    glDisable(GL_SCISSOR_TEST);
    Set2DMode();
    GuiProcessAll();
}

levelc::LevelMap Map(int32_t level) {
    const fs::path file =
        fs::path(NV_SOURCE_DIR) / "levels" / ("level" + std::to_string(level) + ".map");
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    levelc::LevelMap map;
    std::string error;
    EXPECT_TRUE(levelc::ParseMap(text, file.string(), map, error)) << error;
    return map;
}

struct LevelBot : GameTest, ::testing::WithParamInterface<int32_t> {
    void SetUp() override {
        GameTest::SetUp();
        // The tree's levels, compiled into the folder the game runs in.
        ASSERT_TRUE(levelc::CompileAll(fs::path(NV_SOURCE_DIR) / "levels", Folder()));
        VX_RegProcedure(VX_PROC_DRAW, ViewAndWindowsOnly);
    }
    void TearDown() override { VX_RegProcedure(VX_PROC_DRAW, DrawFrame); }

    // From the shop through the level's message, as a player starts it.
    static void StartFromShop(int32_t level) {
        Game.Level = level;
        GuiShow("wnd_menu", false);
        GuiShow("wnd_shop", true);
        frame();
        // Its money goes on the Pump Gun, the most damage for the price.
        for (int i = 0; i < 10 && Game.Money >= 25; ++i) clickElement("limg_gun3");
        clickElement("btn_s_cont");
        ASSERT_EQ(State(), "Message");
        clickElement("btn_mesok");
        ASSERT_EQ(State(), "Playing");
    }

    static void Play(int32_t level, BotReport& r, bool hunt = false) {
        StartFromShop(level);
        r = PlayLevel(Map(level), kBoundSeconds, hunt);
        std::printf("level %d: %s in %.1f s of virtual time, health %d, %d generators, killed %d, "
                    "F1 cleared %d%s\n",
                    level, r.finished ? "finished" : r.failure.c_str(), r.seconds, r.health,
                    r.generators, r.killed, r.cleared, r.boss ? ", the boss rose" : "");
        ASSERT_TRUE(r.finished) << r.failure;
        EXPECT_EQ(State(), "Shop");
        EXPECT_EQ(Game.Level, level + 1);
    }
};

TEST_P(LevelBot, FinishesTheLevel) {
    BotReport report;
    Play(GetParam(), report);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelBot, ::testing::Range(0, 20),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST_F(LevelBot, TheBossLevelLeadsToTheJourneysEnd) {
    BotReport report;
    Play(20, report, true); // every enemy falls, so the boss rises
    EXPECT_TRUE(report.boss) << "the last enemy's fall wakes the boss";
    // The final level: its message, then its one teleport takes the player where
    // he left level 20, and the win window takes the shop's place.
    clickElement("btn_s_cont");
    ASSERT_EQ(State(), "Message");
    EXPECT_EQ(Game.Level, 21);
    clickElement("btn_mesok");
    for (int i = 0; i < 100 && !Visible("wnd_win"); ++i) frame();
    EXPECT_TRUE(Visible("wnd_win"));
    EXPECT_FALSE(Visible("wnd_shop"));
    EXPECT_EQ(Modes.GameTimer->Enabled, 0);
    clickElement("btn_win_back");
    EXPECT_EQ(State(), "Menu");
}

} // namespace
