// The main loop, its timers and the clock, and the window options around them.
#include "internal.h"
#include "navro_test.h"

#include <GL/gl.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Runs the engine's frame loop and supplies its time. VX_Init opens the context and repeats
// loop_pass until g_quit is set, while VXT_Open and VXT_Frame let a caller step the same pass by
// hand. A pass settles the clock, takes events, runs due timers, draws and swaps, and later steps
// rely on that order. Window settings made before the context opens are only stored, and
// open_context applies them. U_GetTime picks between the virtual, the frozen and the real clock.
VX_Procedure g_procs[4] = {};
VX_TOptions g_options = {800, 600, 32, 0, 1, 0, 0, 0};
bool g_environmentRead = false;
bool g_headless = false;
bool g_contextOpen = false;
bool g_quit = false;
std::string g_title;
bool g_onTop = false;

// Slots are handed out in order and given back only all together by VXT_Close, so a pointer from
// Timer_Create stays valid until then.
TTimer g_timers[TIMER_CAPACITY] = {};
// The pass each timer last ran in (or was passed over disabled): it sees the input
// edges after it.
nv::EdgeStamp g_timerSeen[TIMER_CAPACITY] = {};
int32_t g_timerCount = 0;

double g_virtualTime = 0.0;
double g_frameStep = 20.0;
const auto g_realStart = std::chrono::steady_clock::now();
double g_lastRealTime = 0.0;
// A window run's clock while it is recorded (see nv::freeze_clock).
bool g_clockFrozen = false;
double g_frozenTime = 0.0;

int64_t g_frameCount = 0;
int64_t g_frameLimit = 0;
std::string g_screenshotFile;
int32_t g_fps = 0;
int32_t g_framesThisSecond = 0;
double g_secondStart = 0.0;
double g_lastTrim = 0.0;
constexpr double kTrimEveryMs = 2000.0;

// The environment is read once; VX_SetHeadless and VXT_SetFrameStep override it.
void choose_backend() {
    if (g_environmentRead) return;
    g_environmentRead = true;
    const char* env = std::getenv("NAVRO_HEADLESS");
    // Unset, empty and "0" all mean a window; other text, even "no", means headless.
    g_headless = env && std::strcmp(env, "0") != 0 && *env;
    if (const char* step = std::getenv("NAVRO_FRAME_MS"); step && std::atof(step) > 0)
        g_frameStep = std::atof(step);
}

bool open_context(int32_t depthBits, int32_t samples) {
    choose_backend();
    if (!nv::backend().open(g_options.Width, g_options.Height, depthBits, samples)) return false;
    g_contextOpen = true;
    g_options.Headless = g_headless ? 1 : 0;
    nv::set_screen_size(g_options.Width, g_options.Height);
    nv::capture_extensions();
    nv::backend().set_title(g_title.c_str());
    nv::backend().set_on_top(g_onTop);
    nv::backend().set_vsync(g_options.VSync != 0);
    nv::backend().show_cursor((nv::option_flags() & VX_SYSTEM_CURSOR) != 0);
    if (g_options.FullScreen)
        nv::backend().resize(g_options.Width, g_options.Height, 1, g_options.Centred);
    glClearColor(0, 0, 0, 1);
    // A new context blends (one, zero); the 2D calls expect the normal mode.
    FX_SetBlendMode(FX_BLEND_NORMAL);
    return true;
}

void run_timers() {
    for (int32_t i = 0; i < g_timerCount && !g_quit; ++i) {
        TTimer& timer = g_timers[i];
        if (!timer.Enabled || !timer.Proc) {
            // A disabled timer's mark moves along with the passes, so input made while it was off
            // is not delivered when it is enabled again.
            g_timerSeen[i] = nv::input_pass();
            continue;
        }
        const double now = U_GetTime();
        // With Interval 20 and Last 100, a pass at 125 runs the timer and sets Last to 120, so it
        // is next due at 140. If the next pass comes only at 170, it runs once, 140 is still 30
        // behind, and Last becomes 170.
        if (now - timer.Last < timer.Interval) continue;
        nv::input_edges_after(g_timerSeen[i]);
        timer.Proc();
        nv::input_edges_of_pass();
        g_timerSeen[i] = nv::input_pass();
        // Keep the period; a timer that fell further behind restarts from now instead
        // of calling its procedure again and again to catch up.
        timer.Last += timer.Interval > 0 ? timer.Interval : 0;
        if (now - timer.Last >= timer.Interval) timer.Last = now;
    }
}

