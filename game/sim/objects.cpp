// Doors, wall lifts, teleports, the exit sign, fire sources and detonators.
#include "handlers.h"

Next UpdateExitSign(TMinimal&) {
    return Next::Go;
}
Next UpdateTeleport(TMinimal&) {
    return Next::Go;
}
Next UpdateFireSource(TMinimal&) {
    return Next::Go;
}
Next UpdateDetonator(TMinimal&) {
    return Next::Go;
}
Next UpdateDoor(TMinimal&) {
    return Next::Go;
}
