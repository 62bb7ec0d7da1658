// The level in memory and the values that come with it.
#pragma once

#include <cstdint>

extern int32_t LightColour;  // first value of a level file; 1 until one is loaded
extern int32_t ViewDistance; // second value of a level file; console "v_dist"
