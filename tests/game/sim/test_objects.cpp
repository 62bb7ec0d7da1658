// Doors and lifts, teleports, detonators, fire sources, the exit sign, pickups and
// generators, stepped directly on a world set up by hand.
#include "support_sim.h"

#include "sim/handlers.h"
#include "sim/player.h"
#include "sim/sim.h"
#include "sim/state.h"
#include "world/view.h"

#include <navro_test.h>

#include <cmath>

namespace {

using Objects = SimWorld;

// Steps one object at a time and checks its new name, the player's state in Game and the flags in
// LevelState. Objects change state by being renamed, so a door opens, a generator stops and a
// pickup becomes a stain in the same slot, and the tests can keep using indices. UpdateObject
// covers what reacts to the player's coordinates, while PlayerContacts starts from the player's
// own object. Distances sit just inside, on and just outside each reach.
double g_before = 0; // the clock before a pickup

// This moves only the coordinates in Game. Tests that need the player's object add it separately
// with Put.
void PlayerAt(float x, float z) {
    Game.PlayerX = x;
    Game.PlayerZ = z;
}

TEST_F(Objects, DoorsOpenNearThePlayerAndCloseAwayFromIt) {
    struct Case {
        const char* what;
        const char* name;
        float playerX;
        bool enemyInDoorway;
        const char* after;
        uint8_t alpha;
    };
    // Opening and closing both include the reach of 6.5 itself, so at exactly that distance a door
    // opens and is closed again within the same update. An enemy holds a door open but not a lift.
    const Case cases[] = {
        {"a closed door within reach opens", "door1", 6.4f, false, "dooropen1", 1},
        {"a closed door out of reach stays", "door1", 6.6f, false, "door1", 0},
        {"an open door out of reach closes", "dooropen1", 6.6f, false, "door1", 0},
        {"an open door within reach stays", "dooropen1", 6.4f, false, "dooropen1", 1},
        {"an enemy in the doorway holds it open", "dooropen1", 40, true, "dooropen1", 1},
        {"a lift closes whatever stands in it", "wallliftopen1", 40, true, "walllift1", 0},
        {"the second lift opens", "walllift2", 1, false, "wallliftopen2", 1},
        {"exactly at the reach: opens and closes in one step", "door1", 6.5f, false, "door1", 0},
    };
    for (const Case& c : cases) {
        ResetWorld();
        TMinimal& door = Put(c.name, 0, 0);
        door.Alpha = std::string(c.name).find("open") != std::string::npos;
        // 3.5 and its square are exact in a float, so this tests the limit itself, without
        // rounding.
        if (c.enemyInDoorway) Put("enemy1.walk", 3.5f, 0); // d2 = 12.25 exactly
        PlayerAt(c.playerX, 0);
        UpdateObject(World.Objects[0]);
        EXPECT_EQ(World.Objects[0].Name, c.after) << c.what;
        EXPECT_EQ(World.Objects[0].Alpha, c.alpha) << c.what;
    }
}

TEST_F(Objects, DoorsAndEverythingElseStandStillOutOfView) {
    Put("door1", 0, 0);
    PlayerAt(1, 0);
    // One plane that keeps only what lies beyond x = 100.
    View.ViewFrustum = {};
    // The plane keeps points with x - 100 >= 0; the door at the origin gives -100 and is out of
    // view.
    View.ViewFrustum.Planes[0] = {1, 0, 0, -100};
    UpdateObject(World.Objects[0]);
    EXPECT_EQ(World.Objects[0].Name, "door1");
    View.ViewFrustum = {};
    UpdateObject(World.Objects[0]);
    EXPECT_EQ(World.Objects[0].Name, "dooropen1");
}

TEST_F(Objects, InactiveObjectsDoNotAct) {
    for (const char* name : {"door1", "a_det", "a_fire", "a_can"}) {
        ResetWorld();
        Put(name, 0, 0).Active = 0;
        // The boom spot gives the detonator a target; without one it would do nothing even when
        // active.
        Put("a_boom", 5, 5);
        PlayerAt(1, 0);
        UpdateObject(World.Objects[0]);
        EXPECT_EQ(World.Objects[0].Name, name);
        EXPECT_EQ(World.EffectCount, 0) << name;
        EXPECT_FALSE(LevelState.GoSign) << name;
    }
}

TEST_F(Objects, ATeleportPutsThePlayerBeyondTheNearestOtherOne) {
    Put("a_tel", 0, 0);
    Put("a_tel", 0, 0); // at the same spot: never the destination
    Put("a_tel", 50, 0);
    Put("a_tel", 90, 0);
    Put("jinn.attack", 1, 0, 90, "fam");
    PlayerAt(1, 0);
    Game.PlayerAngle = 90;
    LevelState.GoSign = true;
    LevelState.GoAlpha = 200;
    LevelState.FadeAlpha = 255;
    UpdateObject(World.Objects[0]);
    // The player was the fifth object added. It lands 4 units from the destination along its
    // facing; the squared distance of 16 is beyond the teleport's reach of 8, so it is not sent
    // straight back.
    const TMinimal& p = World.Objects[4];
    // Angle 90 faces (cos -90, sin -90) = (0, -1).
    EXPECT_NEAR(p.X, 50, 1e-5);
    EXPECT_NEAR(p.Z, -4, 1e-5);
    EXPECT_EQ(p.Angle, 90);
    EXPECT_NEAR(camera.View.X, 50, 1e-5);
    // The camera follows in the same update, 7 units from the player along z.
    EXPECT_NEAR(camera.Pos.Z, -4 + 7, 1e-5);
    EXPECT_EQ(CountEffects("part"), 11);
    EXPECT_FALSE(LevelState.GoSign);
    EXPECT_EQ(LevelState.GoAlpha, 0);
    EXPECT_EQ(LevelState.FadeAlpha, 0);
}

TEST_F(Objects, ATeleportOutOfReachOrAloneDoesNothing) {
    Put("a_tel", 0, 0);
    Put("jinn.attack", 2, 2, 0, "fam");
    PlayerAt(2, 2); // d2 = 8: not below 8
    UpdateObject(World.Objects[0]);
    PlayerAt(1, 1);
    UpdateObject(World.Objects[0]); // within reach, but no other teleport
    EXPECT_FLOAT_EQ(World.Objects[1].X, 2);
    EXPECT_EQ(World.EffectCount, 0);
}

TEST_F(Objects, ADetonatorBlowsUpTheNearestBoomSpot) {
    Put("a_det", 0, 0);
    Put("a_boom", 30, 0);
    Put("a_boom", 20, 0);
    PlayerAt(7.9f, 0);
    UpdateObject(World.Objects[0]);
    // The name only marks the detonator for removal. It keeps its slot until WorldStep below drops
    // it, so the indices used here still hold.
    EXPECT_EQ(World.Objects[0].Name, "delete");
    EXPECT_EQ(World.Objects[1].Name, "a_boom");
    EXPECT_EQ(World.Objects[2].Name, "a_fire") << "the spot keeps burning";
    EXPECT_EQ(CountNamed("stone"), 10);
    // The debris holds one box of either sort, so the two counts are added.
    EXPECT_EQ(CountNamed("box1") + CountNamed("box2"), 1);
    // The debris is appended after the three objects placed above, within 5 units of the spot at x
    // = 20.
    for (int32_t i = 3; i < World.ObjectCount; ++i) {
        EXPECT_GE(World.Objects[i].X, 15);
        EXPECT_LE(World.Objects[i].X, 25);
    }
    EXPECT_EQ(CountEffects("part_fire2"), 51);
    WorldStep();
    EXPECT_EQ(IndexNamed("a_det"), -1);
    EXPECT_EQ(IndexNamed("delete"), -1);
}

TEST_F(Objects, ADetonatorWithoutABoomSpotWaits) {
    Put("a_det", 0, 0);
    PlayerAt(1, 0);
    UpdateObject(World.Objects[0]);
    EXPECT_EQ(World.Objects[0].Name, "a_det");
    EXPECT_EQ(World.ObjectCount, 1);
}

TEST_F(Objects, FireSourcesBurnWhileThePlayerIsNear) {
    Put("a_fire", 0, 0);
    for (const float x : {34.9f, 35.0f}) {
        World.EffectCount = 0;
        PlayerAt(x, 0);
        UpdateObject(World.Objects[0]);
        EXPECT_EQ(CountEffects("part_fire2"), x < 35 ? 1 : 0) << x;
    }
}

TEST_F(Objects, TheExitSignShowsNearThePlayerWithNoEnemyAround) {
    Put("a_can", 0, 0);
    PlayerAt(49.9f, 0);
    Put("enemy1.walk", 49.9f, 0);
    UpdateObject(World.Objects[0]);
    EXPECT_FALSE(LevelState.GoSign) << "an enemy within 50 units";
    // The enemy is now 0.1 units from the player but 50 from a_can, and the sign shows: the
    // distance is measured from a_can, and 50 itself is outside.
    World.Objects[1].X = 50;
    UpdateObject(World.Objects[0]);
    EXPECT_TRUE(LevelState.GoSign);
    // The flag stays set between updates, so it is cleared by hand to show that the next one does
    // not set it.
    LevelState.GoSign = false;
    PlayerAt(50, 0);
    UpdateObject(World.Objects[0]);
    EXPECT_FALSE(LevelState.GoSign) << "the player too far";
}

TEST_F(Objects, PickupsApplyTheirEffectAndLeaveAStain) {
    struct Case {
        const char* name;
        // Plain function pointers take only lambdas without captures, which is why the clock value
        // lives in a global.
        void (*before)();
        bool (*check)();
    };
    const Case cases[] = {
        {"heal", [] { Game.Health = 450; }, [] { return Game.Health == 500; }},
        {"heal", [] { Game.Health = 300; }, [] { return Game.Health == 400; }},
        {"mon", [] {}, [] { return Game.Money == 100; }},
        {"spd", [] {}, [] { return Game.BoostFactor == 2 && Game.BoostStart >= g_before; }},
        {"slw", [] { Game.BoostFactor = 2; }, [] { return Game.BoostFactor == 1; }},
        {"slw", [] {}, [] { return Game.BoostFactor == 1; }},
        {"slm", [] {}, [] { return Game.SlowTime && Game.SlowStart >= g_before; }},
        {"shd", [] {}, [] { return Game.ShieldOn && Game.ShieldStart >= g_before; }},
        {"pow_3", [] {}, [] { return Game.Weapon == 3 && Game.Ammo[3] == 20; }},
        {"pow_0", [] { Game.Ammo[0] = 5; }, [] { return Game.Weapon == 0 && Game.Ammo[0] == 45; }},
        {"pow_4", [] {}, [] { return Game.Weapon == 4 && Game.Ammo[4] == 500; }},
        {"pow_5", [] {}, [] { return Game.Weapon == 5 && Game.Ammo[5] == 100; }},
        {"pow_9", [] { Game.Weapon = 1; }, [] { return Game.Weapon == 1; }},
    };
    for (const Case& c : cases) {
        ResetWorld();
        ResetGameState();
        // Moving the clock on makes g_before later than the start times of earlier cases, so a
        // leftover one cannot pass the check.
        VXT_AdvanceClock(100);
        g_before = U_GetTime();
        // The preparation has to follow ResetGameState, which would undo it.
        c.before();
        Put("jinn.attack", 0, 0, 0, "fam");
        // Shaded starts at 1 so that the check for 0 below proves the pickup cleared it.
        Put(c.name, 1.9f, 0).Shaded = 1;
        PlayerContacts(World.Objects[0]);
        EXPECT_TRUE(c.check()) << c.name;
        const TMinimal& stain = World.Objects[1];
        EXPECT_EQ(stain.Name, "blood1") << c.name;
        EXPECT_EQ(stain.Kind, "sm");
        EXPECT_EQ(stain.Blend, 1);
        EXPECT_EQ(stain.Shaded, 0);
        EXPECT_EQ(CountEffects("part"), 11) << c.name;
    }
}

TEST_F(Objects, PickupsNeedTwoUnitsGeneratorsFour) {
    Put("jinn.attack", 0, 0, 0, "fam");
    Put("heal", 2, 0);
    Put("gen1", 0, 3.99f);
    Put("gen1", 0, -4);
    Game.Health = 100;
    PlayerContacts(World.Objects[0]);
    // Both limits are strict: the pickup at exactly 2 units and the generator at exactly 4 are
    // left alone, so the 11 particles come from the one generator that stopped.
    EXPECT_EQ(World.Objects[1].Name, "heal");
    EXPECT_EQ(Game.Health, 100);
    EXPECT_EQ(World.Objects[2].Name, "gen2");
    EXPECT_EQ(World.Objects[3].Name, "gen1");
    EXPECT_EQ(CountEffects("part"), 11);
}

TEST_F(Objects, AnEnemyBodyPushesThePlayerBack) {
    Put("jinn.attack", 0, 0, 0, "fam");
    Put("enemy1.walk", 1, 0);
    PlayerContacts(World.Objects[0]);
    const TMinimal& p = World.Objects[0];
    const double theta = -135.0;
    // std::cos and std::sin read -135 as radians, giving about -0.996 and -0.088. The player thus
    // moves 0.2 units, almost straight back along x, to about (-0.199, -0.018).
    EXPECT_NEAR(p.X, std::cos(theta) * 0.2, 1e-6);
    EXPECT_NEAR(p.Z, std::sin(theta) * 0.2, 1e-6);
}

TEST_F(Objects, TheLevelIsDoneWhenNoGeneratorRuns) {
    LevelCheck();
    EXPECT_TRUE(LevelState.LevelDone) << "a level without generators";
    EXPECT_EQ(LevelState.Generators, 0);
    Put("gen1", 0, 0);
    Put("gen2", 5, 0);
    Put("gen1", 9, 0);
    // Each check counts the gen1 objects afresh, so LevelDone can also go back to false. gen2 is a
    // stopped generator and is not counted.
    LevelCheck();
    EXPECT_FALSE(LevelState.LevelDone);
    EXPECT_EQ(LevelState.Generators, 2);
    World.Objects[0].Name = World.Objects[2].Name = "gen2";
    LevelCheck();
    EXPECT_TRUE(LevelState.LevelDone);
    EXPECT_EQ(LevelState.Generators, 0);
}

} // namespace
