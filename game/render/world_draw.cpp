// The placed objects: static models from their display lists, animated models
// from the display list of their frame, each with its decorations and shadow.
#include "decorations.h"
#include "draw.h"
#include "occlusion.h"
#include "render.h"

#include "sim/state.h"
#include "world/base.h"
#include "world/view.h"
#include "world/world.h"

using namespace render;

namespace {

constexpr int32_t kObjectsPerFlush = 256;

// Models drawn with generated chrome texture coordinates.
bool IsChrome(const std::string& name) {
    return name == "gen1" || name == "glass1" || name == "border1" || name == "gen2" ||
           name == "alien1";
}

// Models not drawn at their own place: pickups and shots show only their glow,
// lifts and roofs are drawn by their decorations, and the level's markers ("a_")
// are hidden while it is played.
bool ModelHidden(const std::string& name) {
    for (const char* hidden :
         {"spd", "slm", "shd", "mon", "down1", "up1", "up2", "roof2", "evilball"})
        if (name == hidden) return true;
    return Begins(name, "fireball") || Begins(name, "pow") ||
           (Begins(name, "a_") && Modes.GameTimer->Enabled);
}

// A soft black blob on the floor under the object, of its ground extent.
void BlobShadow(const TMinimal& o, float sx, float sz) {
    DepthWrites(false);
    Obj_Begin(OBJ_TEXTURE | OBJ_BLEND);
    Obj_Move(o.X, 0.1f, o.Z);
    Obj_RotateY(static_cast<float>(o.Angle));
    Obj_RotateX(-90);
    Obj_SetColor(0, 200);
    Obj_BindTexture(TextureOf("shadow"));
    Pr3D_Plane(sx, sz);
    Obj_End();
    DepthWrites(true);
}

void DrawStaticObject(const TMinimal& o) {
    const TVector3 box = StaticBox(o.Name);
    if (!o.Active || !Frustum_BoxIn(&View.ViewFrustum, o.X, 0, o.Z, box.X, box.Y, box.Z)) return;
    if (Render.ShowExtents == 1) {
        DepthWrites(false);
        State(OBJ_WIREFRAME | OBJ_BLEND, 0xFF0000, 128); // translucent blue extents
    } else if (o.Blend) {
        DepthWrites(false);
        Obj_Begin(OBJ_TEXTURE | OBJ_BLEND | OBJ_LIGHTING);
        // Other blended models keep the colour set last.
        if (o.Name == "blood1") Obj_SetColor(0xFFFFFF, 255);
    } else if (o.Alpha) {
        DepthWrites(true);
        State(OBJ_TEXTURE | OBJ_ALPHATEST | OBJ_LIGHTING, 0xFFFFFF, 128);
    } else {
        DepthWrites(true);
        State(OBJ_TEXTURE | OBJ_LIGHTING, 0xFFFFFF, 128);
    }
    Obj_Move(o.X, 0, o.Z);
    Obj_RotateY(static_cast<float>(o.Angle));
    if (IsChrome(o.Name)) SphereMap(true);
    Obj_BindTexture(TextureOf(o.Name));
    ModelBounds b;
    if (!ModelHidden(o.Name) && !(Render.Shortcuts && BoundsOf(o.Name.c_str(), b) &&
                                  HiddenBehindWall(Render.Occluders, b, o.X, 0, o.Z, o.Angle)))
        DrawStatic(o.Name);
    Obj_End();
    SphereMap(false);
    DrawDecorations(o);
    if (o.Shaded) BlobShadow(o, box.X, box.Z);
}

// One part of an animated model at its frame, turned by angle at the object's place,
// unless a wall hides that frame.
void DrawAnimPart(const TMinimal& o, const std::string& part, int32_t angle) {
    ModelBounds b;
    if (Render.Shortcuts && AnimFrameBounds(part.c_str(), o.Frame, b) &&
        HiddenBehindWall(Render.Occluders, b, o.X, 0, o.Z, angle))
        return;
    DrawAnim(part, o.Frame);
}

void DrawAnimObject(const TMinimal& o) {
    const bool player = o.Name == "jinn.attack";
    const TVector3 box = AnimBox(player ? "jinn.storm" : o.Name);
    if (!o.Active || !Frustum_BoxIn(&View.ViewFrustum, o.X, 2, o.Z, box.X, box.Y, box.Z)) return;
    if (o.Blend) {
        DepthWrites(true);
        State(OBJ_TEXTURE | OBJ_BLEND | OBJ_LIGHTING, 0xFFFFFF, 128);
    } else if (o.Alpha) {
        DepthWrites(false);
        State(OBJ_TEXTURE | OBJ_BLEND | OBJ_LIGHTING, 0xFFFFFF, 128);
    } else {
        DepthWrites(true);
        State(OBJ_TEXTURE | OBJ_LIGHTING, 0xFFFFFF, 128);
    }
    Obj_Move(o.X, 0, o.Z);
    SphereMap(true);
    Obj_BindTexture(TextureOf(o.Name));
    if (player) {
        // The legs follow the trailing body heading, the upper part the aim.
        Obj_RotateY(static_cast<float>(Game.BodyYaw));
        DrawAnimPart(o, "jinn.attack", Game.BodyYaw);
        Obj_RotateY(static_cast<float>(-Game.BodyYaw));
        Obj_RotateY(static_cast<float>(o.Angle));
        DrawAnimPart(o, "jinn.storm", o.Angle);
    } else if (Begins(o.Name, "enemy")) {
        // Legs along the walking direction, the upper body towards the player.
        const std::string body = o.Name.substr(0, 6);
        Obj_RotateY(static_cast<float>(o.Angle));
        DrawAnimPart(o, body + ".walk", o.Angle);
        Obj_RotateY(static_cast<float>(-o.Angle));
        Obj_RotateY(static_cast<float>(o.AimAngle));
        DrawAnimPart(o, body + ".top", o.AimAngle);
    }
    Obj_End();
    if (player && Game.ShieldOn) {
        // A bubble of swirling clouds (the sphere mapping is still on).
        FX_SetBlendMode(FX_BLEND_SCREEN);
        DepthWrites(false);
        Obj_Begin(OBJ_TEXTURE | OBJ_BLEND | OBJ_CULLFACE);
        Obj_BindTexture(TextureOf("clouds"));
        Obj_SetColor(0xFF00, 32);
        Obj_Move(o.X, 4, o.Z);
        Pr3D_Sphere(2.5f, 32);
        Obj_End();
        FX_SetBlendMode(FX_BLEND_NORMAL);
        DepthWrites(true);
    }
    SphereMap(false);
    if (o.Shaded) BlobShadow(o, box.X, box.Z);
}

} // namespace

