// The per-object steps of the world step, one per role an object's name gives it;
// private to the simulation. Each is called for an object in view and checks its
// own conditions (Active, distances) itself.
#pragma once

#include "world/world.h"

// What the update of an object does after a handler.
enum class Next { Go, Stop };

Next UpdateExitSign(TMinimal& o);    // "a_can"
Next UpdateTeleport(TMinimal& o);    // "a_tel": Stop when it left the level
Next UpdateFireSource(TMinimal& o);  // "a_fire"
Next UpdateBossTrigger(TMinimal& o); // "a_boss"
Next UpdateDetonator(TMinimal& o);   // "a_det"
Next UpdateDoor(TMinimal& o);        // doors and wall lifts, closed or open
Next UpdateEnemy(TMinimal& o);       // "enemy..."
Next UpdateShot(TMinimal& o);        // "fireball...": the player's shots
Next UpdateEvilball(TMinimal& o);    // "evilball": the enemies' shots
Next UpdatePlayer(TMinimal& o);      // "jinn..."

// An enemy shot within 2 units of the player, in the player's step: it hurts 5
// (the Shield only sounds) and flies on.
void HitPlayer(TMinimal& shot);

// The animation step every object gets before the world step.
void AnimateObject(TMinimal& o);
// One update of every 3D particle.
void UpdateEffects();
