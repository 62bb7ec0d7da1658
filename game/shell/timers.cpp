// The timer procedures. Each runs from the engine's loop; the mode timers do
// their mode's work, the others test the mode themselves.
#include "shell.h"

#include "audio/music.h"
#include "gui/gui.h"
#include "screens/screens.h"
#include "sim/effects.h"
#include "sim/progress.h"
#include "sim/state.h"
#include "world/prepare.h"
#include "world/world.h"

#include <algorithm>

// Outlines edited in play (lifts, opened doors) come back from the objects, and
// objects the editor's sight test hid are shown again.
void RefreshTimerTick() {
    if (!GameTimer->Enabled || Running != 1) return;
    BuildOutlines();
    ActivateAll();
}

void LevelCheckTimerTick() {}

namespace {

void RemoveEnemies() {
    for (int32_t i = World.ObjectCount - 1; i >= 0; --i)
        if (World.Objects[i].Name.compare(0, 5, "enemy") == 0) RemoveObject(i);
}

// Slow Time tints the world red and widens the view; otherwise the level's light
// colour (white when the level has none) tints it and the view narrows back.
void TintWorld() {
    if (SlowTime) {
        Fov = std::min(Fov + 1, 100);
        Obj_SetMaterial(1, 2, 0x0000FF, 128);
        return;
    }
    Fov = std::max(Fov - 1, 90);
    Obj_SetMaterial(1, 2, static_cast<uint32_t>(LightColour), 128);
    if (LightColour == 0) Obj_SetMaterial(1, 2, 0xFFFFFF, 128);
}

void Pause() {
    GuiShow("wnd_pause", true);
    CursorShown = true;
    Running = 0;
}

} // namespace

// A level is played: the signs fade in, keys for pause and for clearing enemies,
// the world tint, and the pause while a level's message is read.
void GameTimerTick() {
    if (GoSign) GoAlpha = std::min(GoAlpha + 3, 255);
    if (LevelDone) WellAlpha = std::min(WellAlpha + 3, 255);
    SilenceMenuMusic();
    if (Key_Press(VK_F1)) RemoveEnemies();
    if (Key_Down(VK_ESCAPE) && Health > 0) Pause();
    TintWorld();
    if (GuiElement("wnd_intro").Visible) {
        Running = 0;
        CursorShown = true;
    }
}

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

void PickTimerTick() {}
