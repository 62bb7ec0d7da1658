// What the player touches after its move: generators it switches off, pickups it
// takes, enemies that push it back and enemy shots that hurt it.
#include "effects.h"
#include "geometry.h"
#include "handlers.h"
#include "player.h"
#include "state.h"

#include "world/view.h"

#include <navro.h>
#include <navro3d.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int32_t kMaxHealth = 500;
constexpr int32_t kWeaponAmmo[6] = {40, 200, 20, 20, 500, 100}; // what a "pow_N" adds

bool Begins(const std::string& name, const char* prefix) {
    return name.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// A weapon pickup "pow_N": the gun N (0 ... 5) with its ammunition; other digits give
// nothing, so the selected gun always stays one of the six.
void TakeWeapon(const std::string& name) {
    if (name.size() < 5 || name[4] < '0' || name[4] > '5') return;
    const int32_t w = name[4] - '0';
    Game.Weapon = w;
    Game.Ammo[w] += kWeaponAmmo[w];
}

// The pickup's effect and its sound; false for a name that is no pickup.
bool TakePickup(const std::string& name) {
    const char* sound = "getpow";
    if (name == "heal") {
        Game.Health = std::min(Game.Health + 100, kMaxHealth);
    } else if (name == "spd") {
        Game.BoostStart = U_GetTime();
        Game.BoostFactor = 2;
    } else if (name == "slm") {
        Game.SlowStart = U_GetTime();
        Game.SlowTime = true;
    } else if (name == "shd") {
        Game.ShieldStart = U_GetTime();
        Game.ShieldOn = true;
        sound = "getshd";
    } else if (name == "mon") {
        Game.Money += 50;
        sound = "getshd";
    } else if (name == "slw") {
        Game.BoostFactor = std::max(Game.BoostFactor - 1, 1);
    } else if (Begins(name, "pow")) {
        TakeWeapon(name);
    } else {
        return false;
    }
    PlaySimSound(sound);
    return true;
}

void Touch(TMinimal& p, TMinimal& o) {
    if (Begins(o.Name, "enemy")) {
        // A step back from the enemy's body.
        const double theta = AngleTo(p.X, p.Z, o.X, o.Z) - 135.0;
        p.X += static_cast<float>(std::cos(theta) * 0.2);
        p.Z += static_cast<float>(std::sin(theta) * 0.2);
    } else if (o.Name == "evilball") {
        HitPlayer(o);
    } else if (TakePickup(o.Name)) {
        Spawn(Recipe::Sparkle, p.X, p.Z);
        // The pickup leaves a stain.
        o.Name = "blood1";
        o.Kind = "sm";
        o.Blend = 1;
        o.Shaded = 0;
    }
}

} // namespace

void PlayerContacts(TMinimal& p) {
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        TMinimal& o = World.Objects[i];
        if (!Frustum_SphereIn(&View.ViewFrustum, o.X, 0, o.Z, 10)) continue;
        const float q = DistSq(o.X, o.Z, p.X, p.Z);
        if (q < 16 && o.Name == "gen1") {
            o.Name = "gen2";
            PlaySimSound("getshd");
            Spawn(Recipe::Sparkle, o.X, o.Z);
        }
        if (q < 4) Touch(p, o);
    }
}
