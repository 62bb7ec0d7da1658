// The six guns: choosing one, and firing it with its interval, its sound, its
// projectiles and the muzzle flash.
#include "effects.h"
#include "player.h"
#include "state.h"

#include "audio/sounds.h"
#include "world/random.h"

#include <navro.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kWeapons = 6;

struct Gun {
    int32_t interval; // ms between shots, halved by Boost
    const char* sound;
    const char* shot; // the projectile's name
    bool spread;      // the spawn point wanders 10 degrees either side
    bool flash;
};

// Blaster, Impulse Gun, Pump Gun, R. Launcher, Flamer, Plasma Gun.
constexpr Gun kGuns[kWeapons] = {
    {500, "plasma", "fireball0", false, true}, {100, "smg", "fireball0", true, true},
    {700, "sg", "fireball0", false, true},     {700, "rpg", "fireball1", false, false},
    {10, "flm", "fireball2", false, false},    {100, "plasma", "fireball3", true, false},
};
constexpr int32_t kPumpGun = 2;

// A projectile one unit out from the player along the spawn angles (one for X, one
// for Z), flying along its own angle.
void Launch(const TMinimal& p, const char* name, int32_t angle, int32_t spawnX, int32_t spawnZ) {
    AddObject("sm", name, p.X + M_Cos(-spawnX) * 1.0f, p.Z + M_Sin(-spawnZ) * 1.0f, angle, 0, 1, 0);
}

void Flash(const TMinimal& p) {
    const int32_t ax = Random(10) - p.Angle - 5;
    const int32_t az = Random(10) - p.Angle - 5;
    SpawnAt(Recipe::MuzzleFlash, p.X + M_Cos(ax) * 2, 5.0f, p.Z + M_Sin(az) * 2);
}

void Shoot(const TMinimal& p, int32_t weapon) {
    const Gun& gun = kGuns[weapon];
    if (weapon == kPumpGun) {
        // One shell, five shots fanned over four degrees.
        for (int32_t spread = -2; spread <= 2; ++spread)
            Launch(p, gun.shot, p.Angle + spread, p.Angle, p.Angle);
    } else if (gun.spread) {
        const int32_t spawnX = p.Angle + 10 - Random(20);
        const int32_t spawnZ = p.Angle + 10 - Random(20);
        Launch(p, gun.shot, p.Angle, spawnX, spawnZ);
    } else {
        Launch(p, gun.shot, p.Angle, p.Angle, p.Angle);
    }
    if (gun.flash) Flash(p);
}

} // namespace

int32_t FireInterval(int32_t weapon) {
    return kGuns[std::clamp(weapon, 0, kWeapons - 1)].interval;
}

void ChooseWeapon() {
    if (WeaponUpPressed()) ++Game.Weapon;
    if (WeaponDownPressed()) --Game.Weapon;
    Game.Weapon = std::clamp(Game.Weapon, 0, kWeapons - 1);
    Modes.GameTimer->Interval = Game.SlowTime ? 40 : 20;
    // The number keys 1 ... 6; the highest one held wins.
    for (int32_t k = 0; k < kWeapons; ++k)
        if (Key_Down('1' + k)) Game.Weapon = k;
}

void FireWeapon(TMinimal& p) {
    const int32_t weapon = Game.Weapon;
    if (Game.Ammo[weapon] <= 0) {
        StopSound(Sounds, "flm");
        return;
    }
    // A strict comparison: a shot exactly one interval after the last does not fire.
    if (std::fabs(p.Stamp - p.Now) <= FireInterval(weapon) / Game.BoostFactor) return;
    --Game.Ammo[weapon];
    p.Stamp = U_GetTime();
    PlaySimSound(kGuns[weapon].sound);
    Shoot(p, weapon);
}
