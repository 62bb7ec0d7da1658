// The window back end in a real window on Xvfb, driven from a second X connection
// as a window manager or the player would: resizing, full screen by Alt+Enter,
// the pointer, the screenshot key, destruction from outside, and game controllers
// plugged in and out (SDL's virtual controllers, which go through the same events
// as real ones).
#include "support/pixels.h"
#include "support/temp_dir.h"
#include "support_child.h"
#include "support_png.h"

// GoogleTest first: Xlib's macros (None, Bool) would clash with its names.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int32_t kWidth = 200, kHeight = 150; // the game's frame
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlack = 0x000000;

// A test is a list of steps, each run every frame until it returns true; a step
// that takes longer than kStepSeconds fails the test and quits.
using Step = std::function<bool()>;
constexpr int kStepSeconds = 10;

struct StepRun {
    std::vector<Step> steps;
    size_t next = 0;
    Clock::time_point deadline;
    std::string failure;
    std::string waitingFor; // set by a step that polls, for the failure message
};
StepRun g_run;

// The game's picture: red, with a green 20 x 20 square in the top-left corner.
void draw_picture() {
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, kHeight - 20, 20, 20); // GL counts rows from the bottom
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void draw() {
    draw_picture();
    if (g_run.next >= g_run.steps.size()) {
        VX_Quit();
        return;
    }
    if (Clock::now() > g_run.deadline) {
        g_run.failure = "step " + std::to_string(g_run.next) + " timed out: " + g_run.waitingFor;
        VX_Quit();
        return;
    }
    if (g_run.steps[g_run.next]()) {
        ++g_run.next;
        g_run.deadline = Clock::now() + std::chrono::seconds(kStepSeconds);
        g_run.waitingFor.clear();
    }
}

Display* g_x = nullptr; // the test's own connection to the server

::Window x_window() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    auto* window = static_cast<SDL_Window*>(P_GetParams(1));
    return window && SDL_GetWindowWMInfo(window, &info) ? info.info.x11.window : 0;
}

// What the window shows, as the X server has it.
struct Shown {
    struct Free {
        void operator()(XImage* image) const { XDestroyImage(image); }
    };
    std::unique_ptr<XImage, Free> image;
    int w = 0, h = 0;
    uint32_t at(int px, int py) const {
        return image ? uint32_t(XGetPixel(image.get(), px, py) & 0xFFFFFF) : 0xFFFFFFFF;
    }
};

Shown grab() {
    Shown shown;
    XWindowAttributes attributes;
    XSync(g_x, False);
    if (!XGetWindowAttributes(g_x, x_window(), &attributes)) return shown;
    shown.w = attributes.width;
    shown.h = attributes.height;
    shown.image.reset(XGetImage(g_x, x_window(), 0, 0, shown.w, shown.h, AllPlanes, ZPixmap));
    return shown;
}

