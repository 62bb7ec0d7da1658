// The game shell: the entry sequence, the callbacks the engine calls, the seven
// timers and the console hooks. Everything the game does runs inside them, and
// they only hand over to the layer that owns the work; the handles they create
// are kept by their owners (the mode timers by the simulation, the camera by the
// world, the font and the quadric by the drawing).
#pragma once

#include <cstdint>
#include <string>

struct ShellOptions {
    bool headless = false;
    int64_t frames = 0; // 0: run until quit
    std::string screenshot;
    std::string log;
    std::string replay;
    std::string record; // the run's input is written here as a replay file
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
