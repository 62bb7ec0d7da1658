// What the enemy builders share: the frame count of every enemy and the jobs
// that live in their own files.
#pragma once

#include "models_figure.h"

namespace models {

// Every enemy's ".walk" and ".top" have this many frames: one full stride.
constexpr int kEnemyFrames = 16;

void make_sentinel(Output& out); // enemy3, models_turrets.cpp
void make_bastion(Output& out);  // enemy4, models_turrets.cpp
void make_colossus(Output& out); // enemy6, models_boss.cpp

} // namespace models
