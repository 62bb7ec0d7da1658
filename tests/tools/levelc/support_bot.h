// A playthrough bot for the shipped levels, a test tool and not part of the game.
// It plans on the level's map (the grid walk: doors and lifts open, teleports
// jumping to their nearest other one), then plays through the game's real input
// on the headless back end and the virtual clock: W held to walk, the heading
// turned toward the next point, the mouse button to fire at enemies that see it,
// the number keys to choose a gun. Teleports and generators act through the game
// step. When no gun has shots left, or health runs low, it presses F1 (the
// game's key that clears the enemies) and says so in its report.
#pragma once

#include "levelc.h"

#include <cstdint>
#include <string>

struct BotReport {
    bool finished = false; // left through a teleport exit with no generator left
    std::string failure;   // why not
    double seconds = 0;    // virtual time from the message's "Accept" to the exit
    int32_t health = 0;    // left at the exit
    int32_t killed = 0;    // enemies its shots killed
    int32_t cleared = 0;   // enemies F1 removed
    int32_t generators = 0;
    bool boss = false; // the boss was released
};

// Plays the level loaded and running now (the message accepted) until it is left
// or maxSeconds of virtual time have passed. A hunter goes after every enemy
// still standing before it leaves.
BotReport PlayLevel(const levelc::LevelMap& map, double maxSeconds, bool hunt = false);
