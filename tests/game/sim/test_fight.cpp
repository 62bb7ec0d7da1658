// A scripted fight in a walled arena: the player shoots the nearest enemy with the
// Plasma Gun's rhythm until one enemy of each kind is dead, then the boss steps
// out of its trigger, once, and the fight ends when it dies. The same seed plays
// the same fight.
#include "support_fight.h"

#include "sim/state.h"
#include "world/random.h"

#include <navro.h>

#include <cmath>

namespace {

struct Outcome {
    int32_t stepsToClear = 0, stepsToBoss = 0, stepsToEnd = 0;
    int32_t bossesReleased = 0;
    int32_t health = 0;
    std::string drops;
};

struct Fight : FightTest {
    // One plasma shot from the player at the nearest living enemy.
    static void ShootNearest() {
        int32_t target = -1;
        float best = 1e9f;
        for (int32_t i = 0; i < World.ObjectCount; ++i) {
            const TMinimal& o = World.Objects[i];
            if (o.Name.compare(0, 5, "enemy") != 0) continue;
            const float d = std::hypot(o.X, o.Z);
            if (d < best) best = d, target = i;
        }
        if (target < 0) return;
        const TMinimal& o = World.Objects[target];
        const int32_t angle = -M_Round(std::atan2(o.Z, o.X) * 180 / M_PI);
        AddObject("sm", "fireball3", M_Cos(-angle), M_Sin(-angle), angle, 0, 1, 0);
    }

    Outcome Play(uint32_t seed) {
        ResetWorld();
        ResetGameState();
        SeedRandom(seed);
        Game.Running = 1;
        Game.Weapon = 5;
        Game.Health = 1 << 30; // the script plays on whatever the enemies do
        AddOutline("wall", {{-30, -30}, {30, -30}, {30, 30}, {-30, 30}, {-30, -30}});
        World.BossLevel = 1;
        Add("a_boss", 20, 0);
        Add("jinn.attack", 0, 0, 0, "fam");
        const float spots[][2] = {{15, 5}, {-15, 8}, {5, -18}, {-12, -14}, {18, -12}};
        for (int32_t kind = 1; kind <= 5; ++kind)
            Add("enemy" + std::to_string(kind) + ".walk", spots[kind - 1][0], spots[kind - 1][1],
                Random(360), "fam");

        Outcome out;
        bool bossOut = false;
        for (int32_t step = 1; step <= 30000; ++step) {
            if (step % 5 == 0) ShootNearest(); // 100 ms between plasma shots
            Step();
            const int32_t bosses = CountObjects("enemy6.walk");
            if (bosses > 0 && !bossOut) ++out.bossesReleased, bossOut = true;
            if (bosses == 0) bossOut = false;
            if (!out.stepsToClear && LevelState.BossFight) out.stepsToClear = step;
            if (out.stepsToClear && !out.stepsToBoss && bosses) out.stepsToBoss = step;
            if (out.stepsToBoss && LiveEnemies() == 0) {
                out.stepsToEnd = step;
                break;
            }
        }
        // A few more steps: nothing else comes out of the trigger.
        for (int i = 0; i < 200; ++i) Step();
        out.bossesReleased += CountObjects("enemy6.walk");
        out.health = Game.Health;
        for (int32_t i = 0; i < World.ObjectCount; ++i) {
            const std::string& name = World.Objects[i].Name;
            if (name == "heal" || name == "mon" || name == "shd" || name == "slm" || name == "spd")
                out.drops += name + " ";
        }
        return out;
    }
};

TEST_F(Fight, EveryKindFallsThenTheBossOnceAndTheFightEnds) {
    const Outcome first = Play(2024);
    ASSERT_GT(first.stepsToClear, 0) << "the five kinds fell";
    // The boss steps out at once: its trigger's update follows the last death.
    EXPECT_LE(first.stepsToBoss - first.stepsToClear, 1);
    ASSERT_GT(first.stepsToEnd, first.stepsToBoss) << "the boss fell";
    EXPECT_GE(first.stepsToEnd - first.stepsToBoss, 5 * 335 / 2) << "670 points at 2 a shot";
    EXPECT_EQ(first.bossesReleased, 1);
    EXPECT_EQ(LiveEnemies(), 0);
    EXPECT_LT(first.health, 1 << 30) << "the enemies fought back";

    const Outcome again = Play(2024);
    EXPECT_EQ(again.stepsToClear, first.stepsToClear);
    EXPECT_EQ(again.stepsToEnd, first.stepsToEnd);
    EXPECT_EQ(again.health, first.health);
    EXPECT_EQ(again.drops, first.drops);
}

} // namespace
