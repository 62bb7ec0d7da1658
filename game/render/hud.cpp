/*
 * Draws a level's 2D overlay in separate passes, which DrawFrame calls at different points: the
 * banners land over the HUD, the health bar over the GUI. Each pass tests its own conditions
 * first, then sets 2D mode itself and returns from additive to normal blending before it ends.
 * Nothing is kept between frames.
 */
#include "hud.h"

#include "draw.h"
#include "render.h"

#include "config/settings.h"
#include "gui/gui.h"
#include "sim/state.h"
#include "world/base.h"

#include <string>

namespace {

void HudSprite(const std::string& texture, int32_t x, int32_t y) {
    SSprite_Draw(TextureOf(texture), x, y, 32, 32, 255, 0, FX_BLEND);
}

void HudText(int32_t x, int32_t y, const std::string& text) {
    Text_Draw(Render.Font, x, y, text.c_str(), 1.0f, 0, 255, 0xFFFFFF);
}

// A banner across the middle, tinted.
void Banner(const char* texture, int32_t y, uint32_t tint, int32_t alpha) {
    FX_SetColorMix(tint);
    SSprite_Draw(TextureOf(texture), Settings.ScreenWidth / 2 - 256, y, 512, 128, alpha, 0,
                 FX_BLEND | FX_COLOR_MIX);
}

} // namespace

void DrawHud() {
    if (!Modes.GameTimer->Enabled || Render.ShowExtents != 0 || GuiElement("wnd_intro").Visible)
        return;
    const int32_t H = Settings.ScreenHeight;
    Set2DMode();
    render::Glow(true);
    // Ammo is indexed only with 0 to 5; a weapon number outside that range reads slot 0.
    const int32_t weapon = Game.Weapon >= 0 && Game.Weapon < 6 ? Game.Weapon : 0;
    HudSprite("pow_" + std::to_string(Game.Weapon), 10, H - 60);
    HudText(45, H - 50, "x " + std::to_string(Game.Ammo[weapon]));
    HudSprite("a_tel", 10, H - 90);
    HudText(45, H - 80, "x " + std::to_string(LevelState.Generators));
    if (Game.BoostFactor == 2) HudSprite("spd", 120, H - 45);
    if (Game.SlowTime) HudSprite("slm", 160, H - 45);
    if (Game.ShieldOn) HudSprite("shd", 200, H - 45);
    render::Glow(false);
}

// Gives way once the level is done, because DrawWellDoneSign puts its own "go" at the same height.
void DrawGoSign() {
    if (!LevelState.GoSign || LevelState.LevelDone) return;
    Set2DMode();
    render::Glow(true);
    Banner("go", Settings.ScreenHeight / 2 - 64, 0xFF00, LevelState.GoAlpha);
    render::Glow(false);
}

void DrawWellDoneSign() {
    if (!LevelState.LevelDone) return;
    const int32_t H = Settings.ScreenHeight;
    Set2DMode();
    render::Glow(true);
    // The 128-pixel banners start 96 pixels apart, so they overlap by 32 rows, where their light
    // adds up.
    Banner("well", H / 2 - 160, 0xFF00, LevelState.WellAlpha);
    Banner("go", H / 2 - 64, 0xFF, LevelState.WellAlpha);
    render::Glow(false);
}

void DrawHealthBar() {
    if (!Modes.GameTimer->Enabled || GuiElement("wnd_intro").Visible ||
        GuiElement("wnd_pause").Visible)
        return;
    const int32_t W = Settings.ScreenWidth, H = Settings.ScreenHeight;
    Set2DMode();
    Pr2D_Rect(10, H - 25, 100, 10, 0x55, 128, 1);
    // The bar grows in 2-pixel steps and fills its 100 pixels at 500 health. Health 125 gives
    // 12.5, rounded to the even 12, so 24 pixels; 5 or less shows an empty bar.
    Pr2D_Rect(10, H - 25, render::RoundEven(Game.Health / 10.0) * 2, 10, 0xFF, 128, 1);
    render::Glow(true);
    if (Game.Health > 0 && (Game.ViewMode == 0 || Game.ViewMode == 1)) {
        // Over the player seen from behind, higher up from the high camera.
        const int32_t y = Game.ViewMode == 0 ? H / 2 - 16 : H / 4 - 16;
        SSprite_Draw(TextureOf("cross"), W / 2 - 16, y, 32, 32, 255, 0, FX_BLEND);
    }
    render::Glow(false);
}
