#include "render.h"

#include "config/settings.h"
#include "gui/gui.h"
#include "sim/state.h"
#include "world/base.h"
#include "world/view.h"
#include "world/world.h"

#include <navro3d.h>

#include <string>

TRenderState Render;

namespace {

// The menus' title: the version line, the "menu" logo across the top and the
// background streaks; then a fresh depth buffer for what follows.
void DrawMenuTitle() {
    const int32_t W = Settings.ScreenWidth, H = Settings.ScreenHeight;
    Text_Draw(Render.Font, 10, H - 20, "Version 1.0", 1.0f, 0, 255, 0xFFFFFF);
    FX_SetBlendMode(FX_BLEND_ADD);
    const int32_t width = M_Round(W / 2.5 * 1.2);
    SSprite_Draw(TextureOf("menu"), W / 2 - width / 2, 0, width, M_Round(H / 4.0), 255, 0,
                 FX_BLEND);
    FX_SetBlendMode(FX_BLEND_NORMAL);
    DrawEffects2d();
    Set3DMode(70);
    ZBuffer_Clear();
    FX_SetBlendMode(FX_BLEND_NORMAL);
    Set2DMode();
}

} // namespace

void DrawMouseCursor() {
    ++Render.CursorSpin;
    FX_SetBlendMode(FX_BLEND_ADD);
    SSprite_Draw(TextureOf("cross"), Mouse_X() - 16, Mouse_Y() - 16, 32, 32, 255, Render.CursorSpin,
                 FX_BLEND);
    FX_SetBlendMode(FX_BLEND_NORMAL);
}

void DrawFrame() {
    // The 3D view of this frame: the simulation's next steps test against its frustum.
    Set3DMode(static_cast<float>(Game.Fov));
    ZBuffer_SetDepth(0.01f, static_cast<float>(World.ViewDistance));
    Cam3D_Set(View.Camera);
    Frustum_Calc(&View.ViewFrustum);
    Set2DMode();
    if (Modes.MenuTimer->Enabled) DrawMenuTitle();
    GuiProcessAll();
    if (Settings.ShowFps == 1)
        Text_Draw(Render.Font, 10, 10, ("FPS: " + std::to_string(VX_GetFPS())).c_str(), 1.0f, 0,
                  255, 0xFFFFFF);
    Set2DMode();
    Console_Draw();
    const int32_t fade = LevelState.FadeAlpha;
    if (fade < 255) Pr2D_Rect(0, 0, Settings.ScreenWidth, Settings.ScreenHeight, 0, 255 - fade, 1);
    if (Game.CursorShown) DrawMouseCursor();
}
