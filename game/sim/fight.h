// The fight between shots and enemies: what a hit deals, what kills an enemy, what
// it leaves behind, how an enemy aims, and how a spent shot is told apart until
// the clean-up pass removes it. Private to the simulation.
#pragma once

#include "state.h"

#include "audio/sounds.h"
#include "world/world.h"

#include <algorithm>
#include <cstdint>
#include <string>

// A sound of the fight, played slowed down during Slow Time.
inline void FightSound(const char* name) {
    PlaySoundSlow(Sounds, name, 0, Game.SlowTime ? 1 : 0);
}

// Damage that kills an enemy: 10 x d + 10 for the digit d that is the sixth
// character of its name (10 when that is no digit), 600 more for the boss.
int32_t HitsToKill(const std::string& name);
// What a dead enemy leaves for a roll of 1 ... 10: a blood stain half the time,
// otherwise one of five pickups.
const char* DeathDrop(int32_t roll);
// After a hit's damage is added: the enemy dies (true) or cries out.
bool TakeHit(TMinimal& enemy);

// What a player shot deals to an enemy; a "fireball0" deals by the gun selected
// at the moment of the hit, not the one that fired it.
int32_t ShotDamage(const std::string& shot);
// A player shot within reach of an enemy: blood, a stain, the damage and the death
// test. The shot is spent. true when the enemy died of it.
bool HitEnemy(TMinimal& enemy, TMinimal& shot);

// A spent shot is still a shot until the end of the step (it can hit another
// enemy, further walls are still tested); the clean-up pass then removes it.
void MarkSpent(TMinimal& shot);
bool ShotSpent(const TMinimal& o);

// The heading, in whole degrees, from an enemy at (x, z) towards the player at
// (px, pz), computed as the aim does it: off by a fraction of a degree and by a
// multiple of 360.
int32_t AimAngleTo(float px, float pz, float x, float z);

// A segment's bounding box. Segments whose boxes lie apart cannot cross, and a
// circle whose centre lies farther than its radius outside the box cannot touch
// the segment: the exact tests are spared for nearly every segment of a level.
struct Box {
    float loX, hiX, loZ, hiZ;
};

inline Box BoxOf(TVec2 a, TVec2 b) {
    return {std::min(a.X, b.X), std::max(a.X, b.X), std::min(a.Z, b.Z), std::max(a.Z, b.Z)};
}

// Whether the boxes come within reach of each other, and a hair more for rounding.
inline bool Meet(const Box& p, const Box& q, float reach) {
    const float grow = reach + 1e-3f;
    return p.loX <= q.hiX + grow && q.loX <= p.hiX + grow && p.loZ <= q.hiZ + grow &&
           q.loZ <= p.hiZ + grow;
}
