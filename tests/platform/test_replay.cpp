// Replay files of mouse moves: a position anywhere in the int32 range moves the
// pointer there, and the motion saturates at the range's ends instead of
// wrapping round to the opposite direction.
#include "support/temp_dir.h"

#include <navro.h>
#include <navro_test.h>

#include <gtest/gtest.h>

#include <climits>

namespace {

struct Replay : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(VXT_Open(16, 16)); }
    void TearDown() override { VXT_Close(); }
    TempDir dir;
};

TEST_F(Replay, MouseMovesAcrossTheWholeRangeSaturateTheMotion) {
    dir.write("mouse.txt", "0 mouse_move 100 -20\n"
                           "1 mouse_move -2147483648 2147483647\n"
                           "2 mouse_move 2147483647 -2147483648\n"
                           "3 mouse_move 0 0\n"
                           "3 mouse_move -2147483648 0\n");
    ASSERT_TRUE(VXT_LoadReplay((dir.path() / "mouse.txt").c_str()));
    struct Step {
        int32_t x, y, dx, dy;
    } steps[] = {
        {100, -20, 100, -20},
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX},
        {INT_MAX, INT_MIN, INT_MAX, INT_MIN},
        {INT_MIN, 0, INT_MIN, INT_MAX}, // two moves in one frame: their sum saturates
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(&s - steps);
        VXT_Frame();
        EXPECT_EQ(Mouse_X(), s.x);
        EXPECT_EQ(Mouse_Y(), s.y);
        EXPECT_EQ(Mouse_DeltaX(), s.dx);
        EXPECT_EQ(Mouse_DeltaY(), s.dy);
    }
}

} // namespace
