// The enemy step of each kind, hits and deaths, on a level set up in the World.
#include "support_fight.h"

#include "sim/fight.h"
#include "sim/handlers.h"
#include "sim/state.h"
#include "world/random.h"

#include <navro.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

using Enemies = FightTest;

// Checks what an update does to an enemy's place, aim, health and surroundings, on levels built by
// hand. A test puts the player's coordinates in Game, adds objects and keeps their indices, then
// calls UpdateEnemy on one of them; the turret test runs the whole Step instead. Results are read
// back from World.Objects, where a volley is appended at the end while a dead enemy is renamed in
// its own slot, to one of the names accepted here.
bool IsDrop(const std::string& name) {
    return name == "blood1" || name == "heal" || name == "mon" || name == "shd" || name == "slm" ||
           name == "spd";
}

TEST_F(Enemies, TurretsOnlyTurnTheirAimWhileWalkersWalk) {
    Game.PlayerX = 0, Game.PlayerZ = 0;
    const int32_t e3 = Add("enemy3.walk", 20, 0);
    const int32_t e4 = Add("enemy4.walk", 0, 20);
    const int32_t e1 = Add("enemy1.walk", -20, -20);
    for (int i = 0; i < 300; ++i) {
        // The player circles the origin at radius 10, a degree a step, so its distance to each
        // turret swings between 10 and 30 units and the aim has to keep turning.
        Game.PlayerX = 10 * M_Cos(i), Game.PlayerZ = 10 * M_Sin(i);
        Step();
        for (int32_t turret : {e3, e4}) {
            EXPECT_EQ(At(turret).X, turret == e3 ? 20 : 0);
            EXPECT_EQ(At(turret).Z, turret == e3 ? 0 : 20);
            EXPECT_EQ(At(turret).FrameTime, 0) << "a turret's legs stand still";
            // The aim follows the circling player.
            const float dx = Game.PlayerX - At(turret).X, dz = Game.PlayerZ - At(turret).Z;
            // An angle a points along (cos(-a), sin(-a)). The dot product with the unit vector to
            // the player is the cosine of the aiming error; 0.99 allows about 8 degrees.
            const float cosine =
                (M_Cos(-At(turret).AimAngle) * dx + M_Sin(-At(turret).AimAngle) * dz) /
                std::sqrt(dx * dx + dz * dz);
            EXPECT_GT(cosine, 0.99f) << "step " << i;
        }
    }
    EXPECT_GT(std::hypot(At(e1).X + 20, At(e1).Z + 20), 10) << "enemy1 walks";
}

TEST_F(Enemies, EachKindFiresItsVolleyAroundItsAim) {
    struct Case {
        const char* name;
        std::vector<int32_t> offsets;
    };
    for (const Case& c :
         {Case{"enemy1.walk", {0}}, Case{"enemy2.walk", {-10, -5, 0, 5}},
          Case{"enemy3.walk", {-5, 0, 5}}, Case{"enemy4.walk", {0, 0, 0}}, Case{"enemy5.walk", {}},
          Case{"enemy6.walk", {}}, Case{"enemy7.walk", {}}}) {
        ResetWorld();
        Game.PlayerX = 0, Game.PlayerZ = 30;
        const int32_t e = Add(c.name, 0, 0);
        int steps = 0;
        // The enemy starts as the sole object, so the loop ends on the first update that adds a
        // shot. The limit of 400 ends it for kinds with an empty volley.
        while (World.ObjectCount == 1 && steps < 400) {
            UpdateEnemy(At(e));
            ++steps;
        }
        ASSERT_EQ(World.ObjectCount, 1 + static_cast<int32_t>(c.offsets.size())) << c.name;
        for (size_t i = 0; i < c.offsets.size(); ++i) {
            const TMinimal& shot = At(1 + static_cast<int32_t>(i));
            EXPECT_EQ(shot.Name, "evilball");
            EXPECT_EQ(shot.Angle, At(e).AimAngle + c.offsets[i]) << c.name << " shot " << i;
            // Fired from where it stood before it walked on.
            EXPECT_EQ(shot.X, At(e).PrevX);
            EXPECT_EQ(shot.Z, At(e).PrevZ);
        }
    }
}

