// The menu timer's step, shared by the main menu, the preferences and the shop.
#include "screens.h"

#include "audio/music.h"
#include "config/settings.h"
#include "sim/sim.h"
#include "sim/state.h"
#include "world/view.h"
#include "world/world.h"

#include <navro3d.h>

// A camera turning slowly on the spot at the menus' height behind the windows.
void MenuTick() {
    ShopRefresh();
    MenuMusicTick(Settings.MusicOn);
    SpawnMenuStreaks();
    TCamera3D* camera = View.Camera;
    Cam3D_RotateRad(camera, 0, 0.005f, 0);
    Game.Fov = 80;
    camera->View.Y = camera->Pos.Y = 25.0f;
    if (Key_Down(VK_F12)) OpenEditor();
    UpdateEffects2d();
    AnimateWorld();
}
