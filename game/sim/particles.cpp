// Particles of the simulation: the recipes they are spawned from, how they move and
// fade, and the menus' streaks.
#include "effects.h"
#include "handlers.h"
#include "sim.h"

#include "config/settings.h"
#include "world/random.h"
#include "world/world.h"

#include <string>

namespace {

float R(int32_t n) {
    return static_cast<float>(Random(n));
}

struct Shape {
    const char* name;
    int32_t count;
    float y;
};

Shape ShapeOf(Recipe recipe) {
    switch (recipe) {
    case Recipe::BloodSpray:
        return {"part_blood", 11, 3.0f};
    case Recipe::BloodDrop:
        return {"part_blood", 1, 5.0f};
    case Recipe::FireBurst:
    case Recipe::RocketBurst:
        return {"part_fire2", 51, 4.0f};
    case Recipe::FireSource:
        return {"part_fire2", 1, 4.0f};
    case Recipe::SmokeTrail:
        return {"part_smoke", 6, 4.0f};
    case Recipe::PlasmaTrail:
        return {"part_plasma", 1, 4.0f};
    case Recipe::FlameTrail:
        return {"part_flame", 1, 4.0f};
    case Recipe::BallTrail:
        return {"part_ball", 1, 4.0f};
    case Recipe::EnemyBall:
        return {"part_ball", 1, 3.0f};
    case Recipe::WallSparks:
        return {"part_dark", 10, 4.0f};
    case Recipe::MuzzleFlash:
        return {"part_wow", 1, 5.0f};
    case Recipe::Sparkle:
    case Recipe::TeleportSpark:
        return {"part", 11, 2.0f};
    }
    return {"part", 0, 0};
}

// One particle's velocity and size, drawn in the order X, Y, Z, size.
void Draw(Recipe recipe, float& vx, float& vy, float& vz, float& size) {
    switch (recipe) {
    case Recipe::BloodSpray:
        vx = (R(30) - 11) / 50, vy = R(3) / 10, vz = (R(30) - 11) / 50, size = R(10) / 20;
        return;
    case Recipe::BloodDrop:
        vx = (R(3) - 1.1f) / 20, vy = (R(3) + 0.1f) / 10, vz = (R(3) - 1.1f) / 20;
        size = R(10) / 20;
        return;
    case Recipe::FireBurst:
        vx = (R(30) - 11) / 100, vy = R(5) / 5, vz = (R(30) - 11) / 100, size = R(20) / 2;
        return;
    case Recipe::RocketBurst:
        vx = (R(30) - 11) / 100, vy = R(3) / 5, vz = (R(30) - 11) / 100, size = R(10) / 2;
        return;
    case Recipe::FireSource:
        vx = (R(15) - 7.5f) / 80, vy = R(5) / 8, vz = (R(15) - 7.5f) / 80, size = R(20) / 5;
        return;
    case Recipe::SmokeTrail:
        vx = (R(30) - 15) / 300, vy = R(20) / 200, vz = (R(30) - 15) / 300;
        size = R(8) / 5 + 0.5f;
        return;
    case Recipe::PlasmaTrail:
        vx = (R(3) - 1.1f) / 10, vy = R(3) / 10, vz = (R(3) - 1.1f) / 10, size = (R(30) - 15) / 10;
        return;
    case Recipe::FlameTrail:
        vx = (R(3) - 1.1f) / 10, vy = R(3) / 10, vz = (R(3) - 1.1f) / 10, size = 2.0f;
        return;
    case Recipe::BallTrail:
    case Recipe::EnemyBall:
        vx = (R(3) - 1.1f) / 10, vy = 0, vz = (R(3) - 1.1f) / 10, size = 0.5f;
        return;
    case Recipe::WallSparks:
        vx = (R(30) - 10.1f) / 100, vy = (R(30) - 10.1f) / 100, vz = (R(30) - 10.1f) / 100;
        size = 0.2f;
        return;
    case Recipe::MuzzleFlash:
        vx = vy = vz = 0, size = 1.0f;
        return;
    case Recipe::Sparkle:
    case Recipe::TeleportSpark:
        vx = (R(4) - 2) / 10, vy = R(2) / 10, vz = (R(4) - 2) / 10;
        size = recipe == Recipe::Sparkle ? 2.0f : 4.0f;
        return;
    }
}

// Kind names as strings, so a comparison that fails on the length costs nothing:
// the particle step looks every particle's kind up each step.
const std::string kBlood = "part_blood", kFlame = "part_flame", kFire = "part_fire2",
                  kSmoke = "part_smoke", kWow = "part_wow";

// Kinds that fly straight; every other one falls faster and faster.
bool FliesStraight(const std::string& name) {
    return name == kBlood || name == kFlame || name == kFire || name == kSmoke || name == kWow;
}

int32_t LifeLost(const std::string& name) {
    if (name == kFlame || name == kSmoke) return 16;
    if (name == kWow) return 72;
    return 8;
}

} // namespace

void SpawnAt(Recipe recipe, float x, float y, float z) {
    const Shape shape = ShapeOf(recipe);
    for (int32_t i = 0; i < shape.count; ++i) {
        float vx = 0, vy = 0, vz = 0, size = 0;
        Draw(recipe, vx, vy, vz, size);
        AddEffect(shape.name, x, y, z, vx, vy, vz, size, 0);
    }
}

void Spawn(Recipe recipe, float x, float z) {
    SpawnAt(recipe, x, ShapeOf(recipe).y, z);
}

void UpdateEffects() {
    // Every particle moves once; the dead ones go and the others close up in their
    // order, in one pass however many die together.
    int32_t kept = 0;
    for (int32_t i = 0; i < World.EffectCount; ++i) {
        TEffect& e = World.Effects[i];
        if (!FliesStraight(e.Name)) e.Fall += 0.01f;
        e.Life -= LifeLost(e.Name);
        e.X += e.VelX;
        e.Y += e.VelY - e.Fall;
        e.Z += e.VelZ;
        if (e.Life < 1) continue;
        if (kept != i) World.Effects[kept] = std::move(e);
        ++kept;
    }
    for (int32_t i = kept; i < World.EffectCount; ++i) {
        TEffect& dead = World.Effects[i];
        dead.Fall = 0;
        dead.Rotation = 0;
        dead.Name.clear();
    }
    World.EffectCount = kept;
}

void SpawnMenuStreaks() {
    const int32_t W = Settings.ScreenWidth, H = Settings.ScreenHeight;
    for (int32_t y = 0; y <= H; ++y) {
        if (Random(100) != 1) continue;
        // Speed, then size, for the left streak and then for the right one.
        const float leftSpeed = R(16);
        const float leftSize = R(16);
        AddEffect2d("static", 4, 0xFFFFFF, 0, static_cast<float>(y), leftSpeed, 0, leftSize);
        const float rightSpeed = R(16);
        const float rightSize = R(16);
        AddEffect2d("static", 4, 0xFFFFFF, static_cast<float>(W), static_cast<float>(y),
                    -rightSpeed, 0, rightSize);
    }
}
