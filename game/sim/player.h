// The pieces of the player's step, private to the simulation: what the player's
// hands ask for (keyboard, mouse and gamepad together), the guns, and the contacts
// with pickups and generators.
#pragma once

#include "world/world.h"

#include <cstdint>

// Degrees the view turns this step (to be subtracted from the heading): the mouse
// at 5 pixels a degree times the sensitivity setting, plus the right stick.
int32_t LookTurn();
// How far the camera's look-at point sinks this step: the mouse, plus the right stick.
float LookPitch();
// The step's walk as a share of a full step, sideways (to the right) and forward:
// the A, D, W, S keys in that order, plus the left stick. held: a key or the stick
// asked for movement.
void WalkInput(float& right, float& forward, bool& held);
bool WeaponUpPressed();   // wheel up, E, right shoulder
bool WeaponDownPressed(); // wheel down, Q, left shoulder
bool FireHeld();          // primary mouse button, right trigger
bool ViewTogglePressed(); // Tab, Back

// Weapon choice by the wheel and keys, then the game timer's pace (Slow Time).
void ChooseWeapon();
// The shot interval of a weapon in ms, before Boost.
int32_t FireInterval(int32_t weapon);
// Fires the selected weapon if it has ammunition and its interval has passed.
void FireWeapon(TMinimal& p);

// Generators, pickups, enemy bodies and enemy shots within reach of the player
// after its move, for the objects in view in index order.
void PlayerContacts(TMinimal& p);

// A sound of the simulation, at 11000 Hz during Slow Time.
void PlaySimSound(const char* name);
