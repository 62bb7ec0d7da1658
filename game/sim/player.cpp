// The player's step: mouse look, guns, movement, contacts and the camera.
#include "handlers.h"
#include "sim.h"

Next UpdatePlayer(TMinimal&) {
    return Next::Go;
}

void PlacePlayer(int32_t, float, float) {}
