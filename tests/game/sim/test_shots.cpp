// Shots in flight: trails, walls, what they deal to enemies and to the player, and
// how long they live.
#include "support_fight.h"

#include "sim/fight.h"
#include "sim/handlers.h"
#include "sim/state.h"

#include <cmath>

namespace {

using Shots = FightTest;

// The five shots fly at the enemy at 2 units a step. The enemy meets them at 4 units in the first
// step, outside the hit range, and at 2 units in the second, where all five land together.
TEST_F(Shots, APumpGunVolleyDealsFivePointsInOneStep) {
    // With weapon 2 selected a fireball0 is worth 1 point, so five make 5; weapon 0 would make it
    // 10.
    Game.Weapon = 2;
    Game.PlayerX = 0, Game.PlayerZ = -50;
    const int32_t enemy = Add("enemy3.walk", 0, 0);
    for (int32_t angle = 178; angle <= 182; ++angle) Add("fireball0", 4, 0, angle);
    Step();
    EXPECT_EQ(At(enemy).Counter, 0) << "4 units away: not yet";
    Step();
    EXPECT_EQ(At(enemy).Counter, 5);
    EXPECT_EQ(CountObjects("fireball0"), 0) << "spent shots leave at the end of the step";
    EXPECT_EQ(CountObjects("blood1"), 5);
    // Each hit sheds 11 blood particles, hence 5 * 11 = 55 beside the five blood1 objects.
    EXPECT_EQ(CountEffects("part_blood"), 55);
}

// Damage is worked out from the shot's name and Game.Weapon at the moment of the hit; the shot
// doesn't carry it. A fireball0 is worth 2, 1 or 1 with weapons 0 to 2 and nothing with 3 to 5, so
// switching guns changes what shots already in flight deal.
TEST_F(Shots, DamageFollowsTheGunSelectedAtTheHit) {
    struct Case {
        const char* shot;
        int32_t weapon, damage;
    };
    for (const Case c : {Case{"fireball0", 0, 2}, Case{"fireball0", 1, 1}, Case{"fireball0", 2, 1},
                         Case{"fireball0", 3, 0}, Case{"fireball0", 4, 0}, Case{"fireball0", 5, 0},
                         Case{"fireballZ", 0, 2}, Case{"fireballZ", 3, 0}, Case{"fireball1", 0, 10},
                         Case{"fireball2", 3, 1}, Case{"fireball3", 0, 2}}) {
        ResetWorld();
        Game.Weapon = c.weapon;
        const int32_t enemy = Add("enemy4.walk", 0, 0);
        // The shot stands 2 units away, in the middle of the hit range, and UpdateEnemy is called
        // alone so nothing moves before the check.
        const int32_t shot = Add(c.shot, 0, 2);
        UpdateEnemy(At(enemy));
        EXPECT_EQ(At(enemy).Counter, c.damage) << c.shot << " with weapon " << c.weapon;
        EXPECT_TRUE(ShotSpent(At(shot))) << "a harmless shot is spent all the same";
    }
}

// The range is open at both ends: 1.01 and 2.99 hit, while exactly 1 and exactly 3 miss.
TEST_F(Shots, OnlyBetweenOneAndThreeUnitsDoesAShotHit) {
    for (const float d : {0.5f, 1.0f, 1.01f, 2.0f, 2.99f, 3.0f, 3.5f}) {
        ResetWorld();
        Game.Weapon = 0;
        const int32_t enemy = Add("enemy4.walk", 0, 0);
        const int32_t shot = Add("fireball3", 0, d);
        UpdateEnemy(At(enemy));
        // Compared as squares; 1 and 9 are exact in a float, so the two boundary cases don't
        // depend on rounding.
        const bool hits = d * d > 1 && d * d < 9;
        EXPECT_EQ(At(enemy).Counter, hits ? 2 : 0) << d;
        // A shot out of range has to stay unspent, or it would vanish before reaching its target.
        EXPECT_EQ(ShotSpent(At(shot)), hits) << d;
    }
}

TEST_F(Shots, AShotCanPassAnEnemyBetweenTwoSteps) {
    // Positions 2 units apart: at 3 and 1 units before the enemy, 1 and 3 after.
    for (const float start : {-5.0f, -5.5f}) {
        ResetWorld();
        Game.PlayerX = 0, Game.PlayerZ = -50;
        const int32_t enemy = Add("enemy4.walk", 0, 0);
        Add("fireball3", start, 0, 0);
        for (int i = 0; i < 6; ++i) Step();
        if (start == -5.0f) {
            EXPECT_EQ(At(enemy).Counter, 0);
            ASSERT_EQ(CountObjects("fireball3"), 1);
            // Six steps of 2 units from -5 end at 7. The shot was added second, so it is object 1.
            EXPECT_FLOAT_EQ(At(1).X, 7) << "flew on past the enemy";
        } else {
            EXPECT_EQ(At(enemy).Counter, 2) << "hit at 1.5 units";
            EXPECT_EQ(CountObjects("fireball3"), 0);
        }
    }
}

TEST_F(Shots, EachShotLivesItsTime) {
    struct Case {
        const char* name;
        int minSteps, maxSteps;
    };
    // The loop below stops at 500 steps, so for fireballZ the figure is that limit and shows only
    // that the shot lasts at least so long.
    for (const Case c :
         {Case{"fireball2", 7, 8}, Case{"fireball0", 49, 51}, Case{"fireball1", 49, 51},
          Case{"fireball3", 49, 51}, Case{"fireballZ", 500, 500}}) {
        ResetWorld();
        Add(c.name, 0, 0, 90);
        int steps = 0;
        float flown = 0;
        while (World.ObjectCount == 1 && steps < 500) {
            Step();
            // Read only while the shot is still in the world; once it has been removed, object 0
            // is no longer there to measure.
            if (World.ObjectCount == 1) flown = std::hypot(At(0).X, At(0).Z);
            ++steps;
        }
        EXPECT_GE(steps, c.minSteps) << c.name;
        EXPECT_LE(steps, c.maxSteps) << c.name;
        if (c.minSteps == 7) {
            // At 2 units a step, 14 to 16 units are seven or eight moves; the small margin absorbs
            // float rounding.
            EXPECT_GE(flown, 14 - 1e-4f);
            EXPECT_LE(flown, 16 + 1e-4f);
        }
    }
    // An enemy shot lives 1200 ms.
    ResetWorld();
    Add("evilball", 0, 0, 90);
    int steps = 0;
    while (World.ObjectCount == 1 && steps < 500) Step(), ++steps;
    // At 20 ms a step 1200 ms are 60 steps, give or take one.
    EXPECT_GE(steps, 59);
    EXPECT_LE(steps, 61);
}

TEST_F(Shots, TrailsByKind) {
    struct Case {
        const char* shot;
        const char* particle;
        int32_t count;
        float behind; // units behind the shot's new position
    };
    for (const Case c :
         {Case{"fireball0", "part_ball", 1, 0}, Case{"fireball1", "part_smoke", 6, 3},
          Case{"fireball2", "part_flame", 1, 0}, Case{"fireball3", "part_plasma", 1, 0}}) {
        ResetWorld();
        const int32_t shot = Add(c.shot, 10, 0, 0);
        UpdateShot(At(shot));
        EXPECT_EQ(At(shot).X, 12) << c.shot;
        // The position before the move is kept, since the effects of hitting a wall start from it.
        EXPECT_EQ(At(shot).PrevX, 10);
        ASSERT_EQ(World.EffectCount, c.count) << c.shot;
        for (int32_t i = 0; i < c.count; ++i) {
            EXPECT_EQ(World.Effects[i].Name, c.particle);
            // The shot flies along +X, so behind means a smaller X: smoke 3 units back from 12
            // lies at 9.
            EXPECT_FLOAT_EQ(World.Effects[i].X, 12 - c.behind) << c.shot;
            EXPECT_EQ(World.Effects[i].Y, 4) << c.shot;
        }
    }
    // An enemy shot leaves a ball at height 3 in about a third of its steps.
    ResetWorld();
    const int32_t ball = Add("evilball", 0, 0, 0);
    for (int i = 0; i < 300; ++i) UpdateEvilball(At(ball));
    // 300 steps of 1.6 units make 480; the tolerance is for the rounding that adds up over them.
    EXPECT_NEAR(At(ball).X, 480, 0.01);
    // About 100 balls are expected with a standard deviation near 8, so the bounds of 70 and 130
    // leave room for chance.
    EXPECT_GT(CountEffects("part_ball"), 70);
    EXPECT_LT(CountEffects("part_ball"), 130);
    EXPECT_EQ(World.Effects[0].Y, 3);
}

TEST_F(Shots, WallsStopPlayerShotsButNotEnemyShots) {
    for (const char* outline : {"wall", "door", "noway", "nothing"}) {
        ResetWorld();
        AddOutline(outline, {{5, -10}, {5, 10}});
        const int32_t theirs = Add("evilball", 0, 0, 0);
        Add("fireball0", 0, 0, 0);
        for (int i = 0; i < 3; ++i) Step();
        const bool stops = std::string(outline) != "nothing";
        EXPECT_EQ(CountObjects("fireball0"), stops ? 0 : 1) << outline;
        EXPECT_EQ(CountEffects("part_dark"), stops ? 10 : 0) << outline;
        // Other particles, such as the shot's own trail, share the list, so the sparks are picked
        // out by name.
        for (int32_t i = 0; i < World.EffectCount; ++i)
            if (World.Effects[i].Name == "part_dark") {
                // Sparks start where the shot was before it reached the wall
                // (one step of their own flight ago).
                EXPECT_NEAR(World.Effects[i].X, 2, 0.21) << outline;
                EXPECT_NEAR(World.Effects[i].Y, 4, 0.21) << outline;
            }
        EXPECT_FLOAT_EQ(At(theirs).X, 4.8f);
        // The fourth step takes the enemy shot from 4.8 to 6.4, across the outline at 5.
        Step();
        EXPECT_FLOAT_EQ(At(theirs).X, 6.4f) << "through the " << outline;
        EXPECT_FALSE(ShotSpent(At(theirs)));
    }
}

// Each touched segment plays the full set of effects: 10 sparks, 51 fire particles and one
// explosion sound. The second outline has a corner at Z 0, right on the rocket's path, so both its
// segments are touched at once.
TEST_F(Shots, TwoSegmentsTouchedInOneStepPlayTheEffectsTwice) {
    struct Case {
        std::initializer_list<TVec2> points;
        int32_t segments;
    };
    for (const Case& c : {Case{{{10, -5}, {10, 5}}, 1}, Case{{{10, -5}, {10, 0}, {10, 5}}, 2}}) {
        ResetWorld();
        const int32_t explosions = Voices("explosion");
        AddOutline("wall", c.points);
        // One move takes the rocket from 7.5 to 9.5. That is still half a unit short of the
        // outline, yet it counts as touching.
        const int32_t rocket = Add("fireball1", 7.5f, 0, 0);
        UpdateShot(At(rocket));
        EXPECT_EQ(CountEffects("part_dark"), 10 * c.segments);
        EXPECT_EQ(CountEffects("part_fire2"), 51 * c.segments);
        EXPECT_EQ(Voices("explosion") - explosions, c.segments);
        EXPECT_TRUE(ShotSpent(At(rocket)));
        Step();
        EXPECT_EQ(CountObjects("fireball1"), 0);
    }
}

TEST_F(Shots, AnEnemyShotHurtsFiveAStepAndTheShieldOnlySounds) {
    // Set once before the loop, so both rounds rely on ResetWorld leaving the player's position
    // alone.
    Game.PlayerX = 3, Game.PlayerZ = 4;
    for (const bool shield : {true, false}) {
        ResetWorld();
        const int32_t shot = Add("evilball", 3, 5, 0);
        const int32_t shd = Voices("shd"), scrm = Voices("scrm");
        Game.Health = 500;
        Game.ShieldOn = shield;
        HitPlayer(At(shot));
        // The same shot hits again because a hit doesn't spend it: two hits of 5 take 500 down to
        // 490.
        HitPlayer(At(shot));
        EXPECT_EQ(Game.Health, shield ? 500 : 490);
        EXPECT_EQ(Voices("shd") - shd, shield ? 2 : 0);
        EXPECT_EQ(Voices("scrm") - scrm, shield ? 0 : 2);
        EXPECT_EQ(CountEffects("part_blood"), shield ? 0 : 2);
        if (!shield) {
            EXPECT_EQ(World.Effects[0].X, 3);
            EXPECT_EQ(World.Effects[0].Y, 5);
            // The blood starts at the player's Z of 4, not at the shot's 5.
            EXPECT_EQ(World.Effects[0].Z, 4);
        }
        EXPECT_EQ(At(shot).Name, "evilball");
        EXPECT_FALSE(ShotSpent(At(shot))) << "it flies on";
    }
}

} // namespace
