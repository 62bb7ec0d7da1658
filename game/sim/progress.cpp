// The level's progress: generators, completion and the way out.
#include "sim.h"

void LevelCheck() {}
