// The engine run as a game would run it, for tests that need it in a process of
// its own (signals): prints "running" from its first frame and "returned" when
// VX_Init has returned, then exits 0. "--window" uses the window back end;
// "--hang" stands for a game stuck in its draw callback: it prints "signalled"
// when a signal interrupts it and then waits for ever.
#include <navro.h>

#include <GL/gl.h>

#include <cerrno>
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
    const timespec wait = {3600, 0};
    while (nanosleep(&wait, nullptr) == 0 || errno != EINTR) {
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