// The rate is the plain number of frames in a span of at least 1000 ms, not divided by its length.
// With a virtual clock from 0 in steps of 20, the first span counts 51 frames (0 to 1000
// inclusive) and later ones 50.
void count_frame() {
    ++g_frameCount;
    ++g_framesThisSecond;
    const double now = U_GetTime();
    if (now - g_secondStart >= 1000.0) {
        g_fps = g_framesThisSecond;
        g_framesThisSecond = 0;
        g_secondStart = now;
    }
}

// Milliseconds since load, never less than an earlier result. freeze_clock may raise
// g_lastRealTime above the measured time; the result then stands still until the measurement
// catches up.
double real_time() {
    const auto elapsed = std::chrono::steady_clock::now() - g_realStart;
    const double now = std::chrono::duration<double, std::milli>(elapsed).count();
    if (now > g_lastRealTime) g_lastRealTime = now;
    return g_lastRealTime;
}

// Before anything of the pass reads the clock: a replay's clock for this pass, or
// a recorded window run's clock catching up with the real one.
void begin_pass_clock() {
    double ms = 0;
    if (nv::script_clock(g_frameCount, ms)) g_virtualTime = ms;
    // U_Sleep may have pushed the frozen time past the measured one, hence the larger of the two.
    if (g_clockFrozen && !g_headless) g_frozenTime = std::max(g_frozenTime, real_time());
    // Recorded after both adjustments, so the file holds the time this pass really works with.
    if (nv::recording()) nv::record_pass(g_frameCount, U_GetTime());
}

// The driver frees a frame's bins and buffers in many small pieces, and the
// allocator keeps freed pages for the process: one busy view (the extents'
// wireframes, a wide field of view) would leave its peak resident for the rest of
// the run. Every two seconds of the loop the free pages go back to the system
// (about 1.5 ms with a busy level's heap).
void give_back_free_memory() {
    const double now = U_GetTime();
    if (now >= g_lastTrim && now - g_lastTrim < kTrimEveryMs) return;
    g_lastTrim = now;
    malloc_trim(0);
}

void loop_pass() {
    begin_pass_clock();
    nv::input_begin_frame();
    // A closed or lost window and a quit signal end the loop before anything else
    // runs: there is no callback to finish.
    if (!nv::backend().poll_events() || nv::quit_signalled()) {
        g_quit = true;
        return;
    }
    nv::script_apply(g_frameCount);
    run_timers();
    glViewport(0, 0, nv::screen_width(), nv::screen_height());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    nv::apply_2d_projection();
    if (g_procs[VX_PROC_DRAW]) g_procs[VX_PROC_DRAW]();
    nv::close_open_batch();
    nv::backend().swap();
    count_frame();
    give_back_free_memory();
    if (g_headless) g_virtualTime += g_frameStep;
    if (g_frameLimit > 0 && g_frameCount >= g_frameLimit) g_quit = true;
}

// Draws a single frame ahead of the init callback, so it is what was last presented while that
// callback loads. It is not counted as a frame.
void show_splash() {
    if (!g_procs[VX_PROC_SPLASH]) return;
    glViewport(0, 0, nv::screen_width(), nv::screen_height());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    nv::apply_2d_projection();
    g_procs[VX_PROC_SPLASH]();
    nv::close_open_batch();
    nv::backend().swap();
}

} // namespace

