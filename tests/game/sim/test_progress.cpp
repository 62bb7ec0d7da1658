// A level played through the whole game: generators switched off, the level check,
// teleports, and the way out to the shop with the progress saved.
#include "support_game.h"
#include "support_sim.h"

#include "audio/sounds.h"
#include "screens/screens.h"
#include "sim/sim.h"
#include "sim/state.h"

#include <vector>

namespace {

// Plays levels frame by frame through the real screens: Start writes a level file, enters it by
// the shop's Continue and leaves the game in the Playing state. The tests then hold keys or set
// state directly, run frames, and read the outcome from Game, LevelState and World. Start has to
// come before any test step that needs a player in the level.
struct Progress : GameTest {
    static void Start(int32_t level, std::vector<LevelObject> objects) {
        StartFresh(1, level);
        VXT_AdvanceClock(1000);
        // The player goes in first, at the origin, so that callers list only the other objects.
        objects.insert(objects.begin(), {"fam", "jinn.attack", 0, 0, 0});
        WriteFile("data/world/level" + std::to_string(level) + ".wld", LevelText(objects));
        Game.Level = level;
        GuiShow("wnd_shop", true);
        GuiShow("wnd_menu", false);
        ContinueFromShop();
        LevelState.FadeAlpha = 255;
        frame();
        // A failed ASSERT returns from Start only; the calling test carries on.
        ASSERT_EQ(State(), "Playing");
    }
    static int32_t SoundHandle(const std::string& name) {
        for (int32_t i = 0; i < Sounds.Count; ++i)
            if (Sounds.Items[i].Name == name) return Sounds.Items[i].Sound;
        ADD_FAILURE() << "no sound " << name;
        return -1;
    }
};

TEST_F(Progress, SwitchingOffTheGeneratorOpensTheWayToTheShop) {
    Start(3, {{"sm", "gen1", 10, 3.5f, 0}, {"sm", "a_tel", 20, 0, 0}, {"sm", "a_tel", 0, 40, 0}});
    // Continue at the end of this test enters level 4, so its file has to exist by then.
    WriteLevel(4);
    // A value other than 0, so that the reset checked below can be seen.
    Game.CarriedAmmo[3] = 7;
    Game.Money = 80;
    EXPECT_FALSE(LevelState.LevelDone);
    VXT_KeyDown('W');
    int frames = 0;
    float switchedAt = -1;
    // The frame limit keeps a level that never ends from hanging the test.
    while (State() == "Playing" && frames < 200) {
        frame();
        ++frames;
        // Only the first frame with gen2 counts; -1 means it has not appeared yet.
        if (switchedAt < 0 && IndexNamed("gen2") >= 0)
            switchedAt = World.Objects[IndexNamed("jinn.attack")].X;
    }
    VXT_KeyUp('W');
    // Within 4 units of the generator at (10, 3.5): from x = 8.06 on.
    EXPECT_GT(switchedAt, 8.06f);
    // At 0.3 a step the player passes 8.1 and 8.4, so the switch may come one step late but not
    // two.
    EXPECT_LT(switchedAt, 8.5f);
    frame();
    ASSERT_EQ(State(), "Shop") << "after " << frames << " frames";
    EXPECT_EQ(Game.Level, 4);
    EXPECT_NE(ReadFile("config.ini").find("Blur=4"), std::string::npos) << ReadFile("config.ini");
    EXPECT_EQ(World.ObjectCount, 0) << "the level is cleared";
    EXPECT_EQ(Game.CarriedAmmo[0], 99);
    EXPECT_EQ(Game.CarriedAmmo[3], 0) << "the next level starts with the Blaster's 99";
    EXPECT_EQ(Game.Money, 80);
    EXPECT_EQ(LevelState.WellAlpha, 0);
    EXPECT_TRUE(Game.CursorShown);
    // 20 frames of 20 ms are 400 ms, longer than the 300 ms between level checks.
    frame(20);
    EXPECT_FALSE(LevelState.LevelDone) << "the shop's empty world is no finished level";
    // The shop's Continue starts the next level.
    clickElement("btn_s_cont");
    EXPECT_EQ(State(), "Playing");
    EXPECT_EQ(Game.Level, 4);
}

TEST_F(Progress, BeforeTheLevelIsDoneATeleportLeadsToTheNearestOther) {
    // The generator lies behind the player, who walks towards +X and so never switches it off.
    // From the teleport at (3, 0) the others are 57 and 100 units away, so the one at 60 is
    // nearest.
    Start(5, {{"sm", "gen1", -30, 0, 0},
              {"sm", "a_tel", 3, 0, 0},
              {"sm", "a_tel", 60, 0, 0},
              {"sm", "a_tel", 3, 100, 0}});
    frame(20); // a level check sees the generator
    EXPECT_FALSE(LevelState.LevelDone);
    EXPECT_EQ(LevelState.Generators, 1);
    VXT_KeyDown('W');
    int frames = 0;
    // Walking covers only 6 units in 20 frames, so passing 50 takes a teleport.
    while (Game.PlayerX < 50 && frames < 20) {
        frame();
        ++frames;
    }
    VXT_KeyUp('W');
    frame();
    EXPECT_EQ(State(), "Playing");
    // The tolerance leaves room for two steps of 0.3 walked after the jump.
    EXPECT_NEAR(Game.PlayerX, 64, 0.7) << "4 units beyond the teleport at 60";
    EXPECT_EQ(Game.Level, 5);
}

TEST_F(Progress, ALevelWithoutGeneratorsIsDoneAtTheFirstCheck) {
    Start(6, {});
    frame(16); // more than 300 ms
    EXPECT_TRUE(LevelState.LevelDone);
    EXPECT_GT(LevelState.WellAlpha, 0) << "the well sign fades in";
}

TEST_F(Progress, TheWellSoundPlaysWhileItsSignPassesTheWindow) {
    const int32_t well = SoundHandle("well");
    // Both limits are exclusive: 128 and 150 are silent, 129 and 149 sound.
    for (const int32_t alpha : {128, 129, 149, 150}) {
        // Silences the voice started for the previous value, which would otherwise still count at
        // 150.
        StopSound(Sounds, "well");
        LevelState.WellAlpha = alpha;
        LevelCheck();
        EXPECT_EQ(VXT_ActiveVoices(well) > 0, alpha > 128 && alpha < 150) << alpha;
    }
    StopSound(Sounds, "well");
}

TEST_F(Progress, ThePlayerDiesAndTheGameOverWindowShows) {
    Start(7, {{"sm", "a_fire", 5, 0, 0}});
    frame(5);
    EXPECT_GT(World.EffectCount, 0) << "the fire burns near the player";
    Game.Health = 0;
    frame();
    EXPECT_EQ(State(), "Game over");
    // The mouse look lets the pointer go 100 ms after the last player step.
    frame(6);
    // Back to the menu from the game-over window.
    clickElement("btn_go_back", "Back to menu");
    EXPECT_EQ(State(), "Menu");
}

} // namespace
