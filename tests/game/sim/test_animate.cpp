// The animation step every object gets: teleports pulse, pickups spin, animated
// meshes in view step through their frames.
#include "support_fight.h"

#include "sim/handlers.h"
#include "sim/state.h"
#include "world/base.h"
#include "world/view.h"

#include <vector>

namespace {

struct Animation : FightTest {
    TFFAnimMesh mesh{};
    void SetUp() override {
        FightTest::SetUp();
        // Three frames and a box of half size 1 for the walkers and the player.
        mesh.FrameCount = 3;
        Base.AnimCount = 0;
        for (const char* name : {"enemy1.walk", "jinn.attack"})
            Base.AnimMeshes[Base.AnimCount++] = {name, &mesh, {1, 1, 1}, 1, {}};
        IndexBase();
    }
    void TearDown() override {
        Base.AnimCount = 0;
        IndexBase();
        FightTest::TearDown();
    }
    std::vector<int32_t> Frames(int32_t index, int steps) {
        std::vector<int32_t> frames;
        for (int i = 0; i < steps; ++i) {
            AnimateObject(At(index));
            frames.push_back(At(index).Frame);
        }
        return frames;
    }
};

TEST_F(Animation, TeleportsPulseAndPickupsSpin) {
    const int32_t tel = Add("a_tel", 0, 0, 10);
    At(tel).Counter = 560;
    std::vector<int32_t> pulse;
    for (int i = 0; i < 4; ++i) {
        AnimateObject(At(tel));
        pulse.push_back(At(tel).Counter);
    }
    EXPECT_EQ(pulse, (std::vector<int32_t>{580, 600, 100, 120}));
    EXPECT_EQ(At(tel).Angle, 34);
    for (const char* name : {"pow_boost", "heal", "shd", "gen1"}) {
        const int32_t o = Add(name, 0, 0, 7);
        AnimateObject(At(o));
        const bool spins = std::string(name) == "pow_boost" || std::string(name) == "heal";
        EXPECT_EQ(At(o).Angle, spins ? 9 : 7) << name;
    }
}

TEST_F(Animation, FramesAdvanceEveryThirdStepInView) {
    const int32_t walker = Add("enemy1.walk", 0, 0, 0, "fam");
    // Two steps add 0.5 each, the third moves on; from the last frame back to the first.
    EXPECT_EQ(Frames(walker, 10), (std::vector<int32_t>{0, 0, 1, 1, 1, 2, 0, 0, 0, 1}));

    // A standing player shows its first frame.
    const int32_t player = Add("jinn.attack", 0, 0, 0, "fam");
    At(player).Frame = 2;
    Game.Idle = 1;
    EXPECT_EQ(Frames(player, 4), (std::vector<int32_t>{0, 0, 0, 0}));
    Game.Idle = 0;
    EXPECT_EQ(Frames(player, 4), (std::vector<int32_t>{0, 0, 1, 1}));

    // Hidden, static, or out of view: the frame stays.
    At(walker).Frame = 1;
    At(walker).Active = 0;
    EXPECT_EQ(Frames(walker, 4), (std::vector<int32_t>{1, 1, 1, 1}));
    At(walker).Active = 1;
    At(walker).Kind = "sm";
    EXPECT_EQ(Frames(walker, 4), (std::vector<int32_t>{1, 1, 1, 1}));
    At(walker).Kind = "fam";
    ViewOnlyFrom(5);
    EXPECT_EQ(Frames(walker, 4), (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_EQ(At(walker).FrameTime, 0);
    At(walker).X = 4.5f; // its box reaches into the view
    EXPECT_EQ(Frames(walker, 3), (std::vector<int32_t>{1, 1, 2}));
}

} // namespace
