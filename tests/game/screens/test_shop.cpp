// The shop through its window: the nine purchases, refusals, the counters and the
// money display that the menu timer refreshes.
#include "support_game.h"

#include "screens/screens.h"
#include "sim/state.h"

namespace {

struct Shop : GameTest {
    void SetUp() override {
        // The base fixture has to bring up the menu first, since the click needs its New game
        // button. Each test then starts in the shop of a fresh game with 50 money and 99 Blaster
        // rounds.
        GameTest::SetUp();
        clickElement("btn_m_newgame");
    }
    static std::string Caption(const char* name) { return GuiElement(name).Caption; }
};

TEST_F(Shop, EachPriceLabelBuysItsGoodOnceItIsAffordable) {
    struct Good {
        const char* label;
        int32_t price;
        int32_t* stock;
        int32_t amount;
    };
    // Pointers into the Game record let one loop check ammunition and upgrade levels alike.
    const Good goods[] = {
        {"limg_gun1", 10, &Game.CarriedAmmo[0], 15},   {"limg_gun2", 50, &Game.CarriedAmmo[1], 40},
        {"limg_gun3", 25, &Game.CarriedAmmo[2], 20},   {"limg_gun4", 70, &Game.CarriedAmmo[3], 10},
        {"limg_gun5", 100, &Game.CarriedAmmo[4], 120}, {"limg_gun6", 60, &Game.CarriedAmmo[5], 30},
        {"limg_shd", 350, &Game.ShieldLevel, 1},       {"limg_spd", 400, &Game.BoostLevel, 1},
        {"limg_slm", 550, &Game.SlowLevel, 1},
    };
    for (const Good& g : goods) {
        SCOPED_TRACE(g.label);
        const int32_t before = *g.stock;
        // Tries both sides of the limit: for limg_gun2, 49 must leave stock and money alone, while
        // exactly 50 must buy 40 rounds and leave 0.
        Game.Money = g.price - 1;
        clickElement(g.label);
        EXPECT_EQ(*g.stock, before) << "one short of the price buys nothing";
        EXPECT_EQ(Game.Money, g.price - 1);
        Game.Money = g.price;
        clickElement(g.label);
        EXPECT_EQ(*g.stock, before + g.amount);
        EXPECT_EQ(Game.Money, 0);
    }
}

TEST_F(Shop, FiftyBuysOneImpulseGunOrFiveBlasterPacks) {
    clickElement("limg_gun2");
    EXPECT_EQ(Game.CarriedAmmo[1], 40);
    EXPECT_EQ(Game.Money, 0);
    clickElement("limg_gun2");
    EXPECT_EQ(Game.CarriedAmmo[1], 40);

    // Five packs at 10 each use up the 50 and add 5 * 15 = 75 rounds to the 99, which gives the
    // 174 in the caption.
    Game.Money = 50;
    for (int i = 0; i < 6; ++i) clickElement("limg_gun1");
    EXPECT_EQ(Game.CarriedAmmo[0], 99 + 75) << "the sixth click does nothing";
    EXPECT_EQ(Game.Money, 0);
    EXPECT_EQ(Caption("timg_gun1"), "x174");
}

TEST_F(Shop, CountersAndMoneyFollowWithinOneMenuTick) {
    EXPECT_EQ(Caption("timg_gun1"), "x99");
    for (const char* counter : {"timg_gun2", "timg_gun3", "timg_gun4", "timg_gun5", "timg_gun6",
                                "timg_shd", "timg_spd", "timg_slm"})
        EXPECT_EQ(Caption(counter), "x0") << counter;
    EXPECT_EQ(Caption("btn_tot_money"), "Total 50$");
    Game.Money = 350;
    clickElement("limg_shd");
    EXPECT_EQ(Caption("btn_tot_money"), "Total 0$");
    EXPECT_EQ(Caption("timg_shd"), "x1") << "the upgrade level, not a count of items";
    // Set directly, without a purchase, to show that the menu tick reads the level itself and the
    // caption does not depend on a click.
    Game.ShieldLevel = 2;
    frame();
    EXPECT_EQ(Caption("timg_shd"), "x2");
}

TEST_F(Shop, PicturesAndTheMoneyLabelBuyNothing) {
    // More than the dearest good, at 550, so unchanged money cannot come from a purchase refused
    // for lack of it.
    Game.Money = 1000;
    for (const char* name : {"img_gun1", "img_shd", "img_bot", "img_mon", "btn_tot_money"})
        clickElement(name);
    EXPECT_EQ(Game.Money, 1000);
    EXPECT_EQ(Game.CarriedAmmo[0], 99);
    EXPECT_EQ(Game.ShieldLevel, 0);
}

TEST_F(Shop, NegativeMoneyIsClampedOnlyWhileTheShopIsShown) {
    Game.Money = -20;
    frame();
    EXPECT_EQ(Game.Money, 0);
    EXPECT_EQ(Caption("btn_tot_money"), "Total 0$");
    // Hides the shop, after which the same -20 has to survive a tick.
    clickElement("btn_s_back");
    Game.Money = -20;
    frame();
    EXPECT_EQ(Game.Money, -20) << "the refresh stops at once while the shop is hidden";
}

} // namespace
