#include "decorations.h"

#include "draw.h"
#include "occlusion.h"
#include "render.h"

#include "config/settings.h"
#include "sim/state.h"
#include "world/base.h"
#include "world/random.h"
#include "world/view.h"
#include "world/world.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>

using namespace render;

namespace {

// A glowing billboard of its own render state, with depth writes off.
void GlowBillboard(const std::string& texture, uint32_t colour, uint8_t alpha, float x, float y,
                   float z, float w, float h, float d) {
    Glow(true);
    DepthWrites(false);
    Billboard(texture, colour, alpha, x, y, z, w, h, d);
    Glow(false);
}

// A pickup: its own picture floating at height 2 in a faint blue halo.
void PickupGlow(const TMinimal& o) {
    Glow(true);
    DepthWrites(false);
    Billboard(o.Name, 0xFFFFFF, 255, o.X, 2, o.Z, 1, 1, 1);
    State(OBJ_BLEND, 0xFF0000, 16);
    Obj_Move(o.X, 2, o.Z);
    Pr3D_Sphere(1.5f, 16);
    Obj_End();
    Glow(false);
}

// A ring's cylinder never changes: its two thousand quads are compiled once.
void Cylinder(int32_t ring, double radius, double height) {
    if (!Render.Shortcuts) {
        gluCylinder(Render.Quadric, radius, radius, height, 32, 32);
        return;
    }
    uint32_t& list = Render.RingLists[ring];
    if (list == 0) {
        list = DrawList_Begin();
        gluCylinder(Render.Quadric, radius, radius, height, 32, 32);
        DrawList_End();
    }
    DrawList_Draw(list);
}

void Ring(const TMinimal& o, int32_t ring, float y, double radius, double height) {
    State(OBJ_BLEND, 0xFF00, 32);
    Obj_Move(o.X, y, o.Z);
    Obj_RotateX(-90); // the quadric's cylinder runs along +Z; this stands it up
    Obj_PushMatrix();
    Cylinder(ring, radius, height);
    Obj_PopMatrix();
    Obj_End();
}

// A teleport: its glowing sign and three green rings, two of them sweeping up and
// down with the teleport's pulse (Counter 100 ... 600).
void Teleport(const TMinimal& o) {
    Glow(true);
    DepthWrites(false);
    Billboard("a_tel", 0xFFFF00, 255, o.X, 4, o.Z, 3 + M_Cos(o.Angle), 3, 3 + M_Sin(o.Angle));
    const float pulse = static_cast<float>(o.Counter) / 100;
    if (Render.Quadric) {
        Ring(o, 0, 1, 3, 6);
        Ring(o, 1, pulse, 3.05, 1);
        Ring(o, 2, 6 - pulse, 3.1, 1);
    }
    Glow(false);
}

// Whether a wall hides the teleport's sign and rings: the rings reach 3.1 out and
// from the lowest to the highest of them; the sign, a quad of at most 4 by 3 turned
// to the camera, reaches 4 sqrt 2 out and 3 sqrt 2 above and below its middle at 4.
bool TeleportHidden(const TMinimal& o) {
    const float pulse = static_cast<float>(o.Counter) / 100;
    const float low = std::min({1.0f, pulse, 6 - pulse, 4 - 3 * std::sqrt(2.0f)});
    const float high = std::max({7.0f, pulse + 1, 7 - pulse, 4 + 3 * std::sqrt(2.0f)});
    const float reach = 4 * std::sqrt(2.0f);
    return Render.Shortcuts &&
           HiddenBehindWall(Render.Occluders, {{-reach, low, -reach}, {reach, high, reach}}, o.X, 0,
                            o.Z, 0);
}

// The exit sign's trigger range, shown outside a running level.
void ExitRange(const TMinimal& o) {
    Glow(true);
    DepthWrites(false);
    State(OBJ_BLEND, 0xFF8800, 255);
    Obj_Move(o.X, 0, o.Z);
    Obj_RotateY(static_cast<float>(o.Angle));
    Pr3D_Sphere(50, 6);
    Obj_End();
    Glow(false);
}

// Whether the model drawn at (x, y, z), turned any way, may reach into the view:
// a box of the model's farthest reach around its upright axis. What is outside
// gives no pixel, so skipping it leaves the frame as it was.
bool MayShow(const char* list, float x, float y, float z) {
    const MeshExtent* e = StaticExtent(list);
    if (!e) return true;
    const float low = e->Low.Y, high = e->High.Y;
    constexpr float kMargin = 1; // against rounding at the view's edges
    const float r = e->Reach + kMargin;
    return Frustum_BoxIn(&View.ViewFrustum, x, y + (low + high) / 2, z, r,
                         (high - low) / 2 + kMargin, r);
}

// One model segment of a stack, at height y; segments out of the view (most of a
// shaft below the floor) are not sent to the driver.
void Segment(const TMinimal& o, const char* list, float y) {
    ModelBounds b;
    if (Render.Shortcuts && BoundsOf(list, b) &&
        (!MayShow(list, o.X, y, o.Z) ||
         HiddenBelowFloor(Render.Occluders, b, o.X, y, o.Z, o.Angle) ||
         HiddenBehindWall(Render.Occluders, b, o.X, y, o.Z, o.Angle)))
        return;
    Obj_Begin(OBJ_TEXTURE | OBJ_LIGHTING);
    Obj_Move(o.X, y, o.Z);
    Obj_RotateY(static_cast<float>(o.Angle));
    DrawStatic(list);
    Obj_End();
}

// A wall lift: segments up from `first` to 5, the textures alternating by position.
void LiftStack(const TMinimal& o, const char* list, int32_t first, const char* odd) {
    DepthWrites(true);
    for (int32_t i = first; i <= 5; ++i) {
        const bool even = RoundEven(o.X * o.Z / 10 + i) % 2 == 0;
        Obj_BindTexture(TextureOf(even ? "wall1" : odd));
        Segment(o, list, 10.0f * i);
    }
}

void Rooflamp(const TMinimal& o) {
    const uint32_t lamp = LevelState.BossFight ? 0xFF : 0xFFFFFF;
    const uint32_t light = LevelState.BossFight ? 0xFF : 0x4B9B97;
    Glow(true);
    DepthWrites(false);
    Billboard("lamp", lamp, 255, o.X, 9.5f, o.Z, 3, 3, 3);
    if (World.LightColour != 0 && Game.ViewMode == 0 && Settings.LowDetail == 0) {
        // A shaft of light turned across the view.
        State(OBJ_TEXTURE | OBJ_BLEND, light, 64);
        Obj_BindTexture(TextureOf("flash"));
        const TVector3 eye = View.Camera->Pos;
        const int32_t a =
            M_FindAngle(RoundEven(o.X), RoundEven(o.Z), RoundEven(eye.X), RoundEven(eye.Z));
        Obj_Move(o.X, 5, o.Z);
        Obj_RotateY(static_cast<float>(90 - a));
        Pr3D_Plane(10, 5);
        Obj_End();
    }
    State(OBJ_TEXTURE | OBJ_BLEND, light, 128); // the pool of light on the floor
    Obj_Move(o.X, 0.11f, o.Z);
    Obj_RotateX(-90);
    Obj_BindTexture(TextureOf("shadow"));
    Pr3D_Plane(8, 8);
    Obj_End();
    Glow(false);
}

void Border(const TMinimal& o) {
    Glow(true);
    DepthWrites(false);
    // Green on the left, red on the right; they flicker.
    const uint8_t green = static_cast<uint8_t>(128 + Random(15));
    Billboard("lamp", 0xFF00, green, o.X + 2 * M_Cos(o.Angle + 90), 1,
              o.Z + 2 * M_Sin(o.Angle + 90), 3, 3, 3);
    const uint8_t red = static_cast<uint8_t>(128 + Random(15));
    Billboard("lamp", 0xFF, red, o.X + 2 * M_Cos(o.Angle + 270), 1, o.Z + 2 * M_Sin(o.Angle + 270),
              3, 3, 3);
    Glow(false);
}

bool IsPickup(const std::string& name) {
    return Begins(name, "pow") || name == "spd" || name == "slm" || name == "shd" || name == "mon";
}

} // namespace