namespace nv {

// Looked up anew at each call, so a context has to be closed under the same headless setting it
// was opened with.
const Backend& backend() {
    return headless() ? egl_backend() : sdl_backend();
}

bool headless() {
    choose_backend();
    return g_headless;
}

void window_full_screen_changed(bool on) {
    g_options.FullScreen = on ? 1 : 0;
}

void freeze_clock(bool on) {
    if (on && !g_clockFrozen) g_frozenTime = real_time();
    // The real clock has run on meanwhile, so it does not step back.
    if (!on && g_clockFrozen) g_lastRealTime = std::max(g_lastRealTime, g_frozenTime);
    g_clockFrozen = on;
}

void set_virtual_clock(double ms) {
    g_virtualTime = ms;
}

// Passing the height as bottom and 0 as top turns GL's upward y axis over: at 800 x 600, (0, 0) is
// the top left corner and (800, 600) the bottom right. The modelview matrix is left current and
// reset.
void apply_2d_projection() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, screen_width(), screen_height(), 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

} // namespace nv

extern "C" {

NAVRO_API void VX_RegProcedure(int32_t number, VX_Procedure proc) {
    if (number >= 0 && number < 4) g_procs[number] = proc;
}

NAVRO_API void VX_SetHeadless(int32_t on) {
    // The environment has to be read first; otherwise the first later read would overwrite the
    // value set here.
    choose_backend();
    g_headless = on != 0;
}

NAVRO_API void VX_Init(int32_t depthBits, int32_t samples) {
    choose_backend();
    if (!g_contextOpen && !open_context(depthBits, samples)) return;
    // Cleared before the callbacks run: a VX_Quit from before this call is forgotten, but one from
    // the splash or init callback ends the loop before its first pass.
    g_quit = false;
    nv::catch_quit_signals();
    show_splash();
    if (g_procs[VX_PROC_INIT]) g_procs[VX_PROC_INIT]();
    while (!g_quit) loop_pass();
    // The recording and the screenshot are finished while the context is still open, because the
    // final frame belongs to it.
    VXT_StopRecording();
    if (!g_screenshotFile.empty()) VXT_SaveScreenshot(g_screenshotFile.c_str());
    nv::backend().close();
    g_contextOpen = false;
    nv::release_quit_signals();
}

NAVRO_API void VX_Quit(void) {
    g_quit = true;
}

NAVRO_API void VX_SetScreenOptions(int32_t width, int32_t height, int32_t bpp, int32_t fullScreen,
                                   int32_t centred, int32_t refresh) {
    g_options.Width = width > 0 ? width : 800;
    g_options.Height = height > 0 ? height : 600;
    g_options.BPP = bpp;
    g_options.FullScreen = fullScreen;
    g_options.Centred = centred;
    g_options.Refresh = refresh;
    // With a context open, the screen size keeps describing the real window;
    // VX_ChangeScreenOptions is the call that resizes it.
    if (!g_contextOpen) nv::set_screen_size(g_options.Width, g_options.Height);
}

NAVRO_API void VX_ChangeScreenOptions(int32_t width, int32_t height, int32_t bpp,
                                      int32_t fullScreen, int32_t centred, int32_t refresh) {
    VX_SetScreenOptions(width, height, bpp, fullScreen, centred, refresh);
    if (!g_contextOpen) return;
    nv::backend().resize(g_options.Width, g_options.Height, fullScreen, centred);
    nv::set_screen_size(g_options.Width, g_options.Height);
}

// Returns the live options, not a copy. Width and height are refreshed from the current screen
// size only at this call.
NAVRO_API const VX_TOptions* VX_GetOptions(void) {
    g_options.Width = nv::screen_width();
    g_options.Height = nv::screen_height();
    return &g_options;
}

NAVRO_API void VX_SetVSync(int32_t on) {
    g_options.VSync = on ? 1 : 0;
    if (g_contextOpen) nv::backend().set_vsync(on != 0);
}

NAVRO_API void VX_SetWndName(const char* name) {
    g_title = name ? name : "";
    if (g_contextOpen) nv::backend().set_title(g_title.c_str());
}

NAVRO_API void VX_SetWndOnTop(int32_t on) {
    g_onTop = on != 0;
    if (g_contextOpen) nv::backend().set_on_top(g_onTop);
}

NAVRO_API int32_t VX_GetFPS(void) {
    return g_fps;
}

NAVRO_API TTimer* Timer_Create(VX_Procedure proc, int32_t intervalMs, int32_t tag) {
    if (g_timerCount >= TIMER_CAPACITY) {
        nv::log_error("Timer_Create: all %d timers are in use", TIMER_CAPACITY);
        return nullptr;
    }
    TTimer& timer = g_timers[g_timerCount++];
    timer.Enabled = 1;
    timer.Interval = intervalMs;
    timer.Tag = tag;
    timer.Proc = proc;
    // Counting from now makes the first run come one full interval after creation.
    timer.Last = U_GetTime();
    g_timerSeen[g_timerCount - 1] = nv::input_pass();
    return &timer;
}

// A call before the context opens must already know which clock applies, so the back end choice is
// settled first.
NAVRO_API double U_GetTime(void) {
    choose_backend();
    if (g_headless) return g_virtualTime;
    return g_clockFrozen ? g_frozenTime : real_time();
}

NAVRO_API void U_Sleep(int32_t ms) {
    if (ms <= 0) return;
    if (nv::headless()) {
        // Headless, no real time is spent: the clock jumps by ms and the call returns.
        g_virtualTime += ms;
        return;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // Naps of 1 ms repeat until the deadline, so a nap cut short by a signal does not shorten the
    // whole sleep.
    while (std::chrono::steady_clock::now() < until) {
        struct timespec pause = {0, 1000000};
        nanosleep(&pause, nullptr);
    }
    // Adds the requested time, not the measured one, so that a replay's virtual clock, which also
    // moves by ms, agrees.
    if (g_clockFrozen) g_frozenTime += ms;
}

NAVRO_API bool VXT_Open(int32_t width, int32_t height) {
    VX_SetHeadless(1);
    // A context that is already open is kept, and the size asked for is ignored.
    if (g_contextOpen) return true;
    g_options.Width = width;
    g_options.Height = height;
    g_quit = false;
    return open_context(24, 0);
}

// Headless mode and the frame step survive, so a following VXT_Open runs at the same pace. Timer
// pointers handed out earlier must not be used afterwards, since their slots are cleared and given
// out again.
NAVRO_API void VXT_Close(void) {
    VXT_StopRecording();
    if (g_contextOpen) nv::backend().close();
    g_contextOpen = false;
    for (auto& proc : g_procs) proc = nullptr;
    for (auto& timer : g_timers) timer = TTimer{};
    g_timerCount = 0;
    g_options = {800, 600, 32, 0, 1, 0, 0, 0};
    g_virtualTime = 0.0;
    g_frameCount = 0;
    g_frameLimit = 0;
    g_screenshotFile.clear();
    g_fps = g_framesThisSecond = 0;
    g_secondStart = 0.0;
    g_quit = false;
    g_title.clear();
    nv::input_reset();
    nv::script_reset();
    nv::console_reset();
    nv::textures_reset();
    nv::state2d_reset();
    nv::draw2d_reset();
    nv::fonts_reset();
    nv::sound_reset();
    nv::mixer_reset();
    nv::ini_reset();
    nv::engine_reset();
}

NAVRO_API void VXT_Frame(void) {
    if (!g_contextOpen) return;
    loop_pass();
}

NAVRO_API void VXT_SetFrameStep(double ms) {
    if (ms > 0) g_frameStep = ms;
}
NAVRO_API void VXT_AdvanceClock(double ms) {
    if (ms > 0) g_virtualTime += ms;
}
NAVRO_API int64_t VXT_FrameCount(void) {
    return g_frameCount;
}
// The limit is compared with the total frame count, not with frames from this call on: after 100
// frames, a limit of 120 leaves 20. Zero or less removes it.
NAVRO_API void VXT_SetFrameLimit(int64_t frames) {
    g_frameLimit = frames > 0 ? frames : 0;
}
NAVRO_API void VXT_SetScreenshotFile(const char* file) {
    g_screenshotFile = file ? file : "";
}

} // extern "C"
