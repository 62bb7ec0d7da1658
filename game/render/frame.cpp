// The frame callback: every pass of every mode in the order of the frame.
#include "draw.h"
#include "hud.h"
#include "render.h"

#include "config/settings.h"
#include "gui/gui.h"
#include "sim/state.h"
#include "world/base.h"
#include "world/view.h"
#include "world/world.h"

#include <string>

TRenderState Render;

namespace {

constexpr int32_t kGrey = 0x888888;
constexpr int32_t kWhite = 0xFFFFFF;

bool HasSky() {
    return World.LightColour != 0 && World.LightColour != kWhite;
}

struct SkyGlow {
    const char* texture;
    uint32_t colour;
    float x, y, z, size;
};

// Lamps, suns and a galaxy that hang in the night sky around the camera.
constexpr SkyGlow kSkyGlows[] = {
    {"lamp", 0xFFFFFF, -5, 3, -5, 3}, {"lamp", 0x33AAFF, 5, 3, -5, 6},
    {"sun", 0x332200, 15, -6, 15, 7}, {"sun", 0x88AA22, 20, -8, 5, 3},
    {"uni", 0xFFFFFF, -20, -3, 5, 4},
};

// The sky box around the eye (it leaves the depth buffer cleared, so the world is
// drawn in front of it) and the glows over it.
void DrawSky() {
    const TVector3 eye = View.Camera->Pos;
    Obj_Begin(OBJ_TEXTURE);
    Obj_Move(eye.X, eye.Y - 1, eye.Z);
    Obj_Scale(10, 5, 10);
    SkyBox_Draw();
    Obj_End();
    render::Glow(true);
    render::DepthWrites(false);
    for (const SkyGlow& g : kSkyGlows)
        render::Billboard(g.texture, g.colour, 255, eye.X + g.x, eye.Y + g.y, eye.Z + g.z, g.size,
                          g.size, g.size);
    render::DepthWrites(true);
    render::Glow(false);
}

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

// The 3D view of this frame: fog, light, camera, sky; the simulation's next steps
// test against its frustum.
void BeginView() {
    Set3DMode(static_cast<float>(Game.Fov));
    const float distance = static_cast<float>(World.ViewDistance);
    ZBuffer_SetDepth(0.01f, distance);
    Fog_SetColor(World.LightColour == kWhite ? kGrey : 0);
    Fog_SetBeginEnd(distance - distance / 2, distance - distance / 20);
    if (!HasSky()) SetClearColour();
    // Placed with the identity matrix: the light stays 10 units above the eye.
    Light_SetPosition(1, 0, 10, 0, 1);
    Cam3D_Set(View.Camera);
    if (HasSky())
        DrawSky();
    else
        World.ViewDistance = 80; // a level without a sky sees further (from the next frame)
    Frustum_Calc(&View.ViewFrustum);
}

void ForgetDrawLists() {
    for (uint32_t& list : Render.RingLists) list = 0;
}

void SetClearColour() {
    const int32_t c = World.LightColour == kWhite ? kGrey : 0;
    glClearColor((c & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, ((c >> 16) & 0xFF) / 255.0f,
                 1.0f);
}

void DrawMouseCursor() {
    ++Render.CursorSpin;
    FX_SetBlendMode(FX_BLEND_ADD);
    SSprite_Draw(TextureOf("cross"), Mouse_X() - 16, Mouse_Y() - 16, 32, 32, 255, Render.CursorSpin,
                 FX_BLEND);
    FX_SetBlendMode(FX_BLEND_NORMAL);
}

void DrawFrame() {
    BeginView();
    DrawWorld();
    Pr2D_LineWidth(2); // the editor overlay's lines
    DrawEffects();
    DrawHud();
    if ((Modes.EditorTimer->Enabled || Render.ShowExtents == 1) && Render.EditorOverlay)
        Render.EditorOverlay();
    Set2DMode();
    if (Modes.MenuTimer->Enabled) DrawMenuTitle();
    if (Modes.GameTimer->Enabled) {
        DrawGoSign();
        DrawWellDoneSign();
    }
    GuiProcessAll();
    if (Settings.ShowFps == 1)
        Text_Draw(Render.Font, 10, 10, ("FPS: " + std::to_string(VX_GetFPS())).c_str(), 1.0f, 0,
                  255, 0xFFFFFF);
    DrawHealthBar();
    Set2DMode();
    Console_Draw();
    const int32_t fade = LevelState.FadeAlpha;
    if (fade < 255) Pr2D_Rect(0, 0, Settings.ScreenWidth, Settings.ScreenHeight, 0, 255 - fade, 1);
    if (Game.CursorShown) DrawMouseCursor();
}