// Equal starts and equal angles must give identical paths, so the coordinates are compared without
// a tolerance.
TEST_F(Enemies, Enemy4sThreeShotsFlyOnOneLine) {
    Game.PlayerX = 0, Game.PlayerZ = 30;
    const int32_t e = Add("enemy4.walk", 0, 0);
    while (World.ObjectCount == 1) UpdateEnemy(At(e));
    ASSERT_EQ(CountObjects("evilball"), 3);
    for (int i = 0; i < 20; ++i)
        for (int32_t s = 1; s <= 3; ++s) UpdateEvilball(At(s));
    EXPECT_GT(std::hypot(At(1).X, At(1).Z), 30);
    for (int32_t s = 2; s <= 3; ++s) {
        EXPECT_EQ(At(s).X, At(1).X);
        EXPECT_EQ(At(s).Z, At(1).Z);
    }
}

TEST_F(Enemies, TheHeadingTurnsTwoDegreesAStepAndSwingsAtItsTarget) {
    const int32_t e = Add("enemy5.walk", 0, 0, 90);
    At(e).Stamp = At(e).Now = 0; // no new heading yet
    At(e).TargetAngle = 96;
    std::vector<int32_t> angles;
    for (int i = 0; i < 7; ++i) {
        UpdateEnemy(At(e));
        angles.push_back(At(e).Angle);
    }
    // Below the target the heading gains 2 degrees, otherwise it loses 2: it climbs from 90 to 96,
    // then swings between 94 and 96 without coming to rest.
    EXPECT_EQ(angles, (std::vector<int32_t>{92, 94, 96, 94, 96, 94, 96}));
    // After 4.5 to 5.5 s a new target is drawn.
    At(e).Now = 5501;
    // 5501 ms after a stamp of 0 is past the longest wait, so a new target is due whatever wait
    // applies.
    UpdateEnemy(At(e));
    EXPECT_EQ(At(e).Stamp, U_GetTime());
}

TEST_F(Enemies, ContactHurtsByKindShieldOrNotAndTheEnemyStaysPut) {
    struct Case {
        const char* name;
        int32_t damage;
    };
    for (bool shield : {false, true})
        for (const Case c : {Case{"enemy1.walk", 1}, Case{"enemy2.walk", 1}, Case{"enemy3.walk", 2},
                             Case{"enemy4.walk", 2}, Case{"enemy5.walk", 3}, Case{"enemy6.walk", 4},
                             Case{"enemyQ", 0}}) {
            ResetWorld();
            Game.Health = 500;
            Game.ShieldOn = shield;
            Game.PlayerX = 0, Game.PlayerZ = 0;
            Add("jinn.attack", 0, 0);
            const int32_t e = Add(c.name, 2.5f, 0, 0);
            for (int step = 1; step <= 3; ++step) {
                UpdateEnemy(At(e));
                // Each update in contact costs health again, with no pause between hits: enemy6
                // takes 12 points in three steps. enemyQ has no digit to read and costs nothing,
                // yet it still sprays blood.
                EXPECT_EQ(Game.Health, 500 - step * c.damage) << c.name << " shield " << shield;
            }
            EXPECT_EQ(At(e).X, 2.5f) << c.name;
            EXPECT_EQ(At(e).Z, 0) << c.name;
            EXPECT_LT(M_Cos(-At(e).Angle), -0.99f) << c.name << " faces the player";
            // That is 11 particles a step for three steps.
            EXPECT_EQ(CountEffects("part_blood"), 33) << "a spray at the player each step";
        }
    // Four units away (q = 16) is no contact.
    ResetWorld();
    Game.Health = 500;
    Add("jinn.attack", 0, 0);
    UpdateEnemy(At(Add("enemy3.walk", 4, 0)));
    EXPECT_EQ(Game.Health, 500);
}

