// Enemies, the boss trigger and the animation of every object.
#include "handlers.h"

Next UpdateEnemy(TMinimal&) {
    return Next::Go;
}
Next UpdateBossTrigger(TMinimal&) {
    return Next::Go;
}
void AnimateObject(TMinimal&) {}
