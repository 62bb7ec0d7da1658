// The boss trigger: the boss steps out once per level, when the last enemy is gone.
#include "support_fight.h"

#include "gui/gui.h"
#include "screens/screens.h"
#include "sim/handlers.h"
#include "sim/state.h"
#include "support/temp_dir.h"

namespace {

struct Boss : FightTest {
    TempDir dir;
    void SetUp() override {
        FightTest::SetUp();
        dir.enter();
        dir.write("data/txt/boss1.txt", "Guardian\r\nHe wakes.\r\n");
        BuildScreens();
        GuiShow("wnd_intro", false);
        World.BossLevel = 1;
    }
    void TearDown() override {
        GuiClear();
        FightTest::TearDown();
    }
};

TEST_F(Boss, ReleasedOnceWhenTheLastEnemyIsGone) {
    const int32_t trigger = Add("a_boss", 5, 6);
    const int32_t guard = Add("enemy1.walk", 40, 40);
    UpdateBossTrigger(At(trigger));
    EXPECT_EQ(World.ObjectCount, 2) << "an enemy is still alive";
    EXPECT_FALSE(LevelState.BossFight);

    At(guard).Name = "blood1";
    UpdateBossTrigger(At(trigger));
    ASSERT_EQ(World.ObjectCount, 3);
    const TMinimal& boss = At(2);
    EXPECT_EQ(boss.Name, "enemy6.walk");
    EXPECT_EQ(boss.Kind, "fam");
    EXPECT_EQ(boss.X, 5);
    EXPECT_EQ(boss.Z, 6);
    EXPECT_EQ(boss.Angle, 0);
    EXPECT_EQ(boss.Shaded, 1);
    EXPECT_TRUE(LevelState.BossFight);
    EXPECT_EQ(Voices("off"), 1);
    EXPECT_EQ(GuiElement("wnd_intro").Visible, 1);
    EXPECT_EQ(GuiElementAs<Ilist>("lst_mes")->Caption, "Guardian");

    // Dead or alive, there is no second boss in this level.
    UpdateBossTrigger(At(trigger));
    At(2).Name = "blood1";
    for (int i = 0; i < 5; ++i) UpdateBossTrigger(At(trigger));
    EXPECT_EQ(World.ObjectCount, 3);

    // A new level (which clears the fight) releases it again; the alarm restarts
    // rather than doubling.
    LevelState.BossFight = false;
    UpdateBossTrigger(At(trigger));
    EXPECT_EQ(World.ObjectCount, 4);
    EXPECT_EQ(Voices("off"), 1);
}

TEST_F(Boss, NotOnALevelWithoutTheMarkerNorFromAHiddenTrigger) {
    const int32_t trigger = Add("a_boss", 0, 0);
    World.BossLevel = 0;
    UpdateBossTrigger(At(trigger));
    World.BossLevel = 1;
    At(trigger).Active = 0;
    UpdateBossTrigger(At(trigger));
    EXPECT_EQ(World.ObjectCount, 1);
    EXPECT_FALSE(LevelState.BossFight);
    EXPECT_EQ(GuiElement("wnd_intro").Visible, 0);
}

} // namespace
