// The state of a game in play, owned by the simulation: the game-state variables
// of the player, the guns and the power-ups (Game), the level's progress and its
// signs (LevelState), and the three mode timers that tell menu, game and editor
// apart (Modes). Every layer above reads them by these names; ResetGameState puts
// the first two back to how the program starts.
#pragma once

#include <navro.h>

#include <cstdint>

struct TGameState {
    float PlayerX = 0, PlayerZ = 0; // the player as the rest of the step sees it; 0 after death
    int32_t PlayerAngle = 0;
    int32_t BodyYaw = 0;  // trails PlayerAngle; the legs are drawn with it
    int32_t Health = 0;   // 500 at level start, never above
    int32_t Weapon = 0;   // 0 ... 5
    int32_t Ammo[6] = {}; // shots left in the running level
    int32_t CarriedAmmo[6] = {99, 0, 0,
                              0,  0, 0}; // bought in the shop, handed to Ammo at level start
    int32_t Money = 50;
    int32_t Level = 0;       // number of the current level file; console "vm"
    int32_t BoostFactor = 1; // 2 while Boost is active
    bool SlowTime = false;
    bool ShieldOn = false;
    int32_t BoostLevel = 0, SlowLevel = 0, ShieldLevel = 0; // upgrade levels bought in the shop
    double BoostStart = 0, SlowStart = 0, ShieldStart = 0;  // clock of the last pickup, ms
    int32_t Running = 0;  // 1: the world is simulated; console "v_ai"
    int32_t ViewMode = 0; // 0 behind the player, 1 high camera
    int32_t Idle = 0;     // no movement key was held in the last player step
    int32_t DeathAngle = 0;
    float DeathX = 0, DeathZ = 0; // where the player died: the death camera circles it
    int32_t Fov = 80;             // degrees; console "v_fov"
    bool CursorShown = true;
};

struct TLevelState {
    bool LevelDone = false; // no running generator "gen1" is left
    int32_t Generators = 0; // "gen1" objects at the last level check
    bool GoSign = false;    // the "go" sign is shown
    int32_t GoAlpha = 0;    // its opacity, raised each game tick while shown
    int32_t WellAlpha = 0;  // opacity of the completion signs
    bool BossFight = false; // the boss was released in this level
    int32_t FadeAlpha = 0;  // fade-in 0 ... 255; 0 starts a fade from black
};

// The mode timers: exactly one of them is enabled at a time.
struct TModes {
    TTimer* GameTimer = nullptr;
    TTimer* MenuTimer = nullptr;
    TTimer* EditorTimer = nullptr;
};

extern TGameState Game;
extern TLevelState LevelState;
extern TModes Modes;

// Game and LevelState as the program starts with them.
void ResetGameState();
