// Particles of the simulation: how they are spawned and how they move.
#pragma once

// The menu background's streaks: in every menu tick each screen row, 0 to the
// screen height inclusive, starts a pair of streaks (one from each side edge)
// with a chance of one in a hundred.
void SpawnMenuStreaks();
