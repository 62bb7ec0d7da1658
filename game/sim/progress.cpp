// The level's progress: generators, completion and the way out to the shop.
#include "progress.h"
#include "player.h"
#include "sim.h"
#include "state.h"

#include "audio/music.h"
#include "audio/sounds.h"
#include "config/settings.h"
#include "gui/gui.h"
#include "world/view.h"
#include "world/world.h"

#include <navro.h>
#include <navro3d.h>

namespace {

constexpr int32_t kLeaveBlockMs = 500;

} // namespace

void LeaveForShop() {
    for (int32_t k = 0; k < 6; ++k) Game.CarriedAmmo[k] = k == 0 ? 99 : 0;
    StopLevelMusic();
    LevelState.WellAlpha = 0;
    LevelState.LevelDone = false;
    ClearWorld();
    ++Game.Level;
    Game.CursorShown = true;
    LevelState.FadeAlpha = 0;
    Cam3D_Set(View.Camera);
    U_Sleep(kLeaveBlockMs);
    PlaySound(Sounds, "el", 0);
    // Written at once (and safely, through a renamed temporary file), so "Continue"
    // resumes here even if the game ends in the shop.
    SaveProgress(Game.Level);
    // The shop is a menu screen: the world stands still until the next level starts.
    Game.Running = 0;
    Modes.GameTimer->Enabled = 0;
    Modes.MenuTimer->Enabled = 1;
    GuiShow("wnd_shop", true);
}

void LevelCheck() {
    // The "well" sign's sound, once while its fade passes this window.
    if (LevelState.WellAlpha > 128 && LevelState.WellAlpha < 150) PlaySimSound("well");
    // Only a level in play is checked: the menus' empty world would otherwise count
    // as done and carry that into the next level's first 300 ms, where a teleport
    // near the start would lead straight back to the shop.
    if (!Modes.GameTimer || !Modes.GameTimer->Enabled) return;
    LevelState.LevelDone = true;
    LevelState.Generators = 0;
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        if (World.Objects[i].Name != "gen1") continue;
        ++LevelState.Generators;
        LevelState.LevelDone = false;
    }
}
