// One simulation step of the world, and the animation that runs before it.
#include "fight.h"
#include "handlers.h"
#include "sim.h"
#include "state.h"

#include "world/view.h"

#include <navro.h>

#include <cmath>
#include <string>

namespace {

// Power-ups last 4 s at upgrade level 0 and 4 s more per level, on the engine clock.
void ExpirePowerUps() {
    if (U_GetTime() - Game.BoostStart > (Game.BoostLevel + 1) * 4000.0) Game.BoostFactor = 1;
    if (U_GetTime() - Game.SlowStart > (Game.SlowLevel + 1) * 4000.0) Game.SlowTime = false;
    if (U_GetTime() - Game.ShieldStart > (Game.ShieldLevel + 1) * 4000.0) Game.ShieldOn = false;
}

// How long a shot flies, in ms; 0 for everything else (it never ages out).
double Lifetime(const std::string& name) {
    if (name.compare(0, 8, "evilball") == 0) return 1200;
    if (name == "fireball2") return 150;
    if (name == "fireball0" || name == "fireball1" || name == "fireball3") return 1000;
    return 0;
}

bool Spent(const TMinimal& o) {
    if (o.Name == "delete" || ShotSpent(o)) return true;
    const double lifetime = Lifetime(o.Name);
    return lifetime > 0 && std::fabs(o.Now - o.Stamp) > lifetime;
}

// Every object is stamped and looked at once; the spent ones go and the others
// close up in their order.
void CleanUp() {
    int32_t kept = 0;
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        TMinimal& o = World.Objects[i];
        o.Now = U_GetTime();
        if (Spent(o)) continue;
        if (kept != i) World.Objects[kept] = std::move(o);
        ++kept;
    }
    for (int32_t i = kept; i < World.ObjectCount; ++i) {
        World.Objects[i].Counter = 0;
        World.Objects[i].Name.clear();
    }
    World.ObjectCount = kept;
}

// After death the camera circles the spot where the player fell.
void CircleDeathPoint() {
    ++Game.DeathAngle;
    TCamera3D* camera = View.Camera;
    camera->Pos.X = Game.DeathX - M_Cos(Game.DeathAngle);
    camera->Pos.Z = M_Sin(Game.DeathAngle) + Game.DeathZ;
}

} // namespace

void AnimateWorld() {
    for (int32_t i = 0; i < World.ObjectCount; ++i) AnimateObject(World.Objects[i]);
    UpdateEffects();
}

void WorldStep() {
    ExpirePowerUps();
    World.Time = U_GetTime();
    // Objects created by the pass wait for the next step; a level left through a
    // teleport empties the world and ends the pass.
    const int32_t present = World.ObjectCount;
    for (int32_t i = 0; i < present && i < World.ObjectCount; ++i) UpdateObject(World.Objects[i]);
    CleanUp();
    if (Game.Health <= 0) CircleDeathPoint();
}
