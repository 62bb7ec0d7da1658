// The simulation: the 20 ms game step and everything it moves, the level's
// progress, the menus' background particles, and the level start's loading of a
// level file with its message. It reads and writes the world (world/), plays named
// sounds (audio/) and shows windows by name (gui/); it never draws.
#pragma once

#include "world/world.h"

#include <cstdint>
#include <string>

// The game timer's step: the signs fade in, the menu theme is silenced, F1, Esc
// pauses, the world is tinted, a level's message pauses; then the world step.
void GameTick();
// The animation step of every object, then one update of every 3D particle; in the
// game, the menus and the editor.
void AnimateWorld();
// One step of the world: the power-ups expire, every object in view present at the
// start is updated by its role, then spent objects and shots past their lifetime
// are removed; after death the camera circles the spot.
void WorldStep();
// The update of one object by the handlers of its name (nothing when out of view).
void UpdateObject(TMinimal& o);
// Puts the player ("jinn.attack") at (x, z) facing angle, with the camera behind.
void PlacePlayer(int32_t angle, float x, float z);
// Every 300 ms: the "well" sound in its window, then whether a generator is left.
void LevelCheck();

// Every 10 s while a level is played and running: the outlines are rebuilt from
// the objects and hidden objects are shown again.
void RefreshStep();
// Every 20 ms: the fade-in brightens by 3, up to 255.
void FadeStep();

// The menu background's streaks: in every menu tick each screen row, 0 to the
// screen height inclusive, starts a pair of streaks (one from each side edge)
// with a chance of one in a hundred.
void SpawnMenuStreaks();

// A level file into the world, with what a new level resets (Slow Time, the boss
// fight and its looping sound) and, with showMessage, the level's message window.
// false when the file is missing or malformed (the world is then as LoadWorld
// leaves it).
bool LoadLevelFile(const std::string& path, bool showMessage);
// A message text ("data/txt/<name>.txt": a title line, then text lines) in the
// message window "wnd_intro": the title heads its list "lst_mes", the other lines
// are the rows, and the screen fades in anew. Nothing happens when the file does
// not exist.
void ShowMessageFile(const std::string& path);

// Forgets the mouse's movement so far: what the pointer did over menus and paused
// windows must not turn the player when play goes on.
void RestLook();
