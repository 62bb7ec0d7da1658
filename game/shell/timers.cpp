// The timer procedures. Each hands over to the layer that owns its work; the mode
// timers do their mode's work, the others test the mode themselves.
#include "shell.h"

#include "editor/editor.h"
#include "screens/screens.h"
#include "sim/sim.h"

void RefreshTimerTick() {
    RefreshStep();
}

void LevelCheckTimerTick() {
    LevelCheck();
}

void GameTimerTick() {
    GameTick();
}

void MenuTimerTick() {
    MenuTick();
}

void EditorTimerTick() {
    EditorTick();
}

void FadeTimerTick() {
    FadeStep();
}

void PickTimerTick() {
    PickTick();
}
