// The flight of shots, the player's and the enemies'.
#include "handlers.h"

Next UpdateShot(TMinimal&) {
    return Next::Go;
}
Next UpdateEvilball(TMinimal&) {
    return Next::Go;
}
void HitPlayer(TMinimal&) {}
