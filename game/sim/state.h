// The game-state variables of the simulation: one global each, alive for the
// whole run. The subsystems read and write them by these names.
#pragma once

#include <cstdint>

extern float PlayerX, PlayerZ;
extern int32_t PlayerAngle;
extern int32_t BodyYaw;        // trails PlayerAngle; the legs are drawn with it
extern int32_t Health;         // 500 at level start, never above
extern int32_t Weapon;         // 0 ... 5
extern int32_t Ammo[6];        // shots left in the running level
extern int32_t CarriedAmmo[6]; // stock bought in the shop, handed to Ammo at level start
extern int32_t Money;
extern int32_t Level;       // number of the current level file; console "vm"
extern int32_t BoostFactor; // 2 while Boost is active
extern bool SlowTime;
extern bool ShieldOn;
extern int32_t BoostLevel, SlowLevel, ShieldLevel; // upgrade levels bought in the shop
extern double BoostStart, SlowStart, ShieldStart;  // clock of the last pickup, ms
extern int32_t Running;                            // 1: the world is simulated; console "v_ai"
extern int32_t ViewMode;                           // 0 behind the player, 1 high camera
extern int32_t Idle;
extern int32_t DeathAngle;
extern int32_t Fov; // degrees; console "v_fov"
extern bool CursorShown;
