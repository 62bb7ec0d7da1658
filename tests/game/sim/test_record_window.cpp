// A game played in a real window (on Xvfb, with the player's keys and mouse sent
// through XTest, on the real clock) and recorded replays headless to the same world:
// the hash after every second of game time agrees. The windowed game ends by
// SIGTERM, so the recording is the one written as the loop ends on a signal.
#include "support_sim.h"

#include "platform/support_child.h"
#include "shell/shell.h"
#include "sim/state.h"
#include "support/temp_dir.h"

// GoogleTest first: Xlib's macros (None, Bool) would clash with its names.
#include <gtest/gtest.h>

#include <navro_test.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

int g_readyFd = -1; // told once the first pass runs, then once a level is in play

// The level's start takes longer on a loaded machine (its textures are loaded then):
// the keys are sent once the world is simulated, not after a fixed wait.
void ReportPlay() {
    static bool told = false;
    if (told || !Modes.GameTimer->Enabled || !Game.Running) return;
    told = true;
    if (g_readyFd >= 0 && write(g_readyFd, "p", 1) != 1) _exit(3);
}

// The hash timer starts in the first pass, by that pass's clock, which the replay
// shares; a timer created before the game starts would start by a clock the
// recording does not hold.
void StartHashing() {
    static bool started = false;
    if (started) return;
    started = true;
    Timer_Create(HashEverySecond, 1000, 0);
    Timer_Create(ReportPlay, 20, 0);
    if (g_readyFd >= 0 && write(g_readyFd, "r", 1) != 1) _exit(3);
}

// The game in a child process; its hashes come back through out, and ready reads
// a byte once the loop runs. The child of a windowed run ends by SIGTERM.
pid_t StartGame(int& out, int& ready, bool window, const std::string& record,
                const std::string& replay, int64_t frames) {
    int fds[2], readyFds[2];
    EXPECT_EQ(pipe(fds), 0);
    EXPECT_EQ(pipe(readyFds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        close(readyFds[0]);
        g_readyFd = readyFds[1];
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        VX_SetHeadless(window ? 0 : 1);
        Timer_Create(StartHashing, 0, 0);
        ShellOptions options;
        options.headless = !window;
        options.frames = frames;
        options.record = record;
        options.replay = replay;
        const int result = RunGame(options);
        RunSeconds.playerX = Game.PlayerX;
        const ssize_t wrote = write(fds[1], &RunSeconds, sizeof RunSeconds);
        _exit(result == 0 && wrote == sizeof RunSeconds ? 0 : 1);
    }
    close(fds[1]);
    close(readyFds[1]);
    out = fds[0];
    ready = readyFds[0];
    return child;
}

Seconds Finish(pid_t child, int out) {
    Seconds seconds;
    EXPECT_EQ(read(out, &seconds, sizeof seconds), static_cast<ssize_t>(sizeof seconds));
    close(out);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return seconds;
}

// The game's window, once it is on the screen.
Window FindGameWindow(Display* x) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(x, children[i], &name) && name && !std::strcmp(name, "Moonrise Trail") &&
            XGetWindowAttributes(x, children[i], &attributes) && attributes.map_state == IsViewable)
            found = children[i];
        if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
}

void Key(Display* x, KeySym key, bool down) {
    XTestFakeKeyEvent(x, XKeysymToKeycode(x, key), down, 0);
    XSync(x, False);
}
void Button(Display* x, bool down) {
    XTestFakeButtonEvent(x, 1, down, 0);
    XSync(x, False);
}
void Pause(int ms) {
    usleep(ms * 1000);
}

// The last frame the recording began: the replay runs the frames before it.
int64_t RecordedFrames(const std::string& text) {
    long long last = 0, frame = 0;
    char verb[16];
    size_t start = 0;
    while (start < text.size()) {
        if (std::sscanf(text.c_str() + start, "%lld %15s", &frame, verb) == 2 &&
            !std::strcmp(verb, "clock"))
            last = frame;
        start = text.find('\n', start);
        if (start == std::string::npos) break;
        ++start;
    }
    return last;
}

TEST(RecordWindow, XTestInputRecordedInAWindowReplaysHeadlessToTheSameWorld) {
    Xvfb server(1280, 1024);
    if (server.display().empty()) GTEST_SKIP() << server.why();
    setenv("DISPLAY", server.display().c_str(), 1);
    Display* x = XOpenDisplay(server.display().c_str());
    ASSERT_NE(x, nullptr);
    TempDir dir;
    dir.enter();
    WritePlayFolder(dir);

    int out = -1, ready = -1;
    const pid_t game = StartGame(out, ready, true, "run.rec", "", 0);
    pollfd running = {ready, POLLIN, 0};
    char byte = 0;
    ASSERT_TRUE(poll(&running, 1, 60000) == 1 && read(ready, &byte, 1) == 1)
        << "the game's loop did not start";
    Window window = 0;
    for (int tries = 0; tries < 200 && !window; ++tries, Pause(50)) window = FindGameWindow(x);
    ASSERT_NE(window, 0u) << "the game's window did not show";
    Pause(500);
    // Continue in the main menu (the focus follows the pointer), walk, turn, take
    // the Impulse Gun and fire while turning, step sideways.
    XWarpPointer(x, 0, window, 0, 0, 0, 0, 400, 280);
    XSync(x, False);
    Pause(200);
    Button(x, true);
    Pause(60);
    Button(x, false);
    ASSERT_TRUE(poll(&running, 1, 60000) == 1 && read(ready, &byte, 1) == 1 && byte == 'p')
        << "Continue did not start the level";
    close(ready);
    Pause(300);
    Key(x, XK_w, true);
    Pause(600);
    Key(x, XK_2, true);
    Pause(60);
    Key(x, XK_2, false);
    Button(x, true);
    for (int i = 0; i < 20; ++i, Pause(30)) {
        XTestFakeRelativeMotionEvent(x, i < 10 ? 6 : -4, 1, 0);
        XSync(x, False);
    }
    Button(x, false);
    Key(x, XK_d, true);
    Pause(500);
    Key(x, XK_d, false);
    Key(x, XK_w, false);
    Pause(500);
    kill(game, SIGTERM);
    const Seconds played = Finish(game, out);
    XCloseDisplay(x);

    const std::string text = dir.read("run.rec");
    ASSERT_NE(text.find(" key_down 87\n"), std::string::npos) << "W reached the game";
    EXPECT_NE(text.find(" mouse_down 1\n"), std::string::npos);
    EXPECT_GT(played.playerX, 1) << "the level was played";
    ASSERT_GE(played.count, 3);

    const pid_t replay = StartGame(out, ready, false, "", "run.rec", RecordedFrames(text));
    const Seconds replayed = Finish(replay, out);
    close(ready);
    ASSERT_EQ(replayed.count, played.count);
    for (int32_t s = 0; s < played.count; ++s)
        EXPECT_EQ(replayed.hashes[s], played.hashes[s]) << "after second " << s + 1;
    EXPECT_EQ(replayed.playerX, played.playerX);
}

} // namespace
