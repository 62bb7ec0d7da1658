// The gamepad scripted headless, as SDL's controller events would drive it: plugging
// in and out, the dead zones, presses, and the replay verbs.
#include "support/log_lines.h"
#include "support/temp_dir.h"

#include <navro_test.h>

#include <gtest/gtest.h>

namespace {

struct Gamepad : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(VXT_Open(16, 16)); }
    void TearDown() override { VXT_Close(); }
};

TEST_F(Gamepad, PluggingInAndOutStartsFromAPadAtRest) {
    VXT_PadAxis(PAD_AXIS_LEFT_X, 1);
    VXT_PadButton(PAD_A, true);
    VXT_Frame();
    EXPECT_FALSE(Pad_Connected());
    EXPECT_EQ(Pad_Axis(PAD_AXIS_LEFT_X), 0.0f) << "no pad, no axis";
    EXPECT_FALSE(Pad_Down(PAD_A));

    VXT_PadConnect(true);
    VXT_PadAxis(PAD_AXIS_LEFT_X, 1);
    VXT_PadButton(PAD_A, true);
    VXT_Frame();
    EXPECT_TRUE(Pad_Connected());
    EXPECT_EQ(Pad_Axis(PAD_AXIS_LEFT_X), 1.0f);
    EXPECT_TRUE(Pad_Down(PAD_A));

    VXT_PadConnect(false);
    VXT_Frame();
    EXPECT_FALSE(Pad_Connected());
    EXPECT_FALSE(Pad_Down(PAD_A)) << "an unplugged pad holds nothing";
    VXT_PadConnect(true);
    VXT_Frame();
    EXPECT_EQ(Pad_Axis(PAD_AXIS_LEFT_X), 0.0f) << "plugged in again, at rest";
    EXPECT_FALSE(Pad_Down(PAD_A));
    EXPECT_EQ(Pad_Axis(-1), 0.0f);
    EXPECT_EQ(Pad_Axis(PAD_AXIS_COUNT), 0.0f);
    EXPECT_FALSE(Pad_Down(PAD_BUTTON_COUNT));
}

TEST_F(Gamepad, ButtonsAreHeldAndPressedForOneFrameLikeKeys) {
    VXT_PadConnect(true);
    VXT_PadButton(PAD_RIGHT_SHOULDER, true);
    VXT_Frame();
    EXPECT_TRUE(Pad_Press(PAD_RIGHT_SHOULDER));
    EXPECT_TRUE(Pad_Down(PAD_RIGHT_SHOULDER));
    EXPECT_FALSE(Pad_Press(PAD_LEFT_SHOULDER));
    VXT_Frame();
    EXPECT_FALSE(Pad_Press(PAD_RIGHT_SHOULDER)) << "only the frame it went down";
    EXPECT_TRUE(Pad_Down(PAD_RIGHT_SHOULDER));
    VXT_PadButton(PAD_RIGHT_SHOULDER, true); // a repeated down is no new press
    VXT_Frame();
    EXPECT_FALSE(Pad_Press(PAD_RIGHT_SHOULDER));
    VXT_PadButton(PAD_RIGHT_SHOULDER, false);
    VXT_Frame();
    EXPECT_FALSE(Pad_Down(PAD_RIGHT_SHOULDER));
    // Down and up within one frame still counts as a press.
    VXT_PadButton(PAD_START, true);
    VXT_PadButton(PAD_START, false);
    VXT_Frame();
    EXPECT_TRUE(Pad_Press(PAD_START));
    EXPECT_FALSE(Pad_Down(PAD_START));
}

// Raw positions in, what the game reads out.
TEST_F(Gamepad, DeadZonesAreRoundOnSticksAndRescaledPastTheirEdge) {
    struct Case {
        float x, y;         // the stick's raw position
        float readX, readY; // Pad_Axis
    };
    const float past = (0.5f - 0.24f) / 0.76f;
    const Case sticks[] = {
        {0.0f, 0.0f, 0, 0},
        {0.1f, -0.1f, 0, 0},   // resting drift
        {0.2f, 0.1f, 0, 0},    // 0.22 from the centre: still inside
        {0.24f, 0.0f, 0, 0},   // on the edge
        {0.5f, 0.0f, past, 0}, // rises from 0 past the edge
        {0.0f, -1.0f, 0, -1},  // pushed up: -1, no sideways drift
        {1.0f, 0.0f, 1, 0},
        {1.0f, 1.0f, 0.7071f, 0.7071f}, // a square gate's corner is no faster
        {-2.0f, 0.0f, -1, 0},           // out of range is clamped
    };
    VXT_PadConnect(true);
    for (const Case& c : sticks) {
        VXT_PadAxis(PAD_AXIS_RIGHT_X, c.x);
        VXT_PadAxis(PAD_AXIS_RIGHT_Y, c.y);
        VXT_Frame();
        EXPECT_NEAR(Pad_Axis(PAD_AXIS_RIGHT_X), c.readX, 1e-4) << c.x << ", " << c.y;
        EXPECT_NEAR(Pad_Axis(PAD_AXIS_RIGHT_Y), c.readY, 1e-4) << c.x << ", " << c.y;
        EXPECT_EQ(Pad_Axis(PAD_AXIS_LEFT_X), 0.0f) << "the other stick is apart";
    }
    const float triggers[][2] = {{0, 0}, {0.1f, 0}, {0.12f, 0}, {0.56f, 0.5f}, {1, 1}, {-1, 0}};
    for (const auto& t : triggers) {
        VXT_PadAxis(PAD_AXIS_TRIGGER_LEFT, t[0]);
        VXT_Frame();
        EXPECT_NEAR(Pad_Axis(PAD_AXIS_TRIGGER_LEFT), t[1], 1e-4) << t[0];
    }
}

TEST_F(Gamepad, ReplayVerbsScriptThePadByFrame) {
    TempDir dir;
    dir.write("pad.txt", "0 pad_connect 1\n"
                         "1 pad_axis 0 -1\n"
                         "1 pad_axis 5 0.56\n"
                         "2 pad_down 6\n"
                         "3 pad_up 6\n"
                         "4 pad_axis 0\n"
                         "4 pad_down\n"
                         "5 pad_connect 0\n");
    ASSERT_TRUE(VXT_LoadReplay((dir.path() / "pad.txt").c_str()));
    EXPECT_EQ(count_log_lines("error"), 2) << "the two lines without their arguments";
    VXT_Frame();
    EXPECT_TRUE(Pad_Connected());
    VXT_Frame();
    EXPECT_EQ(Pad_Axis(PAD_AXIS_LEFT_X), -1.0f);
    EXPECT_NEAR(Pad_Axis(PAD_AXIS_TRIGGER_RIGHT), 0.5f, 1e-4);
    VXT_Frame();
    EXPECT_TRUE(Pad_Press(PAD_START));
    VXT_Frame();
    EXPECT_FALSE(Pad_Down(PAD_START));
    VXT_Frame();
    VXT_Frame();
    EXPECT_FALSE(Pad_Connected());
}

} // namespace
