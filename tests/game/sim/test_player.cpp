// The player driven through the whole game: keys, mouse and pad in, the player
// object, its guns and the camera out.
#include "support_game.h"
#include "support_sim.h"

#include "config/settings.h"
#include "screens/screens.h"
#include "sim/player.h"
#include "sim/state.h"
#include "world/view.h"

#include <cmath>
#include <vector>

namespace {

struct Player : GameTest {
    // A level of the player at the origin facing +X, and the objects given,
    // started through the shop's Continue.
    static void Start(std::vector<LevelObject> objects = {}) {
        StartFresh(1);
        // Well past the clock's start, so the guns' first shot may go off at once.
        VXT_AdvanceClock(1000);
        objects.insert(objects.begin(), {"fam", "jinn.attack", 0, 0, 0});
        WriteFile("data/world/level3.wld", LevelText(objects));
        Game.Level = 3;
        GuiShow("wnd_shop", true);
        GuiShow("wnd_menu", false);
        ContinueFromShop();
        LevelState.FadeAlpha = 255;
        // One frame without input draws the level's view, which the steps after it
        // test objects against.
        frame();
        ASSERT_EQ(State(), "Playing");
    }
    static TMinimal& Me() {
        const int32_t i = IndexNamed("jinn.attack");
        EXPECT_GE(i, 0);
        return World.Objects[i < 0 ? 0 : i];
    }
    static void Hold(std::initializer_list<int32_t> keys, int frames) {
        for (int32_t vk : keys) VXT_KeyDown(vk);
        frame(frames);
        for (int32_t vk : keys) VXT_KeyUp(vk);
        frame();
    }
};

TEST_F(Player, KeysWalkAlongAndAcrossTheHeading) {
    struct Case {
        std::initializer_list<int32_t> keys;
        int32_t boost;
        float dx, dz; // per step
    };
    const float s = 0.3f;
    const Case cases[] = {
        {{'W'}, 1, s, 0},  {{'S'}, 1, -s, 0},     {{'W', 'S'}, 1, 0, 0}, {{'D'}, 1, 0, s},
        {{'A'}, 1, 0, -s}, {{'D', 'W'}, 1, s, s}, {{'W'}, 2, 2 * s, 0},
    };
    for (const Case& c : cases) {
        Start();
        Game.BoostFactor = c.boost;
        Game.BoostStart = U_GetTime();
        Hold(c.keys, 10);
        EXPECT_NEAR(Me().X, 10 * c.dx, 1e-4) << *c.keys.begin() << " boost " << c.boost;
        EXPECT_NEAR(Me().Z, 10 * c.dz, 1e-4) << *c.keys.begin() << " boost " << c.boost;
        EXPECT_EQ(Game.Idle, 1) << "no key held in the last step";
    }
}

TEST_F(Player, WallsAndSolidsStopThePlayerDoorsDoNot) {
    for (const char* name : {"wall", "noway", "door", "nothing"}) {
        Start();
        PutSegment(name, {3, -10}, {3, 10});
        Hold({'W'}, 20);
        const bool stops = std::string(name) == "wall" || std::string(name) == "noway";
        EXPECT_NEAR(Me().X, stops ? 1.0f : 6.0f, 1e-4) << name;
        EXPECT_NEAR(Me().Z, 0, 1e-5) << name;
    }
}

TEST_F(Player, TheCameraFollowsBehindAndIsPulledInFrontOfWalls) {
    Start();
    frame();
    EXPECT_NEAR(View.Camera->Pos.X, -4, 1e-5);
    EXPECT_FLOAT_EQ(View.Camera->Pos.Y, 8);
    EXPECT_NEAR(View.Camera->View.X, 0, 1e-5);
    PutSegment("noway", {-2, -10}, {-2, 10});
    frame();
    EXPECT_NEAR(View.Camera->Pos.X, -4, 1e-5) << "solids do not pull the camera in";
    PutSegment("wall", {-3, -10}, {-3, 10});
    frame();
    EXPECT_NEAR(View.Camera->Pos.X, -2.9, 1e-5);
    // Tab: the high camera looks ahead of the player from above.
    Hold({VK_TAB}, 1);
    EXPECT_EQ(Game.ViewMode, 1);
    EXPECT_FLOAT_EQ(View.Camera->Pos.Y, 20);
    EXPECT_NEAR(View.Camera->Pos.X, -1, 1e-5);
    EXPECT_NEAR(View.Camera->View.X, 5, 1e-5);
    Hold({VK_TAB}, 1);
    EXPECT_EQ(Game.ViewMode, 0);
}

TEST_F(Player, TheMouseTurnsThePlayerAndTheLegsTrail) {
    Start();
    frame();
    VXT_MouseMove(400 + 50, 300); // 50 pixels right: 10 degrees clockwise
    frame();
    EXPECT_EQ(Me().Angle, -10);
    EXPECT_EQ(Game.BodyYaw, -6) << "the legs trail 6 degrees a step";
    frame();
    EXPECT_EQ(Game.BodyYaw, -6) << "and rest within 4 degrees of the heading";
    VXT_MouseMove(400 + 500, 300);
    frame();
    EXPECT_EQ(Me().Angle, -110);
    EXPECT_EQ(Game.BodyYaw, -20) << "never more than 90 behind";
    // The sensitivity setting scales the turn.
    Settings.MouseSensitivity = 50;
    VXT_MouseMove(400 + 50, 300);
    frame();
    EXPECT_EQ(Me().Angle, -115);
    Settings.MouseSensitivity = 100;
    // The mouse's moves over the pause window do not turn the player afterwards.
    Hold({VK_ESCAPE}, 1);
    ASSERT_EQ(State(), "Paused");
    VXT_MouseMove(100, 100);
    frame();
    Resume();
    frame(2);
    EXPECT_EQ(Me().Angle, -115);
}

TEST_F(Player, PitchStaysBetweenThreeAndNine) {
    Start();
    frame();
    VXT_MouseMove(400, 300 + 800); // 10 units down
    frame();
    EXPECT_FLOAT_EQ(View.Camera->View.Y, 3);
    VXT_MouseMove(400, 300 - 160);
    frame();
    EXPECT_FLOAT_EQ(View.Camera->View.Y, 5);
}

TEST_F(Player, WeaponChoiceIsClampedAndTheHighestNumberKeyWins) {
    Start();
    VXT_Wheel(-1);
    frame();
    EXPECT_EQ(Game.Weapon, 0);
    Hold({'E'}, 1);
    EXPECT_EQ(Game.Weapon, 1);
    Game.Weapon = 5;
    Hold({'E'}, 1);
    EXPECT_EQ(Game.Weapon, 5);
    Hold({'Q'}, 1);
    EXPECT_EQ(Game.Weapon, 4);
    Hold({'2', '5'}, 1);
    EXPECT_EQ(Game.Weapon, 4);
    Hold({'1'}, 1);
    EXPECT_EQ(Game.Weapon, 0);
}

// The frames of a held button at which a shot went off.
std::vector<int> ShotFrames(int32_t weapon, int frames) {
    std::vector<int> at;
    Game.Weapon = weapon;
    Game.Ammo[weapon] = 1000;
    VXT_MouseButton(1, true);
    for (int f = 0; f < frames; ++f) {
        const int32_t before = Game.Ammo[weapon];
        GameTest::frame();
        if (Game.Ammo[weapon] < before) at.push_back(f);
    }
    VXT_MouseButton(1, false);
    GameTest::frame();
    return at;
}

TEST_F(Player, EachGunFiresAtItsIntervalBoostHalvesIt) {
    struct Case {
        int32_t weapon, boost, gap; // frames of 20 ms between shots
    };
    // A strict comparison: 500 ms after a shot is not yet enough, 520 is.
    const Case cases[] = {{0, 1, 26}, {1, 1, 6}, {2, 1, 36}, {3, 1, 36}, {4, 1, 1}, {5, 1, 6},
                          {0, 2, 13}, {1, 2, 3}, {2, 2, 18}, {4, 2, 1},  {5, 2, 3}};
    for (const Case& c : cases) {
        Start();
        Game.BoostFactor = c.boost;
        Game.BoostStart = U_GetTime();
        const std::vector<int> at = ShotFrames(c.weapon, 2 * c.gap + 1);
        ASSERT_EQ(at.size(), 3u) << "weapon " << c.weapon << " boost " << c.boost;
        EXPECT_EQ(at[0], 0) << "the first shot at once";
        EXPECT_EQ(at[1] - at[0], c.gap) << "weapon " << c.weapon << " boost " << c.boost;
        EXPECT_EQ(at[2] - at[1], c.gap) << "weapon " << c.weapon << " boost " << c.boost;
    }
}

TEST_F(Player, EachGunCreatesItsShotsAndFlash) {
    struct Case {
        int32_t weapon;
        const char* shot;
        int32_t count;
        bool flash;
    };
    const Case cases[] = {{0, "fireball0", 1, true},  {1, "fireball0", 1, true},
                          {2, "fireball0", 5, true},  {3, "fireball1", 1, false},
                          {4, "fireball2", 1, false}, {5, "fireball3", 1, false}};
    for (const Case& c : cases) {
        Start();
        Game.Weapon = c.weapon;
        Game.Ammo[c.weapon] = 3;
        VXT_MouseButton(1, true);
        frame();
        VXT_MouseButton(1, false);
        EXPECT_EQ(Game.Ammo[c.weapon], 2) << "one shot of ammunition per volley";
        ASSERT_EQ(CountNamed(c.shot), c.count) << c.weapon;
        EXPECT_EQ(CountEffects("part_wow"), c.flash ? 1 : 0) << c.weapon;
        int32_t angleSum = 0;
        for (int32_t i = 0; i < World.ObjectCount; ++i) {
            const TMinimal& o = World.Objects[i];
            if (o.Name != c.shot) continue;
            angleSum += o.Angle;
            EXPECT_EQ(o.Kind, "sm");
            EXPECT_EQ(o.Blend, 1);
            EXPECT_EQ(o.Shaded, 0);
            // One unit out; the spreading guns within ten degrees of the heading.
            if (c.weapon == 1 || c.weapon == 5) {
                EXPECT_NEAR(o.X, 1, 0.02) << c.weapon;
                EXPECT_NEAR(o.Z, 0, 0.18) << c.weapon;
            } else {
                EXPECT_NEAR(o.X, 1, 1e-5) << c.weapon;
                EXPECT_NEAR(o.Z, 0, 1e-5) << c.weapon;
            }
        }
        EXPECT_EQ(angleSum, 0) << "the Pump Gun fans -2 ... +2";
        frame();
    }
}

TEST_F(Player, NoAmmunitionNoShot) {
    Start();
    Game.Weapon = 4;
    Game.Ammo[4] = 0;
    VXT_MouseButton(1, true);
    frame(3);
    VXT_MouseButton(1, false);
    frame();
    EXPECT_EQ(CountNamed("fireball2"), 0);
    EXPECT_EQ(Game.Ammo[4], 0);
}

TEST_F(Player, SlowTimeHalvesThePaceWhileItsClockRunsOnTheEngine) {
    Start();
    Game.SlowTime = true;
    Game.SlowStart = U_GetTime();
    VXT_KeyDown('W');
    frame(); // the first slow step sets the 40 ms pace
    EXPECT_EQ(Modes.GameTimer->Interval, 40);
    const float x0 = Me().X;
    frame(40); // 800 ms: twenty steps (one less by the timer's phase), not forty
    EXPECT_NEAR(Me().X - x0, 20 * 0.3f, 0.31);
    // 4 s after the pickup Slow Time ends; the pace follows at the next step.
    frame(200);
    VXT_KeyUp('W');
    frame(3);
    EXPECT_FALSE(Game.SlowTime);
    EXPECT_EQ(Modes.GameTimer->Interval, 20);
}

TEST_F(Player, HealthZeroKillsAndTheCameraCirclesTheSpot) {
    struct Case {
        int32_t health;
        bool dies;
    };
    for (const Case c : {Case{1, false}, Case{0, true}, Case{-5, true}}) {
        Start();
        Hold({'W'}, 10);
        const float x = Me().X;
        Game.Health = c.health;
        frame();
        EXPECT_EQ(IndexNamed("blood1") >= 0, c.dies) << c.health;
        EXPECT_EQ(IndexNamed("jinn.attack") < 0, c.dies) << c.health;
        if (!c.dies) continue;
        EXPECT_EQ(State(), "Game over");
        EXPECT_TRUE(Game.CursorShown);
        EXPECT_EQ(Game.PlayerX, 0) << "the enemies lose their target";
        EXPECT_GE(CountEffects("part_fire2"), 51);
        frame();
        EXPECT_NEAR(View.Camera->Pos.X, x - M_Cos(Game.DeathAngle), 1e-4) << "around the spot";
        EXPECT_NEAR(View.Camera->Pos.Z, M_Sin(Game.DeathAngle), 1e-4);
        // Esc does not pause a dead player.
        Hold({VK_ESCAPE}, 1);
        EXPECT_FALSE(Visible("wnd_pause"));
    }
}

TEST_F(Player, TheGamepadDrivesThePlayer) {
    Start();
    VXT_PadConnect(true);
    frame();
    // Left stick pushed away: forward at the keys' pace.
    VXT_PadAxis(PAD_AXIS_LEFT_Y, -1);
    frame(10);
    VXT_PadAxis(PAD_AXIS_LEFT_Y, 0);
    frame();
    EXPECT_NEAR(Me().X, 10 * 0.3f, 1e-3);
    EXPECT_NEAR(Me().Z, 0, 1e-3);
    // Right stick right: turns clockwise.
    VXT_PadAxis(PAD_AXIS_RIGHT_X, 1);
    frame(5);
    VXT_PadAxis(PAD_AXIS_RIGHT_X, 0);
    frame();
    EXPECT_EQ(Me().Angle, -20);
    // Shoulders switch guns, the trigger fires.
    VXT_PadButton(PAD_RIGHT_SHOULDER, true);
    frame();
    VXT_PadButton(PAD_RIGHT_SHOULDER, false);
    frame();
    EXPECT_EQ(Game.Weapon, 1);
    Game.Ammo[1] = 10;
    VXT_PadAxis(PAD_AXIS_TRIGGER_RIGHT, 1);
    frame();
    VXT_PadAxis(PAD_AXIS_TRIGGER_RIGHT, 0);
    frame();
    EXPECT_EQ(Game.Ammo[1], 9);
    VXT_PadButton(PAD_LEFT_SHOULDER, true);
    frame();
    VXT_PadButton(PAD_LEFT_SHOULDER, false);
    frame();
    EXPECT_EQ(Game.Weapon, 0);
    // Back toggles the camera, Start pauses.
    VXT_PadButton(PAD_BACK, true);
    frame();
    VXT_PadButton(PAD_BACK, false);
    frame();
    EXPECT_EQ(Game.ViewMode, 1);
    VXT_PadButton(PAD_START, true);
    frame();
    VXT_PadButton(PAD_START, false);
    frame();
    EXPECT_EQ(State(), "Paused");
    VXT_PadConnect(false);
}

} // namespace