// Saves the window's picture as NV_SHOTS/<name>.png when NV_SHOTS is set.
void dump(const Shown& shown, const std::string& name) {
    const char* dir = std::getenv("NV_SHOTS");
    if (!dir || !*dir || !shown.image) return;
    std::vector<uint8_t> rgb;
    for (int py = 0; py < shown.h; ++py)
        for (int px = 0; px < shown.w; ++px) {
            const uint32_t c = shown.at(px, py);
            rgb.insert(rgb.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
        }
    stbi_write_png((std::string(dir) + "/" + name + ".png").c_str(), shown.w, shown.h, 3,
                   rgb.data(), shown.w * 3);
}

struct Expect {
    int x, y;
    uint32_t rgb;
};

// True when the window has the size and shows the colours; otherwise says what
// it shows instead, for the failure message.
bool window_shows(int w, int h, std::initializer_list<Expect> expected, const char* name) {
    const Shown shown = grab();
    if (shown.w != w || shown.h != h) {
        g_run.waitingFor = "window " + std::to_string(shown.w) + "x" + std::to_string(shown.h) +
                           ", expected " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    for (const Expect& e : expected) {
        if (shown.at(e.x, e.y) == e.rgb) continue;
        char text[128];
        std::snprintf(text, sizeof text, "(%d, %d) shows %06x, expected %06x", e.x, e.y,
                      shown.at(e.x, e.y), e.rgb);
        g_run.waitingFor = text;
        return false;
    }
    dump(shown, name);
    return true;
}

bool mouse_at(int x, int y) {
    g_run.waitingFor = "mouse at (" + std::to_string(Mouse_X()) + ", " + std::to_string(Mouse_Y()) +
                       "), expected (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return Mouse_X() == x && Mouse_Y() == y;
}

bool viewable() {
    XWindowAttributes attributes;
    return XGetWindowAttributes(g_x, x_window(), &attributes) && attributes.map_state == IsViewable;
}

// The player's keyboard: XTest events, as the server gets them from a device.
// The focus follows the pointer (the server's default, and evilwm's), so the
// pointer goes over the window first.
void press(std::initializer_list<KeySym> chord) {
    XWarpPointer(g_x, None, x_window(), 0, 0, 0, 0, 10, 10);
    for (KeySym key : chord) XTestFakeKeyEvent(g_x, XKeysymToKeycode(g_x, key), True, 0);
    for (auto key = std::rbegin(chord); key != std::rend(chord); ++key)
        XTestFakeKeyEvent(g_x, XKeysymToKeycode(g_x, *key), False, 0);
    XSync(g_x, False);
}

void resize_from_outside(int w, int h) {
    XResizeWindow(g_x, x_window(), w, h);
    XSync(g_x, False);
}

void point_at(int x, int y) {
    XWarpPointer(g_x, None, x_window(), 0, 0, 0, 0, x, y);
    XSync(g_x, False);
}

// Waits until the window is on the screen and has shown a few frames.
Step settle() {
    auto frames = std::make_shared<int>(0);
    return [frames] {
        g_run.waitingFor = "the window on the screen";
        return ++*frames >= 3 && x_window() != 0 && viewable();
    };
}

Step act(std::function<void()> action) {
    return [action] {
        action();
        return true;
    };
}

// One X server for the whole program: the engine keeps its connection to the
// display once video is up, as it keeps the headless display.
struct RealWindow : ::testing::Test {
    static inline Xvfb* server = nullptr;
    std::unique_ptr<Child> windowManager;

    static void SetUpTestSuite() {
        if (!server) server = new Xvfb(1280, 1024);
        if (!server->display().empty()) setenv("DISPLAY", server->display().c_str(), 1);
    }
    // The engine makes no X call after the last test, so the server may go.
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    void SetUp() override {
        if (server->display().empty()) GTEST_SKIP() << server->why();
        g_x = XOpenDisplay(server->display().c_str());
        ASSERT_NE(g_x, nullptr);
        g_run = StepRun{};
        VX_SetHeadless(0);
        VX_SetScreenOptions(kWidth, kHeight, 32, 0, 1, 0);
        VX_RegProcedure(VX_PROC_DRAW, draw);
    }
    void TearDown() override {
        VXT_Close();
        if (g_x) XCloseDisplay(g_x);
        g_x = nullptr;
    }

    // Full screen is the window manager's to grant (SDL asks it through
    // _NET_WM_STATE): a small real one, evilwm, ready once it announces itself.
    void start_window_manager() {
        windowManager =
            std::make_unique<Child>("evilwm", std::vector<std::string>{"-fn", "cursor"},
                                    std::vector<std::string>{"DISPLAY=" + server->display()});
        ASSERT_TRUE(windowManager->started());
        const Atom check = XInternAtom(g_x, "_NET_SUPPORTING_WM_CHECK", False);
        for (int tries = 0; tries < 500; ++tries) {
            Atom type;
            int format;
            unsigned long items, left;
            unsigned char* data = nullptr;
            XGetWindowProperty(g_x, DefaultRootWindow(g_x), check, 0, 1, False, AnyPropertyType,
                               &type, &format, &items, &left, &data);
            if (data) XFree(data);
            if (items > 0) return;
            usleep(10000);
        }
        FAIL() << "the window manager did not start";
    }

    // Runs the steps in the real loop; VX_Init returns when they are done.
    void run(std::vector<Step> steps) {
        g_run.steps = std::move(steps);
        g_run.deadline = Clock::now() + std::chrono::seconds(kStepSeconds);
        VX_Init(24, 0);
        EXPECT_EQ(g_run.failure, "");
        EXPECT_EQ(g_run.next, g_run.steps.size()) << "the loop ended early";
    }
};

// A window the window manager makes 400 x 450 shows the 200 x 150 frame at twice
// its size between bars above and below; 600 x 150, at its size between bars on
// the sides. The game keeps drawing and reading its frame in game pixels, and
// the pointer reports game pixels.
TEST_F(RealWindow, AResizedWindowLetterboxesTheFrameAndMapsThePointer) {
    run({settle(),
         [] {
             // Before any resize: the frame one to one.
             return window_shows(kWidth, kHeight, {{5, 5, kGreen}, {100, 100, kRed}},
                                 "window-1to1");
         },
         act([] { resize_from_outside(400, 450); }),
         [] {
             return window_shows(400, 450,
                                 {{200, 30, kBlack},
                                  {200, 440, kBlack},
                                  {2, 77, kGreen},
                                  {37, 112, kGreen},
                                  {45, 120, kRed},
                                  {200, 200, kRed},
                                  {398, 372, kRed},
                                  {200, 378, kBlack}},
                                 "window-letterbox");
         },
         [] {
             EXPECT_EQ(*static_cast<int32_t*>(P_GetParams(3)), kWidth);
             EXPECT_EQ(*static_cast<int32_t*>(P_GetParams(4)), kHeight);
             EXPECT_EQ(pixel(5, 5), (Rgba{0, 255, 0, 255})) << "reads the game's frame";
             EXPECT_EQ(pixel(kWidth - 1, kHeight - 1), (Rgba{255, 0, 0, 255}));
             point_at(100, 175);
             return true;
         },
         [] { return mouse_at(50, 50); }, act([] { point_at(100, 10); }),
         [] { return mouse_at(50, 0); }, // over the bar: the frame's edge
         act([] { point_at(399, 449); }), [] { return mouse_at(kWidth - 1, kHeight - 1); },
         act([] { resize_from_outside(600, 150); }),
         [] {
             return window_shows(600, 150,
                                 {{100, 75, kBlack},
                                  {500, 75, kBlack},
                                  {205, 5, kGreen},
                                  {300, 75, kRed},
                                  {399, 149, kRed}},
                                 "window-pillarbox");
         },
         act([] { point_at(300, 75); }), [] { return mouse_at(100, 75); }});
}

TEST_F(RealWindow, AltEnterTogglesDesktopFullScreen) {
    ASSERT_NO_FATAL_FAILURE(start_window_manager());
    static bool returnSeen;
    returnSeen = false;
    auto watchReturn = [](Step step) {
        return [step] {
            returnSeen = returnSeen || Key_Down(VK_RETURN) || Key_Press(VK_RETURN);
            return step();
        };
    };
    run({settle(), act([] {
             press({XK_Alt_L, XK_Return});
         }),
         watchReturn([] {
             // 1280 x 1024 fits the frame at 6.4 times: 1280 x 960, 32 rows of bar above.
             return VX_GetOptions()->FullScreen == 1 && window_shows(1280, 1024,
                                                                     {{640, 10, kBlack},
                                                                      {640, 1015, kBlack},
                                                                      {60, 90, kGreen},
                                                                      {640, 500, kRed}},
                                                                     "window-fullscreen");
         }),
         watchReturn([] {
             EXPECT_EQ(pixel(5, 5), (Rgba{0, 255, 0, 255}));
             EXPECT_EQ(VX_GetOptions()->Width, kWidth);
             press({XK_Alt_L, XK_Return});
             return true;
         }),
         watchReturn([] {
             return VX_GetOptions()->FullScreen == 0 &&
                    window_shows(kWidth, kHeight, {{5, 5, kGreen}, {100, 100, kRed}},
                                 "window-back");
         })});
    EXPECT_FALSE(returnSeen) << "Alt+Enter is the window's, not the game's";
}

TEST_F(RealWindow, F9WritesTheGameFrameAsANumberedPng) {
    TempDir dir;
    dir.enter();
    run({settle(), act([] {
             resize_from_outside(500, 500);
             press({XK_F9});
         }),
         [] {
             g_run.waitingFor = "shot0001.png";
             return U_FileExists("shot0001.png");
         }});
    // The game's frame, not the 500 x 500 window.
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(png_size(dir.read("shot0001.png"), w, h));
    EXPECT_EQ(w, uint32_t(kWidth));
    EXPECT_EQ(h, uint32_t(kHeight));
    EXPECT_NE(std::string(VXT_LogText()).find("Screenshot saved: shot0001.png"), std::string::npos)
        << VXT_LogText();
}

// Another client destroys the window (as a window manager's kill or a script can):
// the loop ends as after VX_Quit and VX_Init returns, instead of the process dying
// of an X error at the next swap.
TEST_F(RealWindow, AWindowDestroyedFromOutsideEndsTheLoop) {
    static int framesAfter;
    framesAfter = 0;
    g_run.steps = {settle(), act([] {
                       XDestroyWindow(g_x, x_window());
                       XSync(g_x, False);
                   }),
                   [] {
                       g_run.waitingFor = "the loop to end";
                       ++framesAfter;
                       return false;
                   }};
    g_run.deadline = Clock::now() + std::chrono::seconds(kStepSeconds);
    VX_Init(24, 0);
    EXPECT_EQ(g_run.failure, "");
    EXPECT_EQ(g_run.next, 2u);
    EXPECT_LT(framesAfter, 1000) << "it ended promptly";
}

// Two controllers plugged in: the first is the pad; unplugging it hands over to
// the second; unplugging that leaves no pad.
TEST_F(RealWindow, GameControllersArePluggedInAndOut) {
    static SDL_Joystick *firstStick, *secondStick;
    static bool pressedOnItsFrame, pressedOnlyOnce;
    // The test's own handle on a new virtual controller, to move its sticks.
    auto plug = [] {
        const int index =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        return SDL_JoystickOpen(index);
    };
    // Device indices shift as controllers go; the instance id stays.
    static auto unplug = [](SDL_Joystick* stick) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(stick);
        SDL_JoystickClose(stick);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    };
    run({settle(), act([&] { firstStick = plug(); }),
         [] {
             g_run.waitingFor = "the first controller";
             return Pad_Connected();
         },
         act([] {
             SDL_JoystickSetVirtualAxis(firstStick, SDL_CONTROLLER_AXIS_LEFTX, 16384);
             SDL_JoystickSetVirtualAxis(firstStick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
             SDL_JoystickSetVirtualButton(firstStick, SDL_CONTROLLER_BUTTON_A, 1);
         }),
         [] {
             g_run.waitingFor = "button A and the axes";
             if (!Pad_Down(PAD_A)) return false;
             pressedOnItsFrame = Pad_Press(PAD_A);
             // Half a push is (0.5 - 0.24) / 0.76 past the dead zone.
             EXPECT_NEAR(Pad_Axis(PAD_AXIS_LEFT_X), (0.5 - 0.24) / 0.76, 0.01);
             EXPECT_FLOAT_EQ(Pad_Axis(PAD_AXIS_TRIGGER_RIGHT), 1.0f);
             return true;
         },
         [&] {
             pressedOnlyOnce = !Pad_Press(PAD_A) && Pad_Down(PAD_A);
             secondStick = plug();
             return true;
         },
         [] {
             // Both plugged in: the first stays the pad.
             SDL_JoystickSetVirtualButton(secondStick, SDL_CONTROLLER_BUTTON_START, 1);
             return true;
         },
         [] {
             static int frames = 0;
             EXPECT_FALSE(Pad_Down(PAD_START)) << "the second controller is not the pad yet";
             if (++frames < 5) return false;
             unplug(firstStick);
             return true;
         },
         [] {
             g_run.waitingFor = "the second controller to take over";
             if (!Pad_Connected() || !Pad_Down(PAD_START)) return false;
             EXPECT_FALSE(Pad_Press(PAD_START)) << "held before it took over, not just pressed";
             EXPECT_FALSE(Pad_Down(PAD_A));
             EXPECT_EQ(Pad_Axis(PAD_AXIS_LEFT_X), 0.0f);
             return true;
         },
         act([] { unplug(secondStick); }),
         [] {
             g_run.waitingFor = "no pad";
             return !Pad_Connected() && !Pad_Down(PAD_START);
         }});
    EXPECT_TRUE(pressedOnItsFrame);
    EXPECT_TRUE(pressedOnlyOnce);
}

} // namespace