void DrawObject(const TMinimal& o) {
    if (o.Kind == "sm")
        DrawStaticObject(o);
    else if (o.Kind == "fam")
        DrawAnimObject(o);
    else
        return;
    DepthWrites(true);
}

void DrawWorld() {
    GatherOccluders(Render.Occluders);
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        DrawObject(World.Objects[i]);
        // The software rasteriser starts on what has been sent while the rest of the
        // world is being prepared, instead of on the whole frame at its end. Every
        // flush holds another of its scenes in memory, so not too often: every 64
        // objects drew as fast and held 10-15 MiB more.
        if (Render.Shortcuts && i % kObjectsPerFlush == kObjectsPerFlush - 1) glFlush();
    }
}

void DrawPlacementPreview(const char* name, float x, float y, float z, int32_t angle) {
    const TStaticMesh* statics = StaticMeshOf(name);
    const TFFAnimMesh* anim = statics ? nullptr : AnimMeshOf(name);
    if (!statics && !anim) return;
    DepthWrites(false);
    State(OBJ_WIREFRAME | OBJ_BLEND, 0xFFFFFF, 64);
    Obj_Move(x, y, z);
    Obj_RotateY(static_cast<float>(angle));
    if (statics)
        SMesh_Draw(statics);
    else
        FFAMesh_Draw(anim, 0);
    Obj_End();
    DepthWrites(true);
}
