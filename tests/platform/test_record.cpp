// Recording a run's input as a replay file: played back on the virtual clock, the
// replay gives the input modules and the timers the same state in every pass as
// the recorded run had, however long its passes were.
#include "support/temp_dir.h"

#include <navro_test.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// What the game could read in one pass's draw callback.
struct Seen {
    double clock;
    int32_t timerCalls;
    bool keyDown, keyPress;
    int32_t mouseX, mouseY, deltaX, deltaY;
    bool buttonDown, click, release, doubleClick, wheelUp, wheelDown;
    bool padOn, padDown, padPress;
    float padAxis;
    std::string text;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> g_seen;
int32_t g_timerCalls = 0;

void count_timer() {
    ++g_timerCalls;
}

void look() {
    g_seen.push_back({U_GetTime(), g_timerCalls, Key_Down('W'), Key_Press('W'), Mouse_X(),
                      Mouse_Y(), Mouse_DeltaX(), Mouse_DeltaY(), Mouse_Down(1), Mouse_Click(1),
                      Mouse_Press(1), Mouse_DblClick(1), Mouse_WheelUp(), Mouse_WheelDown(),
                      Pad_Connected(), Pad_Down(PAD_A), Pad_Press(PAD_A), Pad_Axis(PAD_AXIS_LEFT_X),
                      Key_EndReadText()});
}

// What a game sets up once the recording or the replay is in place: a 30 ms timer
// (started by the clock of then) and text capture.
void start_game() {
    g_seen.clear();
    g_timerCalls = 0;
    VX_RegProcedure(VX_PROC_DRAW, look);
    Timer_Create(count_timer, 30, 0);
    Key_BeginReadText("");
}

// Every kind of event, in passes of uneven length (as a window's are).
void play_scripted_run() {
    const double lengths[] = {3, 47, 11, 160, 7, 29, 90, 1.25, 400, 13, 33, 5, 18, 61};
    int frame = 0;
    for (const double length : lengths) {
        switch (frame++) {
        case 0:
            VXT_KeyDown('W');
            VXT_MouseMove(100, 50);
            break;
        case 1: // click and release in one pass: the release shows in the next
            VXT_MouseButton(1, true);
            VXT_MouseButton(1, false);
            break;
        case 2: // a double click, by the clock of the passes
            VXT_MouseButton(1, true);
            VXT_MouseMove(90, 40);
            VXT_MouseMove(95, 70);
            break;
        case 3:
            VXT_MouseButton(1, false);
            VXT_TypeText(" a  b ");
            VXT_Wheel(1);
            VXT_KeyRepeat('W');
            break;
        case 4:
            VXT_PadConnect(true);
            VXT_PadAxis(PAD_AXIS_LEFT_X, 0.7123456f);
            VXT_PadButton(PAD_A, true);
            break;
        case 5:
            VXT_PadButton(PAD_A, false);
            VXT_KeyUp('W');
            VXT_Wheel(-1);
            VXT_TypeText("\xD0\x96x"); // Cyrillic Zhe, then x
            break;
        case 6:
            VXT_PadAxis(PAD_AXIS_LEFT_X, -1.0f);
            VXT_KeyDown('W');
            break;
        default:
            break;
        }
        VXT_Frame();
        VXT_AdvanceClock(length);
    }
}

TEST(Record, ReplayGivesEveryPassTheRecordedInputAndClock) {
    TempDir dir;
    const std::string file = (dir.path() / "run.rec").string();
    ASSERT_TRUE(VXT_Open(320, 240));
    VXT_AdvanceClock(1234.5); // the recording starts later than the replay's clock at 0
    ASSERT_TRUE(VXT_StartRecording(file.c_str()));
    VXT_RecordSeed(4000000123u);
    start_game();
    play_scripted_run();
    ASSERT_TRUE(VXT_StopRecording());
    const std::vector<Seen> recorded = g_seen;
    VXT_Close();
    EXPECT_GT(recorded.back().timerCalls, 5);
    EXPECT_TRUE(recorded[2].doubleClick) << "the script has a double click";
    EXPECT_EQ(recorded[5].text, " a  b \xC6x") << "typed text keeps its blanks";

    // The replay starts the timer at the same clock and runs on its own 20 ms step.
    ASSERT_TRUE(VXT_Open(320, 240));
    ASSERT_TRUE(VXT_LoadReplay(file.c_str()));
    start_game();
    for (size_t i = 0; i < recorded.size(); ++i) VXT_Frame();
    uint32_t seed = 0;
    EXPECT_TRUE(VXT_ReplaySeed(&seed));
    EXPECT_EQ(seed, 4000000123u);
    VXT_Close();
    ASSERT_EQ(g_seen.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i)
        EXPECT_TRUE(g_seen[i] == recorded[i])
            << "pass " << i << ": clock " << g_seen[i].clock << " recorded " << recorded[i].clock;
}

// A pad found plugged in with a button held reads it held, not pressed; that
// settling is an event of its own and survives a second recording.
TEST(Record, ReplayedEventsAreRecordedAgain) {
    TempDir dir;
    dir.write("pad.replay", "0 pad_connect 1\n0 pad_down 0\n0 pad_settle\n"
                            "1 mouse_move 10 20 -3 4\n2 text   two blanks first\n");
    const std::string first = (dir.path() / "pad.replay").string();
    const std::string again = (dir.path() / "again.rec").string();
    for (const bool recordAgain : {true, false}) {
        SCOPED_TRACE(recordAgain ? "replayed and recorded" : "the recording replayed");
        ASSERT_TRUE(VXT_Open(64, 64));
        ASSERT_TRUE(VXT_LoadReplay(recordAgain ? first.c_str() : again.c_str()));
        if (recordAgain) {
            ASSERT_TRUE(VXT_StartRecording(again.c_str()));
        }
        start_game();
        for (int i = 0; i < 3; ++i) VXT_Frame();
        VXT_Close();
        ASSERT_EQ(g_seen.size(), 3u);
        EXPECT_TRUE(g_seen[0].padDown);
        EXPECT_FALSE(g_seen[0].padPress);
        EXPECT_EQ(g_seen[1].mouseX, 10);
        EXPECT_EQ(g_seen[1].deltaX, -3) << "the motion the window reported, not the jump";
        EXPECT_EQ(g_seen[1].deltaY, 4);
        EXPECT_EQ(g_seen[2].text, "  two blanks first");
    }
}

// The clock a replay gives is a time: lines without one are logged and skipped.
TEST(Record, ClockLinesWithoutATimeAreSkipped) {
    TempDir dir;
    dir.write("clock.replay", "clock nan\nclock 100\n0 clock inf\n1 clock 500\n2 clock -nan\n");
    ASSERT_TRUE(VXT_Open(64, 64));
    VXT_ClearLog();
    ASSERT_TRUE(VXT_LoadReplay((dir.path() / "clock.replay").c_str()));
    start_game();
    for (int i = 0; i < 3; ++i) VXT_Frame();
    const std::string log = VXT_LogText();
    VXT_Close();
    ASSERT_EQ(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0].clock, 100);
    EXPECT_EQ(g_seen[1].clock, 500);
    EXPECT_EQ(g_seen[2].clock, 520);
    EXPECT_NE(log.find("clock.replay:3: cannot read"), std::string::npos) << log;
    EXPECT_NE(log.find("clock.replay:5: cannot read"), std::string::npos) << log;
}

