// The game shell: the entry sequence, the callbacks the engine calls, the seven
// timers and the console hooks. Everything the game does runs inside them.
#pragma once

#include <navro.h>
#include <navro3d.h>

#include <GL/glu.h>

#include <cstdint>
#include <string>

// Handles of the three mode timers; exactly one of them is enabled at a time.
extern TTimer* GameTimer;
extern TTimer* MenuTimer;
extern TTimer* EditorTimer;
extern TFont* Font;
extern TCamera3D* Camera;
extern GLUquadric* Quadric;
extern int32_t FadeAlpha;   // fade-in 0 ... 255, raised by the fade timer
extern int32_t ShowExtents; // console "v_ext": hides the HUD, shows outlines and extents

struct ShellOptions {
    bool headless = false;
    int64_t frames = 0; // 0: run until quit
    std::string screenshot;
    std::string log;
    std::string replay;
    bool seedFixed = false;
    uint32_t seed = 0;
};

// Parses the command line; false (with a message in error) on a bad argument.
// help is set for --help.
bool ParseShellOptions(int argc, char** argv, ShellOptions& options, bool& help,
                       std::string& error);
const char* ShellUsage();

// The entry sequence: timers, screen options, callbacks, then the engine's loop
// until the game quits.
int RunGame(const ShellOptions& options);

// The seven timers in their order, the three mode timers switched off.
void CreateTimers();
void SplashCallback();
void InitialiseCallback();

// Console "quit": releases the menu music, opens "play.url" if it exists, quits.
void QuitCommand(const char* args);

// The seven timer procedures, in creation order.
void RefreshTimerTick();
void LevelCheckTimerTick();
void GameTimerTick();
void MenuTimerTick();
void EditorTimerTick();
void FadeTimerTick();
void PickTimerTick();
