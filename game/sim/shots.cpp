// The flight of shots, the player's and the enemies', and what they do to whom
// they touch.
#include "collide.h"
#include "effects.h"
#include "fight.h"
#include "handlers.h"
#include "state.h"

#include "audio/sounds.h"
#include "world/random.h"

#include <navro.h>

#include <string>

namespace {

float R(int32_t n) {
    return static_cast<float>(Random(n));
}

void LeaveTrail(const TMinimal& shot) {
    const int32_t a = shot.Angle;
    if (shot.Name == "fireball1")
        Spawn(Recipe::SmokeTrail, shot.X - M_Cos(-a) * 3, shot.Z - M_Sin(-a) * 3);
    else if (shot.Name == "fireball3")
        Spawn(Recipe::PlasmaTrail, shot.X, shot.Z);
    else if (shot.Name == "fireball2")
        Spawn(Recipe::FlameTrail, shot.X, shot.Z);
    else
        Spawn(Recipe::BallTrail, shot.X, shot.Z);
}

// Every segment touched plays the effects, at the spot the shot came from; the
// shot stays where it is, so the further segments are tested there too.
void MeetWalls(TMinimal& shot) {
    const bool rocket = shot.Name == "fireball1";
    for (int32_t i = 0; i < World.PolyCount; ++i) {
        const tcoltype& poly = World.Polys[i];
        if (!Blocks(poly, Mover::Shot)) continue;
        ForEachSegment(poly, [&](TVec2 a, TVec2 b) {
            const TVec2 at = {shot.X, shot.Z};
            TVec2 n;
            float depth;
            if (!Meet(BoxOf(a, b), BoxOf(at, at), 1) || !CircleHitsSegment(a, b, at, 1, n, depth))
                return;
            if (rocket) FightSound("explosion");
            Spawn(Recipe::WallSparks, shot.PrevX, shot.PrevZ);
            if (rocket) Spawn(Recipe::RocketBurst, shot.PrevX, shot.PrevZ);
            MarkSpent(shot);
        });
    }
}

} // namespace

void MarkSpent(TMinimal& shot) {
    // Shots have no use for the enemies' sight flag.
    shot.Blocked = 1;
}

bool ShotSpent(const TMinimal& o) {
    return o.Blocked != 0 && o.Name.compare(0, 8, "fireball") == 0;
}

int32_t ShotDamage(const std::string& shot) {
    if (shot == "fireball1") return 10;
    if (shot == "fireball2") return 1;
    if (shot == "fireball3") return 2;
    // "fireball0", and any other "fireball..." that flies like it.
    if (Game.Weapon == 0) return 2;
    if (Game.Weapon == 1 || Game.Weapon == 2) return 1;
    return 0;
}

Next UpdateShot(TMinimal& shot) {
    const int32_t a = shot.Angle;
    shot.PrevX = shot.X;
    shot.PrevZ = shot.Z;
    shot.X += M_Cos(-a) * 2.0f;
    shot.Z += M_Sin(-a) * 2.0f;
    LeaveTrail(shot);
    MeetWalls(shot);
    return Next::Go;
}

Next UpdateEvilball(TMinimal& shot) {
    // Enemy shots pass through walls and everything else.
    const int32_t a = shot.Angle;
    shot.X += M_Cos(-a) * 1.6f;
    shot.Z += M_Sin(-a) * 1.6f;
    if (Random(3) == 1) Spawn(Recipe::EnemyBall, shot.X, shot.Z);
    return Next::Go;
}

bool HitEnemy(TMinimal& enemy, TMinimal& shot) {
    MarkSpent(shot);
    Spawn(Recipe::BloodSpray, enemy.X, enemy.Z);
    const float stainX = enemy.X + (R(30) - 11) / 5;
    const float stainZ = enemy.Z + (R(30) - 11) / 5;
    AddObject("sm", "blood1", stainX, stainZ, Random(360), 0, 1, 0);
    enemy.Frame = 0;
    enemy.Counter += ShotDamage(shot.Name);
    if (shot.Name == "fireball1") {
        Spawn(Recipe::RocketBurst, enemy.X, enemy.Z);
        FightSound("explosion");
    }
    return TakeHit(enemy);
}

void HitPlayer(TMinimal&) {
    // The shot is not spent: it hurts again in every step it is within reach.
    if (Game.ShieldOn) {
        FightSound("shd");
        return;
    }
    FightSound("scrm");
    Game.Health -= 5;
    Spawn(Recipe::BloodDrop, Game.PlayerX, Game.PlayerZ);
}
