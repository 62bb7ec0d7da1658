// Doors, wall lifts, teleports, the exit sign, fire sources and detonators: each
// acts on the player's distance, read from PlayerX and PlayerZ.
#include "collide.h"
#include "effects.h"
#include "handlers.h"
#include "player.h"
#include "progress.h"
#include "sim.h"
#include "state.h"

#include "world/random.h"

#include <navro.h>

#include <string>

namespace {

float PlayerDistSq(const TMinimal& o) {
    return DistSq(o.X, o.Z, Game.PlayerX, Game.PlayerZ);
}

constexpr float kDoorReach = 42.25f;    // 6.5 units
constexpr float kDoorEnemyGap = 12.25f; // 3.5 units: a door does not close on an enemy

bool EnemyInDoorway(const TMinimal& door) {
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& o = World.Objects[i];
        if (o.Name.compare(0, 5, "enemy") == 0 && DistSq(door.X, door.Z, o.X, o.Z) <= kDoorEnemyGap)
            return true;
    }
    return false;
}

struct DoorKind {
    const char* closed;
    const char* open;
    bool waitsForEnemies;
};
constexpr DoorKind kDoors[] = {
    {"door1", "dooropen1", true},
    {"walllift1", "wallliftopen1", false},
    {"walllift2", "wallliftopen2", false},
};

void Switch(TMinimal& o, const char* name, uint8_t open) {
    o.Name = name;
    o.Alpha = open;
    PlaySimSound("doormove2");
}

// Moves the player on to the nearest other teleport, 4 units beyond it along its
// heading (outside that teleport's reach).
void Teleport(const TMinimal& from) {
    int32_t index = -1;
    TMinimal to;
    // Nothing happens without another teleport to go to.
    if (!FindNearest("a_tel", from.X, from.Z, index, to)) return;
    LevelState.GoAlpha = 0;
    LevelState.FadeAlpha = 0;
    LevelState.GoSign = false;
    PlaySimSound("tel");
    Spawn(Recipe::TeleportSpark, to.X, to.Z);
    const int32_t a = Game.PlayerAngle;
    PlacePlayer(a, to.X + M_Cos(-a) * 4, to.Z + M_Sin(-a) * 4);
}

} // namespace

Next UpdateExitSign(TMinimal& o) {
    if (!EnemyNear(o.X, o.Z, 2500) && PlayerDistSq(o) < 2500 && o.Active) LevelState.GoSign = true;
    return Next::Go;
}

Next UpdateTeleport(TMinimal& o) {
    if (PlayerDistSq(o) >= 8 || !o.Active) return Next::Go;
    if (LevelState.LevelDone) {
        LeaveForShop();
        return Next::Stop;
    }
    Teleport(o);
    return Next::Go;
}

Next UpdateFireSource(TMinimal& o) {
    if (o.Active && PlayerDistSq(o) < 1225) Spawn(Recipe::FireSource, o.X, o.Z);
    return Next::Go;
}

Next UpdateDetonator(TMinimal& o) {
    if (PlayerDistSq(o) >= 64 || !o.Active) return Next::Go;
    int32_t index = -1;
    TMinimal boom;
    // Without a place to blow up the detonator waits.
    if (!FindNearest("a_boom", Game.PlayerX, Game.PlayerZ, index, boom)) return Next::Go;
    Spawn(Recipe::FireBurst, boom.X, boom.Z);
    PlaySimSound("explosion");
    for (int32_t i = 0; i < 10; ++i) {
        const float x = boom.X + Random(10) - 5;
        const float z = boom.Z + Random(10) - 5;
        const int32_t angle = Random(360);
        AddObject("sm", "stone", x, z, angle, 0, 0, 0);
    }
    const float x = boom.X + Random(5) - 2;
    const float z = boom.Z + Random(5) - 2;
    const int32_t angle = Random(360);
    const std::string box = "box" + std::to_string(Random(2) + 1);
    AddObject("sm", box, x, z, angle, 0, 0, 0);
    // The spot keeps burning; the detonator goes at the end of the step.
    World.Objects[index].Name = "a_fire";
    o.Name = "delete";
    return Next::Go;
}

Next UpdateDoor(TMinimal& o) {
    if (!o.Active) return Next::Go;
    const float d2 = PlayerDistSq(o);
    for (const DoorKind& door : kDoors) {
        // Opening first: at exactly the reach a door opens and closes in one step.
        if (o.Name == door.closed && d2 <= kDoorReach) Switch(o, door.open, 1);
        if (o.Name == door.open && d2 >= kDoorReach && !(door.waitsForEnemies && EnemyInDoorway(o)))
            Switch(o, door.closed, 0);
    }
    return Next::Go;
}