void DrawDecorations(const TMinimal& o) {
    const std::string& n = o.Name;
    if (n == "gen2") GlowBillboard("lamp", 0xFF00, 255, o.X, 6, o.Z, 6, 10, 6);
    if (n == "border1") Border(o);
    if (IsPickup(n)) PickupGlow(o);
    if (n == "a_tel" && !TeleportHidden(o)) Teleport(o);
    if (n == "a_can" && !Modes.GameTimer->Enabled) ExitRange(o);
    if (n == "roof2") {
        DepthWrites(true);
        Obj_BindTexture(TextureOf("roof1"));
        Segment(o, "roof2", 60); // the roof hangs 60 units up
    }
    if (n == "down1") {
        DepthWrites(true);
        for (int32_t i = 1; i <= 5; ++i) Segment(o, "down1", -10.0f * i); // a shaft below
    }
    if (n == "up1") LiftStack(o, "up1", 0, "up1");
    if (n == "up2") LiftStack(o, "up2", 1, "floor2");
    if (n == "fireball0") {
        Glow(true);
        DepthWrites(false);
        State(OBJ_BLEND, 0xFF8800, 255);
        Obj_Move(o.X, 4, o.Z);
        Obj_RotateY(static_cast<float>(o.Angle));
        Pr3D_Sphere(0.05f, 6);
        Obj_End();
        Glow(false);
    }
    if (n == "fireball1") GlowBillboard("light", 0xFF8800, 200, o.X, 4, o.Z, 4, 4, 4);
    if (n == "fireball3") GlowBillboard("light", 0xFFFF00, 128, o.X, 4, o.Z, 2, 2, 2);
    if (n == "evilball") GlowBillboard("evilball", 0xFFFF00, 255, o.X, 4, o.Z, 2, 2, 2);
    if (n == "rooflamp") Rooflamp(o);
}