TEST_F(Enemies, NeighboursStepApartOnlyBetweenOneAndFourUnits) {
    // Both limits are strict on the squared distance: 1.0 and 4.0 do nothing, 1.01 and 3.99 push.
    // enemy3 does not walk, so movement measured here is the push.
    for (const float d : {0.5f, 1.0f, 1.01f, 2.0f, 3.99f, 4.0f, 6.0f}) {
        ResetWorld();
        Game.PlayerX = 0, Game.PlayerZ = -50;
        const int32_t e = Add("enemy3.walk", 0, 0);
        Add("enemy4.walk", d, 0);
        UpdateEnemy(At(e));
        const float moved = std::hypot(At(e).X, At(e).Z);
        if (d * d > 1 && d * d < 16) {
            EXPECT_GE(moved, 0.099f) << d;
            EXPECT_LE(moved, 0.1415f * std::sqrt(2.0f)) << d;
            EXPECT_LT(At(e).X, 0) << d << ": away from the neighbour";
        } else {
            EXPECT_EQ(moved, 0) << d;
        }
    }
}

TEST_F(Enemies, TheAimUsesThirtyTwoBitArithmetic) {
    // Enemies where a 64-bit pi or an unrounded difference would be one degree off.
    struct Case {
        float px, pz, x, z;
        int32_t aim;
    };
    // The aim is compared whole, not modulo 360, so its count of full turns matters too: 7741 is
    // 21 * 360 + 181, which points from (10, 0) back to the player at the origin to within a
    // degree.
    for (const Case c : {Case{0, 0, 10, 0, 7741}, Case{0, 0, 0, 10, 7651}, Case{5, 5, -3, 5, 7561},
                         Case{0, 0, -28, -19, 7887}, Case{0, 0, -19, 28, 7616},
                         Case{0, 0, 19, -28, 7797}, Case{0, 0, 28, 19, 7706}}) {
        ResetWorld();
        Game.PlayerX = c.px, Game.PlayerZ = c.pz;
        const int32_t e = Add("enemy3.walk", c.x, c.z);
        UpdateEnemy(At(e));
        EXPECT_EQ(At(e).AimAngle, c.aim) << c.x << ", " << c.z;
    }
}

TEST_F(Enemies, WallsHideThePlayerAndTurnTheEnemyBack) {
    Game.PlayerX = 0, Game.PlayerZ = 0;
    AddOutline("door", {{5, -10}, {5, 10}});
    const int32_t e = Add("enemy3.walk", 7, 0);
    At(e).TargetAngle = 40;
    // The outline at x = 5 cuts the line of sight to the player. It is also 2 units from the
    // enemy, closer than the 3 it must keep, so x goes from 7 to 8 and the target heading turns by
    // 180 degrees.
    UpdateEnemy(At(e));
    EXPECT_EQ(At(e).Blocked, 1);
    EXPECT_FLOAT_EQ(At(e).X, 8) << "pushed out to 3 units";
    EXPECT_EQ(At(e).TargetAngle, 220);
    // Behind a "nothing" outline it sees the player and stays where it is.
    World.Polys[0].Name = "nothing";
    UpdateEnemy(At(e));
    EXPECT_EQ(At(e).Blocked, 0);
    EXPECT_FLOAT_EQ(At(e).X, 8);
}

