// The timer procedures. Each runs from the engine's loop; the mode timers do
// their mode's work, the others test the mode themselves.
#include "shell.h"

#include "audio/music.h"
#include "screens/screens.h"
#include "sim/effects.h"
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

// Menus and shop: the shop's counters, the menu theme, the background streaks and
// a camera turning slowly on the spot at the menus' height; F12 opens the editor.
void MenuTimerTick() {
    ShopRefresh();
    MenuMusicTick();
    SpawnMenuStreaks();
    Cam3D_RotateRad(Camera, 0, 0.005f, 0);
    Fov = 80;
    Camera->View.Y = Camera->Pos.Y = 25.0f;
    if (Key_Down(VK_F12)) OpenEditor();
    UpdateEffects2d();
}

void EditorTimerTick() {}

void FadeTimerTick() {
    FadeAlpha += 3;
    if (FadeAlpha > 255) FadeAlpha = 255;
}

void PickTimerTick() {
    if (!EditorTimer->Enabled) return;
}
