// The timer procedures. Each runs from the engine's loop; the mode timers do
// their mode's work, the others test the mode themselves.
#include "shell.h"

#include "sim/state.h"
#include "world/prepare.h"
#include "world/world.h"

// Outlines edited in play (lifts, opened doors) come back from the objects, and
// objects the editor's sight test hid are shown again.
void RefreshTimerTick() {
    if (!GameTimer->Enabled || Running != 1) return;
    BuildOutlines();
    ActivateAll();
}

void LevelCheckTimerTick() {}

void GameTimerTick() {}

void MenuTimerTick() {}

void EditorTimerTick() {}

void FadeTimerTick() {
    FadeAlpha += 3;
    if (FadeAlpha > 255) FadeAlpha = 255;
}

void PickTimerTick() {
    if (!EditorTimer->Enabled) return;
}
