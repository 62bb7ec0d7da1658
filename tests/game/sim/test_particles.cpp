// The 3D particles' step and the recipes they come from.
#include "sim/effects.h"
#include "sim/handlers.h"
#include "world/random.h"
#include "world/world.h"

#include <gtest/gtest.h>

namespace {

// Drives effects through the shared World without the rest of the game: a test adds them by name
// or through a recipe, steps them with UpdateEffects and reads World.Effects back by slot. Effects
// fill the slots in the order they are added, and the tests index by that order. Every test begins
// with an empty world and the same random seed.
struct Particles : ::testing::Test {
    void SetUp() override {
        ResetWorld();
        SeedRandom(7);
    }
    static int32_t StepsLived(const char* name) {
        // Emptied here too, because one test calls this for several kinds and SetUp runs only once
        // for it.
        ResetWorld();
        AddEffect(name, 0, 0, 0, 0, 0, 0, 1, 0);
        int32_t steps = 0;
        // The cap ends the loop for an effect that never dies; the result is then 1000, which
        // matches no expected life.
        while (World.EffectCount > 0 && steps < 1000) {
            UpdateEffects();
            ++steps;
        }
        return steps;
    }
};

TEST_F(Particles, EachKindLivesItsNumberOfSteps) {
    struct Case {
        const char* name;
        int32_t steps;
    };
    for (const Case c : {Case{"part", 32}, Case{"part_blood", 32}, Case{"part_fire2", 32},
                         Case{"part_flame", 16}, Case{"part_smoke", 16}, Case{"part_wow", 4}})
        EXPECT_EQ(StepsLived(c.name), c.steps) << c.name;
}

TEST_F(Particles, BloodRisesStraightAndSparklesFallFasterAndFaster) {
    AddEffect("part_blood", 0, 3, 0, 0, 0.2f, 0, 1, 0);
    AddEffect("part", 0, 2, 0, 0, 0, 0, 1, 0);
    // Total drops from height 2, not drops per step: the steps fall 0.01, 0.02 and 0.03, which add
    // up to 0.01, 0.03 and 0.06.
    const float sparkleDrops[] = {0.01f, 0.03f, 0.06f};
    for (float drop : sparkleDrops) {
        const float blood = World.Effects[0].Y;
        UpdateEffects();
        EXPECT_FLOAT_EQ(World.Effects[0].Y, blood + 0.2f);
        EXPECT_NEAR(World.Effects[1].Y, 2 - drop, 1e-6);
    }
}

TEST_F(Particles, TheDeadLeaveAndTheOthersKeepTheirOrder) {
    AddEffect("part_wow", 0, 0, 0, 0, 0, 0, 1, 0);
    AddEffect("part", 1, 0, 0, 0, 0, 0, 1, 0);
    AddEffect("part_wow", 2, 0, 0, 0, 0, 0, 1, 0);
    AddEffect("part_smoke", 3, 0, 0, 0, 0, 0, 1, 0);
    // Four steps are the whole life of part_wow, so slots 0 and 2 empty together and the survivors
    // move from 1 and 3 to 0 and 1.
    for (int i = 0; i < 4; ++i) UpdateEffects();
    ASSERT_EQ(World.EffectCount, 2);
    EXPECT_EQ(World.Effects[0].Name, "part");
    EXPECT_EQ(World.Effects[1].Name, "part_smoke");
    EXPECT_EQ(World.Effects[2].Name, "") << "a freed slot";
}

TEST_F(Particles, RecipesMakeTheirCountAtTheirHeight) {
    struct Case {
        Recipe recipe;
        const char* name;
        int32_t count;
        float y;
    };
    for (const Case c :
         {Case{Recipe::BloodSpray, "part_blood", 11, 3},
          Case{Recipe::FireBurst, "part_fire2", 51, 4},
          Case{Recipe::SmokeTrail, "part_smoke", 6, 4},
          Case{Recipe::WallSparks, "part_dark", 10, 4}, Case{Recipe::EnemyBall, "part_ball", 1, 3},
          Case{Recipe::TeleportSpark, "part", 11, 2}}) {
        ResetWorld();
        Spawn(c.recipe, 5, 6);
        // Fatal on a mismatch, since the loop below reads exactly that many slots.
        ASSERT_EQ(World.EffectCount, c.count) << c.name;
        for (int32_t i = 0; i < c.count; ++i) {
            const TEffect& e = World.Effects[i];
            EXPECT_EQ(e.Name, c.name);
            EXPECT_EQ(e.X, 5);
            EXPECT_EQ(e.Y, c.y);
            EXPECT_EQ(e.Z, 6);
            EXPECT_EQ(e.Life, 255);
        }
    }
    // Each particle draws its own velocity: a spray is not one blob.
    ResetWorld();
    Spawn(Recipe::FireBurst, 0, 0);
    bool differ = false;
    // Compares with the first particle; one different velocity is enough.
    for (int32_t i = 1; i < World.EffectCount; ++i)
        differ |= World.Effects[i].VelX != World.Effects[0].VelX;
    EXPECT_TRUE(differ);
}

} // namespace
