/*
 * Keeps the level in fixed global arrays, where the slots below each count are the live ones.
 * Adding fills the slot at the count and then raises it; removing closes the gap, so indices above
 * the removed one drop by one. Clearing only resets counts, so old data stays in the slots until
 * they are reused.
 */
#include "world.h"

#include <navro.h>

#include <algorithm>

TWorld World;
TScreenEffects ScreenEffects;

void ClearWorld() {
    World.ObjectCount = 0;
    World.PolyCount = 0;
    World.EffectCount = 0;
}

// Unlike ClearWorld, also resets the clock, the boss flag, the two level settings and the screen
// particles.
void ResetWorld() {
    ClearWorld();
    World.Time = 0;
    World.BossLevel = 0;
    World.LightColour = 1;
    World.ViewDistance = 60;
    ScreenEffects.Effect2dCount = 0;
}

bool AddObject(const std::string& kind, const std::string& name, float x, float z, int32_t angle,
               uint8_t shaded, uint8_t blend, uint8_t alpha) {
    if (World.ObjectCount >= kWorldCapacity) return false;
    TMinimal& o = World.Objects[World.ObjectCount];
    // A reused slot keeps nothing of the object that held it before (its damage,
    // shot clock or frame), and a new object takes part in the game at once.
    o = TMinimal{};
    o.Active = 1;
    o.X = x;
    o.Z = z;
    o.Angle = angle;
    o.Kind = kind;
    o.Name = name;
    o.Shaded = shaded;
    o.Blend = blend;
    o.Alpha = alpha;
    o.Stamp = U_GetTime();
    ++World.ObjectCount;
    return true;
}

// An index outside the live objects is ignored. The two cleared fields last only when the object
// is in the last slot; otherwise CloseGap moves the next object over them.
void RemoveObject(int32_t index) {
    if (index < 0 || index >= World.ObjectCount) return;
    World.Objects[index].Counter = 0;
    World.Objects[index].Name.clear();
    CloseGap(World.Objects, World.ObjectCount, index);
}

// Removes only the first match, the one with the lowest index.
void RemoveObjectNamed(const std::string& name) {
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        if (World.Objects[i].Name == name) {
            RemoveObject(i);
            return;
        }
    }
}

bool AddEffect(const std::string& name, float x, float y, float z, float vx, float vy, float vz,
               float size, float rotation) {
    if (World.EffectCount >= kWorldCapacity) return false;
    TEffect& e = World.Effects[World.EffectCount];
    e.Name = name;
    e.X = x;
    e.Y = y;
    e.Z = z;
    e.VelX = vx;
    e.VelY = vy;
    e.VelZ = vz;
    e.Size = size;
    e.Rotation = rotation;
    e.Life = 255;
    ++World.EffectCount;
    return true;
}

void RemoveEffectNamed(const std::string& name) {
    for (int32_t i = 0; i < World.EffectCount; ++i) {
        TEffect& e = World.Effects[i];
        if (e.Name != name) continue;
        e.Fall = 0;
        e.Rotation = 0;
        e.Name.clear();
        CloseGap(World.Effects, World.EffectCount, i);
        return;
    }
}

bool AddPoly(const TPolyLine2D_Good& line, const std::string& name) {
    if (World.PolyCount >= kWorldCapacity) return false;
    tcoltype& poly = World.Polys[World.PolyCount++];
    poly.Line = line;
    poly.Name = name;
    return true;
}

// Skipping objects exactly at (x, z) lets a caller search from an object's own position without
// finding that object. copy is written only on success, and it is a snapshot: later changes to the
// object do not reach it.
bool FindNearest(const std::string& name, float x, float z, int32_t& index, TMinimal& copy) {
    float best = 2147483648.0f;
    index = -1;
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& o = World.Objects[i];
        if (o.Name != name || (o.X == x && o.Z == z)) continue;
        const float distance = M_Distance(o.X, o.Z, x, z);
        if (distance < best) {
            best = distance;
            index = i;
        }
    }
    if (index < 0) return false;
    copy = World.Objects[index];
    return true;
}

int32_t LiveEnemies() {
    int32_t count = 0;
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const std::string& name = World.Objects[i].Name;
        if (name.compare(0, 5, "enemy") != 0) continue;
        // The length test comes first because compare throws when its start lies past the end, as
        // with "enemy1". "enemy1.die" has "die" at index 7 and is not counted; "enemy1.run" is.
        if (name.size() <= 7 || name.compare(7, 3, "die") != 0) ++count;
    }
    return count;
}

void ActivateAll() {
    for (int32_t i = 0; i < World.ObjectCount; ++i) World.Objects[i].Active = 1;
}

void PolyCentre(TPolyLine2D_Good& line) {
    double sumX = 0, sumZ = 0;
    // Only Count points are averaged, so the repeated first corner of a closed outline does not
    // weigh twice. The size limit guards against too few points, and with no points the centre is
    // (0, 0).
    const int32_t n = std::min<int32_t>(line.Count, static_cast<int32_t>(line.Points.size()));
    for (int32_t i = 0; i < n; ++i) {
        sumX += line.Points[i].X;
        sumZ += line.Points[i].Z;
    }
    line.CX = n > 0 ? static_cast<float>(sumX / n) : 0.0f;
    line.CZ = n > 0 ? static_cast<float>(sumZ / n) : 0.0f;
}

// Any nonzero value counts as on and gives 0.
int32_t Toggle(int32_t v) {
    return v == 0 ? 1 : 0;
}
