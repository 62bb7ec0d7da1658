// The particle recipes: every 3D particle the simulation creates comes from one of
// them, drawing its velocity (X, Y, Z) and then its size from the shared random
// generator, separately for every particle. Private to the simulation.
#pragma once

enum class Recipe {
    BloodSpray,    // 11 "part_blood" at height 3: an enemy hit, an enemy touching the player
    BloodDrop,     // 1 "part_blood" at height 5: an enemy shot on the player
    FireBurst,     // 51 "part_fire2" at height 4: deaths and detonators
    RocketBurst,   // 51 "part_fire2" at height 4: a rocket hitting an enemy or a wall
    FireSource,    // 1 "part_fire2" at height 4: a burning "a_fire"
    SmokeTrail,    // 6 "part_smoke" at height 4 (the caller places them behind the rocket)
    PlasmaTrail,   // 1 "part_plasma" at height 4
    FlameTrail,    // 1 "part_flame" at height 4
    BallTrail,     // 1 "part_ball" at height 4: the player's shots
    EnemyBall,     // 1 "part_ball" at height 3: an enemy shot's trail
    WallSparks,    // 10 "part_dark" at height 4
    MuzzleFlash,   // 1 "part_wow" still, size 1: the caller gives the height (5)
    Sparkle,       // 11 "part" at height 2, size 2: pickups and generators
    TeleportSpark, // 11 "part" at height 2, size 4: a teleport's destination
};

// The recipe's particles at (x, z), each at the recipe's height.
void Spawn(Recipe recipe, float x, float z);
// The same at a height of the caller's.
void SpawnAt(Recipe recipe, float x, float y, float z);