int g_quitAfter = 0;
int g_passes = 0;
void quit_by_call() {
    if (++g_passes == g_quitAfter) VX_Quit();
}
void quit_by_signal() {
    if (++g_passes == g_quitAfter) std::raise(SIGTERM);
}

// However the loop ends, the recording is written with every pass it ran.
TEST(Record, WrittenWhenTheLoopEnds) {
    struct Case {
        const char* how;
        VX_Procedure draw;
        int64_t frameLimit;
    };
    for (const Case c : {Case{"frame limit", nullptr, 7}, Case{"VX_Quit", quit_by_call, 0},
                         Case{"SIGTERM", quit_by_signal, 0}}) {
        SCOPED_TRACE(c.how);
        TempDir dir;
        const std::string file = (dir.path() / "end.rec").string();
        VX_SetHeadless(1);
        g_passes = 0;
        g_quitAfter = 7;
        if (c.draw) VX_RegProcedure(VX_PROC_DRAW, c.draw);
        VXT_SetFrameLimit(c.frameLimit);
        ASSERT_TRUE(VXT_StartRecording(file.c_str()));
        VXT_KeyDown('Q');
        VX_Init(24, 0);
        EXPECT_FALSE(VXT_Recording());
        const std::string text = dir.read("end.rec");
        EXPECT_NE(text.find("0 key_down 81\n"), std::string::npos) << text;
        EXPECT_NE(text.find("6 clock 120\n"), std::string::npos) << text;
        // A signal ends the loop at the start of the next pass, whose clock is kept.
        EXPECT_EQ(text.find("8 clock"), std::string::npos) << text;
        VXT_Close();
    }
}

// A path that cannot take the file is refused at the start, with the reason in the
// log and on the console; the run goes on unrecorded.
TEST(Record, PathThatCannotBeWrittenIsRefusedAtOnce) {
    TempDir dir;
    dir.write("plain.txt", "a file, not a folder");
    std::filesystem::create_directory(dir.path() / "folder");
    struct Case {
        std::string path, why;
    };
    const Case cases[] = {
        {"", "no file name"},
        {(dir.path() / "missing" / "run.rec").string(), "no such folder"},
        {(dir.path() / "plain.txt" / "run.rec").string(), "no such folder"},
        {(dir.path() / "folder").string(), "it is not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(VXT_Open(64, 64));
        VXT_ClearLog();
        EXPECT_FALSE(VXT_StartRecording(c.path.c_str()));
        EXPECT_FALSE(VXT_Recording());
        const std::string log = VXT_LogText();
        EXPECT_NE(log.find("cannot record to \"" + c.path + "\": " + c.why), std::string::npos)
            << log;
        EXPECT_NE(log.find("console: record: cannot record"), std::string::npos) << log;
        VXT_KeyDown('W');
        VXT_Frame();
        EXPECT_TRUE(Key_Down('W')) << "the run goes on";
        VXT_Close();
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "folder"));
}

} // namespace
