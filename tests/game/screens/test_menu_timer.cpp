// The menu timer's work and the frame passes of the menus: the background
// streaks, the turning camera, the title, the GUI pass and the cursor.
#include "support_game.h"

#include "config/settings.h"
#include "render/render.h"
#include "shell/shell.h"
#include "sim/sim.h"
#include "sim/state.h"
#include "world/random.h"
#include "world/view.h"
#include "world/world.h"

#include <cmath>

namespace {

using MenuTicks = GameTest;

// The rows that get a pair from a generator in this state: every row 0 ... H draws
// once, and a row whose draw is 1 draws four more (speed and size, left then right).
std::vector<int32_t> RowsWithStreaks(uint32_t state, int32_t height) {
    // Predicts the rows by making the spawner's draws itself, without touching the effects. It
    // leaves the generator moved on, so the caller has to seed it again before it spawns anything.
    SeedRandom(state);
    std::vector<int32_t> rows;
    for (int32_t y = 0; y <= height; ++y) {
        if (Random(100) != 1) continue;
        rows.push_back(y);
        // The values are thrown away, but the draws must be made: with one too few, every later
        // row would see a different number and the prediction would drift.
        for (int i = 0; i < 4; ++i) Random(16);
    }
    return rows;
}

TEST_F(MenuTicks, StreaksEnterInPairsFromBothEdgesOnRowsZeroToTheHeight) {
    // A row gets its pair in about one draw of 100, so a single round will probably miss the
    // bottom row. The loop therefore runs until that row has turned up, with 2000 rounds as its
    // limit.
    SeedRandom(7);
    bool bottomRow = false;
    for (int round = 0; round < 2000 && !bottomRow; ++round) {
        ScreenEffects.Effect2dCount = 0;
        const uint32_t state = Rng.State;
        const std::vector<int32_t> expected = RowsWithStreaks(state, Settings.ScreenHeight);
        // Goes back to the state the prediction started from, so that the spawner draws the same
        // sequence.
        SeedRandom(state);
        SpawnMenuStreaks();
        // An ASSERT, because the loop below reads expected[i / 2] and a surplus pair would index
        // past the vector's end.
        ASSERT_EQ(ScreenEffects.Effect2dCount, 2 * static_cast<int32_t>(expected.size()));
        ASSERT_EQ(ScreenEffects.Effect2dCount % 2, 0);
        for (int32_t i = 0; i < ScreenEffects.Effect2dCount; i += 2) {
            const TEffect2d& left = ScreenEffects.Effects2d[i];
            const TEffect2d& right = ScreenEffects.Effects2d[i + 1];
            EXPECT_EQ(left.Name, "static");
            EXPECT_EQ(left.Fade, 4);
            EXPECT_EQ(left.Colour, 0xFFFFFF);
            EXPECT_EQ(left.X, 0);
            EXPECT_EQ(right.X, Settings.ScreenWidth);
            EXPECT_EQ(left.Y, right.Y) << "both streaks of a row";
            EXPECT_EQ(left.Y, expected[i / 2]) << "a row whose draw is 1";
            EXPECT_TRUE(left.VelX >= 0 && left.VelX < 16 && right.VelX <= 0 && right.VelX > -16);
            EXPECT_TRUE(left.Size >= 0 && left.Size < 16 && right.Size >= 0 && right.Size < 16);
            EXPECT_TRUE(left.Y >= 0 && left.Y <= Settings.ScreenHeight);
            bottomRow |= left.Y == Settings.ScreenHeight;
        }
    }
    EXPECT_TRUE(bottomRow) << "the row at the screen's height takes part too";
}

TEST_F(MenuTicks, StreaksMoveOnlyWhileTheMenusRun) {
    ScreenEffects.Effect2dCount = 0;
    frame(10);
    ASSERT_GT(ScreenEffects.Effect2dCount, 0);
    const float x = ScreenEffects.Effects2d[0].X, vx = ScreenEffects.Effects2d[0].VelX;
    const int32_t life = ScreenEffects.Effects2d[0].Life;
    frame();
    EXPECT_FLOAT_EQ(ScreenEffects.Effects2d[0].X, x + vx);
    EXPECT_EQ(ScreenEffects.Effects2d[0].Life, life - 4);
    clickElement("btn_m_newgame");
    clickElement("btn_s_cont");
    const int32_t count = ScreenEffects.Effect2dCount;
    const float frozen = ScreenEffects.Effects2d[0].X;
    frame(5);
    EXPECT_EQ(ScreenEffects.Effect2dCount, count);
    EXPECT_FLOAT_EQ(ScreenEffects.Effects2d[0].X, frozen) << "a level keeps them still";
}

TEST_F(MenuTicks, CameraTurnsOnTheSpotAtTheMenusHeight) {
    // Start values that all differ from the menus' own, so the checks below hold only if the tick
    // writes them.
    Game.Fov = 95;
    View.Camera->Pos = {0, 3, 0};
    View.Camera->View = {10, 7, 0};
    frame();
    EXPECT_EQ(Game.Fov, 80);
    EXPECT_FLOAT_EQ(View.Camera->Pos.Y, 25);
    EXPECT_FLOAT_EQ(View.Camera->View.Y, 25);
    const auto heading = [] {
        return std::atan2(View.Camera->View.Z - View.Camera->Pos.Z,
                          View.Camera->View.X - View.Camera->Pos.X);
    };
    // Taken after the first frame, so exactly ten ticks lie between the two headings: 0.05 rad.
    // The camera starts out looking along +X, near heading 0 and far from the jump of atan2 at pi;
    // fabs accepts either direction of turning.
    const double before = heading();
    frame(10);
    EXPECT_NEAR(std::fabs(heading() - before), 10 * 0.005, 1e-4) << "0.005 rad per tick";
    EXPECT_FLOAT_EQ(View.Camera->Pos.X, 0) << "turning, not moving";
}

// White pixels of the box: the title's text and the cursor are drawn in white.
int WhitePixels(int32_t x0, int32_t y0, int32_t w, int32_t h) {
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    VXT_ReadPixels(x0, y0, w, h, rgba.data());
    int count = 0;
    for (size_t i = 0; i < rgba.size(); i += 4)
        count += rgba[i] > 200 && rgba[i + 1] > 200 && rgba[i + 2] > 200;
    return count;
}

TEST_F(MenuTicks, TheMenusShowTheVersionAndEveryScreenItsCursor) {
    // The cursor is white as well, so it is moved away from the title's box, which spans x 10 to
    // 99 and, at a height of 600, y 580 to 595.
    moveTo(700, 300);
    EXPECT_GT(WhitePixels(10, Settings.ScreenHeight - 20, 90, 16), 20) << "\"Version 1.0\"";
    const int32_t spin = Render.CursorSpin;
    frame(3);
    EXPECT_EQ(Render.CursorSpin, spin + 3) << "the cursor turns once per drawn frame";
    clickElement("btn_m_newgame");
    clickElement("btn_s_cont");
    // Waits out the fade-in of 85 ticks, so the missing white is not just a screen that is still
    // dark.
    frame(90);
    EXPECT_EQ(WhitePixels(10, Settings.ScreenHeight - 20, 90, 16), 0) << "no title in a level";
    const int32_t playing = Render.CursorSpin;
    frame(3);
    EXPECT_EQ(Render.CursorSpin, playing) << "no cursor while playing";
}

} // namespace
