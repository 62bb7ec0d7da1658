#include "world.h"

int32_t LightColour = 1;
int32_t ViewDistance = 60;
