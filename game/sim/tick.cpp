// The game timer's tick and the small periodic steps around it.
#include "sim.h"
#include "state.h"

#include "audio/music.h"
#include "gui/gui.h"
#include "world/prepare.h"
#include "world/world.h"

#include <navro3d.h>

#include <algorithm>

namespace {

void RemoveEnemies() {
    for (int32_t i = World.ObjectCount - 1; i >= 0; --i)
        if (World.Objects[i].Name.compare(0, 5, "enemy") == 0) RemoveObject(i);
}

// Slow Time tints the world red and widens the view; otherwise the level's light
// colour (white when the level has none) tints it and the view narrows back.
void TintWorld() {
    if (Game.SlowTime) {
        Game.Fov = std::min(Game.Fov + 1, 100);
        Obj_SetMaterial(1, 2, 0x0000FF, 128);
        return;
    }
    Game.Fov = std::max(Game.Fov - 1, 90);
    Obj_SetMaterial(1, 2, static_cast<uint32_t>(World.LightColour), 128);
    if (World.LightColour == 0) Obj_SetMaterial(1, 2, 0xFFFFFF, 128);
}

void Pause() {
    GuiShow("wnd_pause", true);
    Game.CursorShown = true;
    Game.Running = 0;
}

} // namespace

void GameTick() {
    if (LevelState.GoSign) LevelState.GoAlpha = std::min(LevelState.GoAlpha + 3, 255);
    if (LevelState.LevelDone) LevelState.WellAlpha = std::min(LevelState.WellAlpha + 3, 255);
    SilenceMenuMusic();
    if (Key_Press(VK_F1)) RemoveEnemies();
    // The pad's Start pauses as Esc does.
    if ((Key_Down(VK_ESCAPE) || Pad_Down(PAD_START)) && Game.Health > 0) Pause();
    TintWorld();
    if (GuiElement("wnd_intro").Visible) {
        Game.Running = 0;
        Game.CursorShown = true;
    }
    if (Game.Running == 1) {
        AnimateWorld();
        WorldStep();
    } else {
        RestLook();
    }
}

// Outlines edited in play (lifts, opened doors) come back from the objects, and
// objects the editor's sight test hid are shown again.
void RefreshStep() {
    if (!Modes.GameTimer->Enabled || Game.Running != 1) return;
    BuildOutlines();
    ActivateAll();
}

void FadeStep() {
    LevelState.FadeAlpha = std::min(LevelState.FadeAlpha + 3, 255);
}
