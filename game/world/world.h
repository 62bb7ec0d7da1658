// The level in memory: one global World of fixed arrays (outlines, placed
// objects, 3D particles) with their counts, the screen particles, and the
// elementary operations on them. Removal always keeps the order of what remains;
// adding to a full collection does nothing.
#pragma once

#include "lists.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

constexpr int32_t kWorldCapacity = 4097; // indices 0 ... 4096

struct TVec2 {
    float X, Z;
};

// Count corners; Points holds Count + 1 entries (a closed outline repeats its first
// corner; a single segment has Count 1 and two points). Edge i joins i and i + 1.
struct TPolyLine2D_Good {
    int32_t Count = 0;
    float CX = 0, CZ = 0;
    std::vector<TVec2> Points;
};

// A collision outline: "wall", "door", "noway", "nothing" or an editor name.
struct tcoltype {
    TPolyLine2D_Good Line;
    std::string Name;
};

// A placed object. The level file stores Kind, Name, X, Z, Angle, Shaded, Blend
// and Alpha; the rest is run-time state.
struct TMinimal {
    int32_t Counter = 0;
    float PrevX = 0, PrevZ = 0;
    float X = 0, Z = 0;
    int32_t TargetAngle = 0;
    int32_t Angle = 0;
    std::string Kind; // "sm" or "fam"
    std::string Name; // model name and role; "delete" marks it for removal
    int32_t AimAngle = 0;
    uint8_t Shaded = 0, Blend = 0, Alpha = 0;
    int32_t Blocked = 0;
    int32_t Frame = 0;
    float FrameTime = 0;
    double Stamp = 0;
    double Now = 0;
    uint8_t Active = 0;
};

// A 3D particle; Life doubles as its opacity.
struct TEffect {
    float Fall = 0;
    int32_t Life = 0;
    float X = 0, Y = 0, Z = 0;
    float Size = 0;
    float Rotation = 0;
    std::string Name;
    float VelX = 0, VelY = 0, VelZ = 0;
};

// A screen particle of the menus.
struct TEffect2d {
    int32_t Fade = 0;
    int32_t Colour = 0;
    int32_t Life = 0;
    float X = 0, Y = 0;
    float Size = 0;
    std::string Name; // "static" or "light" are drawn; "delete" is dead
    float VelX = 0, VelY = 0;
};

struct TWorld {
    tcoltype Polys[kWorldCapacity];
    TMinimal Objects[kWorldCapacity];
    TEffect Effects[kWorldCapacity];
    int32_t PolyCount = 0;
    int32_t EffectCount = 0;
    int32_t ObjectCount = 0;
    double Time = 0;
    uint8_t BossLevel = 0;
    // The first two values of the level file.
    int32_t LightColour = 1;   // 1 until a level is loaded
    int32_t ViewDistance = 60; // console "v_dist"
};

// The menus' screen particles, outside the level.
struct TScreenEffects {
    TEffect2d Effects2d[kWorldCapacity];
    int32_t Effect2dCount = 0;
};

// Removes slot index of a collection of count records: the later records move
// down one slot, keeping their order; the freed last slot keeps its data.
template <typename T> void CloseGap(T* items, int32_t& count, int32_t index) {
    for (int32_t i = index; i + 1 < count; ++i) items[i] = std::move(items[i + 1]);
    --count;
}

extern TWorld World;
extern TScreenEffects ScreenEffects;

void ClearWorld();
// The world as the program starts with it: empty, no screen particles, the light
// colour and view distance of no level.
void ResetWorld();
// A fresh object in the next slot: the given fields, Stamp = the clock, Active 1,
// every other field zero. false when the collection is full.
bool AddObject(const std::string& kind, const std::string& name, float x, float z, int32_t angle,
               uint8_t shaded, uint8_t blend, uint8_t alpha);
void RemoveObject(int32_t index);
void RemoveObjectNamed(const std::string& name);
bool AddEffect(const std::string& name, float x, float y, float z, float vx, float vy, float vz,
               float size, float rotation);
void RemoveEffectNamed(const std::string& name);
bool AddEffect2d(const std::string& name, int32_t fade, int32_t colour, float x, float y, float vx,
                 float vy, float size);
void RemoveEffect2dNamed(const std::string& name);
void UpdateEffects2d();
void DrawEffects2d();
// Appends an outline; false when full.
bool AddPoly(const TPolyLine2D_Good& line, const std::string& name);

// The nearest object called name that does not stand exactly on (x, z); ties go
// to the lower index. false (index -1) when none qualifies.
bool FindNearest(const std::string& name, float x, float z, int32_t& index, TMinimal& copy);
// Objects named "enemy..." whose 8th to 10th characters are not "die".
int32_t LiveEnemies();
void ActivateAll();
void PolyCentre(TPolyLine2D_Good& line);
int32_t Toggle(int32_t v);
