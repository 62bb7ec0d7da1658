#include "state.h"

float PlayerX = 0, PlayerZ = 0;
int32_t PlayerAngle = 0;
int32_t BodyYaw = 0;
int32_t Health = 0;
int32_t Weapon = 0;
int32_t Ammo[6] = {};
int32_t CarriedAmmo[6] = {99, 0, 0, 0, 0, 0};
int32_t Money = 50;
int32_t Level = 0;
int32_t BoostFactor = 1;
bool SlowTime = false;
bool ShieldOn = false;
int32_t BoostLevel = 0, SlowLevel = 0, ShieldLevel = 0;
double BoostStart = 0, SlowStart = 0, ShieldStart = 0;
int32_t Running = 0;
int32_t ViewMode = 0;
int32_t Idle = 0;
int32_t DeathAngle = 0;
int32_t Fov = 80;
bool CursorShown = true;
