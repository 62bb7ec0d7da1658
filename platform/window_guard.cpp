// A window destroyed by another X client (a window manager's kill, a script) is
// not closed by SDL: the next swap draws into a window that no longer exists and
// Xlib's default error handler ends the process. The guard sees the window's
// DestroyNotify, and an error handler takes the errors about the lost window (and
// every error after it, while the engine winds down), so the loop ends as after
// VX_Quit. Other errors of the window's connection no longer end the process.
#include "sdl_internal.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

Display* g_display = nullptr;
Window g_window = 0;
XErrorHandler g_previous = nullptr;
volatile bool g_gone = false;
constexpr int kMaxLogged = 16;
int g_logged = 0;

// Xlib's error handler serves every connection of the process: errors of other
// connections go on to the handler that was there before. On the window's own
// connection an error that says the window is gone marks it lost; any other error
// (SDL focusing a window the window manager has not mapped yet, say) is logged and
// the game goes on, where Xlib's default would end the process.
int on_x_error(Display* display, XErrorEvent* error) {
    if (display != g_display) return g_previous ? g_previous(display, error) : 0;
    const bool aboutWindow = error->resourceid == g_window &&
                             (error->error_code == BadWindow || error->error_code == BadDrawable);
    if (g_gone || aboutWindow) {
        g_gone = true;
        return 0;
    }
    if (g_logged < kMaxLogged)
        nv::log_error("window: X error %d of request %d ignored%s", error->error_code,
                      error->request_code, ++g_logged == kMaxLogged ? " (no more are logged)" : "");
    return 0;
}

} // namespace

namespace nv {

void guard_window(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    g_display = info.info.x11.display;
    g_window = info.info.x11.window;
    g_gone = false;
    g_logged = 0;
    g_previous = XSetErrorHandler(on_x_error);
    // SDL turns DestroyNotify into no event of its own; the raw X events carry it.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void watch_window_event(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || !g_display) return;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == g_window) g_gone = true;
}

bool window_lost() {
    return g_gone;
}

void release_window_guard() {
    if (!g_display) return;
    XSync(g_display, False);
    XSetErrorHandler(g_previous);
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    g_display = nullptr;
    g_window = 0;
    g_previous = nullptr;
    g_gone = false;
}

} // namespace nv
