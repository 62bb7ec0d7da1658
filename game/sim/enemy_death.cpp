// How much an enemy takes, and what it leaves when it dies.
#include "effects.h"
#include "fight.h"
#include "state.h"

#include "audio/sounds.h"
#include "world/random.h"

namespace {

// The enemy burns up and becomes a blood stain or a pickup lying where it fell.
void Die(TMinimal& enemy) {
    FightSound("explosion");
    Spawn(Recipe::FireBurst, enemy.X, enemy.Z);
    const int32_t roll = Random(10) + 1;
    enemy.Kind = "sm";
    enemy.Name = DeathDrop(roll);
    enemy.Shaded = 0;
    FightSound("death");
    enemy.Angle = Random(360);
    enemy.Counter = 0;
}

} // namespace

int32_t HitsToKill(const std::string& name) {
    // A name without a digit in its place dies at the lowest count rather than at
    // whatever the character's code would make of it.
    const char c = name.size() > 5 ? name[5] : '\0';
    const int32_t digit = c >= '0' && c <= '9' ? c - '0' : 0;
    return 10 * digit + 10 + (name == "enemy6.walk" ? 600 : 0);
}

const char* DeathDrop(int32_t roll) {
    switch (roll) {
    case 6:
        return "heal";
    case 7:
        return "mon";
    case 8:
        return "shd";
    case 9:
        return "slm";
    case 10:
        return "spd";
    default:
        return "blood1";
    }
}

bool TakeHit(TMinimal& enemy) {
    enemy.Blocked = 0;
    if (enemy.Counter >= HitsToKill(enemy.Name)) {
        Die(enemy);
        return true;
    }
    if (Random(2) == 1) FightSound("moan");
    FightSound("scrm");
    return false;
}
