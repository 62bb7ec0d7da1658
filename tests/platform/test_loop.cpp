// The loop's timers on the virtual clock, and the engine's screenshot key.
#include "support/temp_dir.h"
#include "support_png.h"

#include <navro_test.h>

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_calls;

void tick_a() {
    g_calls.push_back("a");
}
void tick_b() {
    g_calls.push_back("b");
}
void tick_slow() {
    g_calls.push_back("slow");
    U_Sleep(300); // a handler that blocks the loop, as the game's phase changes do
}

struct Loop : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(VXT_Open(64, 64));
        g_calls.clear();
    }
    void TearDown() override { VXT_Close(); }
    static int count(const char* name) {
        int n = 0;
        for (const auto& c : g_calls) n += c == name;
        return n;
    }
};

TEST_F(Loop, DueTimersRunInCreationOrder) {
    Timer_Create(tick_b, 20, 0);
    Timer_Create(tick_a, 20, 0);
    VXT_Frame(); // clock 0: nothing is due yet
    EXPECT_TRUE(g_calls.empty());
    VXT_Frame(); // clock 20
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b", "a"}));
}

TEST_F(Loop, RecordLayoutAndEnabledByte) {
    TTimer* timer = Timer_Create(tick_a, 20, 5);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(offsetof(TTimer, Enabled), 0u);
    EXPECT_EQ(offsetof(TTimer, Interval), 4u);
    EXPECT_EQ(timer->Tag, 5);
    timer->Enabled = 0;
    for (int i = 0; i < 10; ++i) VXT_Frame();
    EXPECT_EQ(count("a"), 0);
    timer->Enabled = 1;
    VXT_Frame();
    EXPECT_EQ(count("a"), 1);
}

TEST_F(Loop, IntervalChangeTakesEffectAtTheNextPass) {
    TTimer* timer = Timer_Create(tick_a, 20, 0);
    for (int i = 0; i < 11; ++i) VXT_Frame(); // 0 ... 200 ms
    EXPECT_EQ(count("a"), 10);
    timer->Interval = 40;
    g_calls.clear();
    for (int i = 0; i < 10; ++i) VXT_Frame(); // 200 more ms
    EXPECT_EQ(count("a"), 5);
}

TEST_F(Loop, ATimerThatFellBehindRunsOnceWithoutBurst) {
    Timer_Create(tick_a, 20, 0);
    VXT_Frame();
    VXT_AdvanceClock(1000); // fifty periods pass without a loop pass
    VXT_Frame();
    EXPECT_EQ(count("a"), 1);
    VXT_Frame();
    EXPECT_EQ(count("a"), 2) << "the period is kept after the late run";
}

TEST_F(Loop, BlockingHandlerDoesNotCauseCatchUpCalls) {
    Timer_Create(tick_slow, 20, 0);
    Timer_Create(tick_a, 20, 0);
    for (int i = 0; i < 5; ++i) VXT_Frame();
    // Each slow call moves the clock 300 ms, yet every timer runs at most once a pass.
    EXPECT_EQ(count("slow"), 4);
    EXPECT_EQ(count("a"), 4);
}

TEST_F(Loop, VirtualClockAdvancesPerFrameAndWithWaits) {
    const double start = U_GetTime();
    VXT_Frame();
    EXPECT_DOUBLE_EQ(U_GetTime() - start, 20.0);
    U_Sleep(300);
    EXPECT_DOUBLE_EQ(U_GetTime() - start, 320.0);
}

// What a 20 ms timer and the draw callback saw of each kind of edge, per call.
struct EdgeLog {
    std::vector<bool> key, click, release, wheel, pad;
    void read() {
        key.push_back(Key_Press(VK_SPACE));
        click.push_back(Mouse_Click(1));
        release.push_back(Mouse_Press(1));
        wheel.push_back(Mouse_WheelUp());
        pad.push_back(Pad_Press(PAD_A));
    }
    int total() const {
        int n = 0;
        for (const auto* v : {&key, &click, &release, &wheel, &pad})
            for (bool seen : *v) n += seen;
        return n;
    }
};
EdgeLog g_timerSaw, g_drawSaw;

