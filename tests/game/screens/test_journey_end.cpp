// After the final level: its exit leads past the last level into the shop, and
// the window "YOU WIN!!!" takes the shop's place with the way back to the menu,
// so no empty level is ever started.
#include "support_game.h"

#include "sim/state.h"

namespace {

void ShowShopAfterLevel(int32_t level) {
    Game.Level = level;
    GuiShow("wnd_menu", false);
    GuiShow("wnd_shop", true);
}

TEST_F(GameTest, TheWinWindowTakesTheShopsPlaceAfterTheFinalLevel) {
    ShowShopAfterLevel(22);
    frame(5);
    EXPECT_FALSE(Visible("wnd_shop"));
    ASSERT_TRUE(Visible("wnd_win"));
    EXPECT_EQ(GuiElement("btn_win_res").Caption, "The trail is walked");
    EXPECT_EQ(Modes.MenuTimer->Enabled, 1);
    EXPECT_EQ(Modes.GameTimer->Enabled, 0) << "no level was started";

    clickElement("btn_win_back");
    EXPECT_EQ(State(), "Menu");
    EXPECT_FALSE(Visible("wnd_win"));
    EXPECT_EQ(Game.Level, 0);
}

TEST_F(GameTest, TheShopStaysTheShopUpToTheFinalLevel) {
    for (int32_t level : {0, 20, 21}) {
        SCOPED_TRACE(level);
        ShowShopAfterLevel(level);
        frame(5);
        EXPECT_EQ(State(), "Shop");
        EXPECT_FALSE(Visible("wnd_win"));
    }
}

} // namespace
