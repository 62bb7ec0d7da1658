// The engine run as a game would run it, for tests that need it in a process of
// its own (signals): prints "running" from its first frame and "returned" when
// VX_Init has returned, then exits 0. "--window" uses the window back end;
// "--hang" stands for a game stuck in its draw callback: it prints "signalled"
// once the engine has taken a SIGTERM (its handler is then reset to the default)
// and waits for ever.
#include <navro.h>

#include <GL/gl.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

bool g_told = false;
bool g_hang = false;

void say(const char* line) {
    std::puts(line);
    std::fflush(stdout);
}

void draw() {
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (g_told) return;
    say("running");
    g_told = true;
    if (!g_hang) return;
    for (;;) {
        struct sigaction current = {};
        sigaction(SIGTERM, nullptr, &current);
        if (current.sa_handler == SIG_DFL) break;
        const timespec wait = {0, 5000000};
        nanosleep(&wait, nullptr);
    }
    say("signalled");
    for (;;) pause();
}

} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    g_hang = std::strcmp(mode, "--hang") == 0;
    VX_SetHeadless(std::strcmp(mode, "--window") == 0 ? 0 : 1);
    VX_SetScreenOptions(160, 120, 32, 0, 1, 0);
    VX_RegProcedure(VX_PROC_DRAW, draw);
    VX_Init(24, 0);
    say("returned");
    return 0;
}
