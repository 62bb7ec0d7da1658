// SIGTERM (the desktop's log-out, `kill`) and SIGINT (Ctrl+C in a terminal) end
// the game as VX_Quit does: the loop finishes its pass and VX_Init returns, so
// the game ends as it would from its own Quit. The handler only sets a flag; it
// is reset after one signal, so a second one acts as usual when a game hangs.
#include "internal.h"

#include <csignal>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};
struct sigaction g_previous[2];
bool g_installed[2] = {};
volatile sig_atomic_t g_signalled = 0;

void on_signal(int) {
    g_signalled = 1;
}

} // namespace

namespace nv {

void catch_quit_signals() {
    g_signalled = 0;
    struct sigaction action = {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int i = 0; i < 2; ++i) {
        if (g_installed[i]) continue;
        struct sigaction current = {};
        sigaction(kSignals[i], nullptr, &current);
        // A signal the caller ignores (a background job's SIGINT) stays ignored, and
        // a handler of the caller's own stays in charge.
        if (current.sa_handler != SIG_DFL) continue;
        g_installed[i] = sigaction(kSignals[i], &action, &g_previous[i]) == 0;
    }
}

void release_quit_signals() {
    for (int i = 0; i < 2; ++i) {
        if (g_installed[i]) sigaction(kSignals[i], &g_previous[i], nullptr);
        g_installed[i] = false;
    }
    g_signalled = 0;
}

bool quit_signalled() {
    return g_signalled != 0;
}

} // namespace nv
