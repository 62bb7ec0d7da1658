// The drawing's shortcuts leave every pixel as it was: shipped levels seen from
// many places, both camera heights, drawn with the shortcuts on and off, must give
// the same frame byte for byte.
#include "support_render.h"

#include "render/render.h"
#include "sim/sim.h"
#include "sim/state.h"
#include "world/random.h"
#include "world/view.h"
#include "world/world.h"

#include <string>
#include <vector>

namespace {

using SamePixels = RenderTest;

struct Spot {
    float x, z;
};

// Floor tiles spread over the level, where the player can stand or nearly.
std::vector<Spot> Spots(int32_t every) {
    std::vector<Spot> spots;
    int32_t n = 0;
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& o = World.Objects[i];
        if (o.Name.rfind("floor", 0) == 0 && n++ % every == 0) spots.push_back({o.X, o.Z});
    }
    return spots;
}

// The camera as the game step puts it: behind the player, or high above him.
void Look(const Spot& s, int32_t angle, bool high) {
    PlacePlayer(angle, s.x, s.z);
    const float c = M_Cos(-angle), n = M_Sin(-angle);
    if (high) {
        View.Camera->Pos = {s.x - c, 20, s.z - n};
        View.Camera->View = {s.x + c * 5, 0, s.z + n * 5};
    } else {
        View.Camera->Pos = {s.x - c * 4, 8, s.z - n * 4};
        View.Camera->View = {s.x, 3, s.z};
    }
}

TEST_F(SamePixels, ShortcutsKeepShippedLevelsFrames) {
    // Level 0: shafts along the void, a teleport; 7: wall lifts; 8: islands seen across
    // the void, teleport pairs; 16: grey islands, lifts, shafts; 17: rooms and halls
    // of every kind of enemy.
    for (const int32_t level : {0, 7, 8, 16, 17}) {
        EmptyLevel(0);
        Mode(Modes.GameTimer);
        const std::string file =
            std::string(NV_RUN_DIR) + "/data/world/level" + std::to_string(level) + ".wld";
        ASSERT_TRUE(LoadLevelFile(file, false)) << file;
        GuiShow("wnd_intro", false);
        Game.Fov = 90;
        Game.Running = 0;
        Shot(); // a level without a sky takes its view distance in the first frame
        // The HUD's generator count, as its timer would set it: on a loaded machine the
        // timer may first fall due between the two frames compared.
        LevelCheck();
        int32_t views = 0;
        for (const Spot& s : Spots(9))
            for (int32_t angle = 0; angle < 360; angle += 90)
                for (const bool high : {false, true}) {
                    if ((views++ + angle / 90) % 3 != 0) continue; // a spread, not every view
                    SCOPED_TRACE("level " + std::to_string(level) + " at " + std::to_string(s.x) +
                                 ", " + std::to_string(s.z) + " heading " + std::to_string(angle) +
                                 (high ? " high" : " behind"));
                    Look(s, angle, high);
                    frame(2); // the new place reaches the view test of the world step
                    // The border lamps flicker by the random generator: both frames
                    // draw from the same state.
                    const uint32_t rng = Rng.State;
                    Render.Shortcuts = false;
                    const auto every = Shot();
                    Rng.State = rng;
                    Render.Shortcuts = true;
                    const auto culled = Shot();
                    ASSERT_EQ(every.size(), culled.size());
                    EXPECT_TRUE(every == culled) << Diff(every, culled).count << " pixels differ";
                }
    }
}

} // namespace