TEST_F(Loop, ATimerSeesEachEdgeOnceThoughItWasNotDueInThePassOfTheEdge) {
    VXT_SetFrameStep(5); // four passes to each run of a 20 ms timer
    VXT_PadConnect(true);
    Timer_Create([] { g_timerSaw.read(); }, 20, 0);
    VX_RegProcedure(VX_PROC_DRAW, [] { g_drawSaw.read(); });
    g_timerSaw = g_drawSaw = EdgeLog{};
    VXT_Frame(); // at 0 ms: the timer is due at 20 and 40
    VXT_KeyDown(VK_SPACE);
    VXT_MouseButton(1, true);
    VXT_Wheel(1);
    VXT_PadButton(PAD_A, true);
    VXT_Frame();
    VXT_MouseButton(1, false);
    VXT_Frame();
    for (int i = 0; i < 8; ++i) VXT_Frame();

    ASSERT_EQ(g_timerSaw.key.size(), 2u);
    for (const auto* seen : {&g_timerSaw.key, &g_timerSaw.click, &g_timerSaw.release,
                             &g_timerSaw.wheel, &g_timerSaw.pad})
        EXPECT_EQ(*seen, (std::vector<bool>{true, false})) << "each edge once, at the next run";
    EXPECT_EQ(g_drawSaw.total(), 5) << "the draw callback sees each edge in its own pass only";
    EXPECT_TRUE(g_drawSaw.key[1] && g_drawSaw.click[1] && g_drawSaw.release[2]);
    EXPECT_FALSE(Key_Press(VK_SPACE)) << "outside a timer, the last pass's edges";
}

void draw_red() {
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

TEST_F(Loop, DrawCallbackRunsEveryFrameAndPixelsReadBack) {
    VX_RegProcedure(VX_PROC_DRAW, draw_red);
    VXT_Frame();
    uint8_t pixel[4];
    VXT_ReadPixels(10, 10, 1, 1, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(VXT_FrameCount(), 1);
}

TEST_F(Loop, ContextHasDepthAndStencil) {
    GLint depth = 0, stencil = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    EXPECT_GE(depth, 24);
    EXPECT_EQ(stencil, 8);
}

TEST_F(Loop, ResizeKeepsTheContextAndUpdatesTheCells) {
    GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEndList();
    VX_ChangeScreenOptions(100, 80, 32, 0, 1, 0);
    EXPECT_EQ(*static_cast<int32_t*>(P_GetParams(3)), 100);
    EXPECT_EQ(*static_cast<int32_t*>(P_GetParams(4)), 80);
    EXPECT_EQ(VX_GetOptions()->Width, 100);
    EXPECT_TRUE(glIsList(list)) << "GL objects survive a resize";
}

// F9 writes the last frame to the next free number, in every screen (the console
// open too), and the game never sees the key.
TEST_F(Loop, F9WritesTheNextFreeNumberedScreenshot) {
    TempDir dir;
    dir.enter();
    dir.write("shot0001.png", "a player's earlier shot");
    VX_RegProcedure(VX_PROC_DRAW, draw_red);
    VXT_Frame();
    VXT_KeyDown(VK_F9);
    VXT_Frame();
    EXPECT_FALSE(Key_Press(VK_F9));
    EXPECT_FALSE(Key_Down(VK_F9));
    EXPECT_EQ(dir.read("shot0001.png"), "a player's earlier shot");
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(png_size(dir.read("shot0002.png"), w, h));
    EXPECT_EQ(w, 64u);
    EXPECT_EQ(h, 64u);
    EXPECT_NE(std::string(VXT_LogText()).find("console: Screenshot saved: shot0002.png"),
              std::string::npos)
        << VXT_LogText();

    VXT_KeyRepeat(VK_F9); // holding the key takes no burst of shots
    VXT_KeyUp(VK_F9);
    Console_Active(1);
    VXT_KeyDown(VK_OEM_3);
    VXT_Frame();
    ASSERT_TRUE(Console_IsOpen());
    VXT_KeyDown(VK_F9);
    VXT_Frame();
    EXPECT_TRUE(U_FileExists("shot0003.png")) << "the console open";
    EXPECT_FALSE(U_FileExists("shot0004.png"));
}

int64_t ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Blocks freed in the middle of the heap stay with the process until it is
// trimmed; the loop trims it every two seconds.
TEST_F(Loop, FreedMemoryGoesBackToTheSystemWithinTwoSeconds) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed memory on purpose";
#endif
#endif
    constexpr size_t kBlock = 16 * 1024, kBlocks = 4096; // 64 MiB, each below mmap's size
    std::vector<char*> blocks(kBlocks);
    for (char*& b : blocks) {
        b = static_cast<char*>(std::malloc(kBlock));
        std::memset(b, 1, kBlock);
    }
    // Every 16th block stays, so no run of freed blocks reaches the heap's top.
    for (size_t i = 0; i < kBlocks; ++i)
        if (i % 16 != 0) {
            std::free(blocks[i]);
            blocks[i] = nullptr;
        }
    const int64_t freed = ResidentKiB();
    const double start = U_GetTime();
    for (int i = 0; i < 10000 && U_GetTime() - start < 2100; ++i) VXT_Frame();
    const int64_t after = ResidentKiB();
    for (char* b : blocks) std::free(b);
    EXPECT_LT(after, freed - 40 * 1024) << "resident KiB after the free " << freed;
}

} // namespace
