/*
 * Defines the shared state; a reset leaves the timer pointers in Modes alone.
 */
#include "state.h"

TGameState Game;
TLevelState LevelState;
TModes Modes;

void ResetGameState() {
    Game = TGameState{};
    LevelState = TLevelState{};
}