TEST_F(Enemies, DamageToKillIsTenPerDigitPlusTenAndTheBossTakes670) {
    struct Case {
        const char* name;
        int32_t hits;
    };
    // The 670 belongs to the full name enemy6.walk; enemy6.die follows the digit rule, 6 * 10 + 10
    // = 70. Without a digit after "enemy" only the 10 is left.
    for (const Case c : {Case{"enemy1.walk", 20}, Case{"enemy2.walk", 30}, Case{"enemy3.walk", 40},
                         Case{"enemy4.walk", 50}, Case{"enemy5.walk", 60}, Case{"enemy6.walk", 670},
                         Case{"enemy6.die", 70}, Case{"enemy9", 100}, Case{"enemyX.walk", 10},
                         Case{"enemy", 10}, Case{"enemy.walk", 10}})
        EXPECT_EQ(HitsToKill(c.name), c.hits) << c.name;

    // A rocket (10) at 659 leaves the boss standing at 669; at 660 it dies.
    for (const int32_t before : {659, 660}) {
        ResetWorld();
        Game.PlayerX = 0, Game.PlayerZ = -50;
        const int32_t boss = Add("enemy6.walk", 0, 0, 0, "fam");
        At(boss).Counter = before;
        const int32_t rocket = Add("fireball1", 2, 0);
        UpdateEnemy(At(boss));
        EXPECT_TRUE(ShotSpent(At(rocket)));
        if (before == 659) {
            EXPECT_EQ(At(boss).Name, "enemy6.walk");
            EXPECT_EQ(At(boss).Counter, 669);
            EXPECT_EQ(Voices("scrm"), 1);
        } else {
            EXPECT_TRUE(IsDrop(At(boss).Name)) << At(boss).Name;
            // Death reuses the enemy's slot, so the index from Add now refers to the drop.
            EXPECT_EQ(At(boss).Kind, "sm");
            EXPECT_EQ(At(boss).Counter, 0);
            EXPECT_EQ(At(boss).Shaded, 0);
            EXPECT_EQ(CountEffects("part_fire2"), 102) << "the rocket's burst and the death's";
            EXPECT_GE(Voices("death"), 1);
        }
    }
}

TEST_F(Enemies, ANameWithoutItsDigitDiesAtTenHits) {
    const int32_t e = Add("enemy_big", 0, 0);
    At(e).Counter = 9;
    Game.PlayerX = 0, Game.PlayerZ = -50;
    Add("fireball2", 2, 0);
    UpdateEnemy(At(e));
    EXPECT_TRUE(IsDrop(At(e).Name)) << At(e).Name;
}

TEST_F(Enemies, TheDeathRollLeavesAStainHalfTheTimeOrOneOfFivePickups) {
    const char* table[] = {"blood1", "blood1", "blood1", "blood1", "blood1",
                           "heal",   "mon",    "shd",    "slm",    "spd"};
    for (int32_t roll = 1; roll <= 10; ++roll)
        EXPECT_STREQ(DeathDrop(roll), table[roll - 1]) << roll;

    std::map<std::string, int> left;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        ResetWorld();
        SeedRandom(seed);
        Game.PlayerX = 0, Game.PlayerZ = -50;
        const int32_t e = Add("enemy1.walk", 0, 0);
        At(e).Counter = 19;
        Add("fireball2", 0, 2);
        UpdateEnemy(At(e));
        ++left[At(e).Name];
    }
    // The size is checked before the lookups below, because operator[] would add a missing name to
    // the map.
    ASSERT_EQ(left.size(), 6u);
    for (const auto& [name, count] : left) EXPECT_TRUE(IsDrop(name)) << name;
    // spd comes only from a roll of 10, so it shows that the roll reaches its upper end. About 40
    // are expected in 400 deaths, and about 200 stains.
    EXPECT_GT(left["spd"], 10);
    EXPECT_GT(left["blood1"], 150);
    EXPECT_LT(left["blood1"], 250);
}

TEST_F(Enemies, OnlyWhatIsInViewTouchesTheEnemy) {
    // In view from x = -1 on: of two objects 2 units either side, only the right one.
    ViewOnlyFrom(9);
    for (const char* other : {"fireball3", "enemy4.walk", "jinn.attack"})
        for (const float x : {-2.0f, 2.0f}) {
            ResetWorld();
            Game.Health = 500;
            Game.PlayerX = x, Game.PlayerZ = 0;
            const int32_t e = Add("enemy3.walk", 0, 0);
            Add(other, x, 0);
            UpdateEnemy(At(e));
            const bool seen = x > 0;
            // Each object leaves its own mark: a shot raises Counter, a neighbour moves X, the
            // player loses health. Game.PlayerX equals x in all cases, so the shot at -2 also
            // shows that contact needs the player's object in view, not just its coordinates.
            const bool touched = At(e).Counter > 0 || At(e).X != 0 || Game.Health < 500;
            EXPECT_EQ(touched, seen) << other << " at " << x;
        }
}

} // namespace
