// The player's step: mouse look, guns, movement, contacts and the camera; and the
// player's placement by a teleport.
#include "player.h"
#include "collide.h"
#include "effects.h"
#include "handlers.h"
#include "sim.h"
#include "state.h"

#include "audio/sounds.h"
#include "gui/gui.h"
#include "world/random.h"
#include "world/view.h"

#include <navro.h>

#include <algorithm>

namespace {

constexpr float kStep = 0.2f * 1.5f; // per step, times BoostFactor
constexpr float kRadius = 2;         // against "wall" and "noway"
constexpr float kWallsNearView = 10; // outlines whose centre sphere is in view

// The legs follow the heading 6 degrees a step, never more than 90 behind.
void TrailBody(int32_t angle) {
    int32_t& yaw = Game.BodyYaw;
    if (angle + 4 > yaw) yaw += 6;
    if (angle + 4 < yaw) yaw -= 6;
    if (angle - yaw > 90) yaw = angle - 90;
    if (yaw - angle > 90) yaw = angle + 90;
}

void Walk(TMinimal& p) {
    float right = 0, forward = 0;
    bool held = false;
    WalkInput(right, forward, held);
    const float s = kStep * Game.BoostFactor;
    const int32_t a = p.Angle;
    // Right is dir(Angle - 90), forward dir(Angle).
    p.X += (M_Cos(-a + 90) * right + M_Cos(-a) * forward) * s;
    p.Z += (M_Sin(-a + 90) * right + M_Sin(-a) * forward) * s;
    if (held)
        PlaySimSound("carres");
    else
        Game.Idle = 1;
}

void PlaceCamera(const TMinimal& p) {
    TCamera3D& camera = *View.Camera;
    const int32_t a = p.Angle;
    if (Game.ViewMode == 0) {
        camera.View.X = p.X;
        camera.View.Z = p.Z;
        camera.Pos = {p.X - M_Cos(-a) * 4, 8.0f, p.Z - M_Sin(-a) * 4};
        PullInCamera(camera, p.X, p.Z);
    } else {
        camera.View.X = p.X + M_Cos(-a) * 5;
        camera.View.Z = p.Z + M_Sin(-a) * 5;
        camera.Pos = {p.X - M_Cos(-a), 20.0f, p.Z - M_Sin(-a)};
    }
}

// The player bursts into flames and becomes a blood stain; the camera circles the
// spot while the enemies lose their target.
void Die(TMinimal& p) {
    Spawn(Recipe::FireBurst, p.X, p.Z);
    PlaySimSound("explosion");
    Game.DeathX = p.X;
    Game.DeathZ = p.Z;
    Game.PlayerX = Game.PlayerZ = 0;
    p.Frame = 0;
    p.Kind = "sm";
    p.Name = "blood1";
    p.Angle = Random(360);
    p.Blend = 1;
    p.Shaded = 1;
    PlaySimSound("explosion");
    GuiShow("wnd_go", true);
    Game.CursorShown = true;
}

} // namespace

void PlaySimSound(const char* name) {
    PlaySoundSlow(Sounds, name, 0, Game.SlowTime ? 1 : 0);
}

Next UpdatePlayer(TMinimal& p) {
    Game.PlayerX = p.X;
    Game.PlayerZ = p.Z;
    Game.PlayerAngle = p.Angle;
    Game.Idle = 0;
    p.Now = U_GetTime();
    p.PrevX = p.X;
    p.PrevZ = p.Z;

    p.Angle -= LookTurn();
    TrailBody(p.Angle);
    // Read in both views, so the high camera's mouse moves do not pile up.
    const float pitch = LookPitch();
    if (Game.ViewMode == 0) {
        float& lookY = View.Camera->View.Y;
        lookY = std::clamp(lookY - pitch, 3.0f, 9.0f);
    }
    Mouse_Lock();

    ChooseWeapon();
    if (FireHeld()) FireWeapon(p);
    Walk(p);
    PlayerContacts(p);
    PushOut(p.X, p.Z, kRadius, Mover::Player, kWallsNearView);
    PlaceCamera(p);
    p.FrameTime += 0.5f;
    if (ViewTogglePressed()) Game.ViewMode = Toggle(Game.ViewMode);
    if (Game.Health <= 0) Die(p);
    return Next::Go;
}

void PlacePlayer(int32_t angle, float x, float z) {
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        TMinimal& p = World.Objects[i];
        if (p.Name != "jinn.attack") continue;
        p.X = x;
        p.Z = z;
        p.Angle = angle;
        TCamera3D& camera = *View.Camera;
        camera.View.X = x;
        camera.View.Z = z;
        camera.Pos.X = x - M_Cos(-angle) * 7;
        camera.Pos.Z = z - M_Sin(-angle) * 7;
        return;
    }
}
