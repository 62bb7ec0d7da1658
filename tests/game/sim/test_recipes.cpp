// Every particle recipe's ranges: its velocity and size come from its own draws,
// so two recipes mixed up (a rocket's burst for a death's, say) show at once.
#include "sim/effects.h"
#include "world/random.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Measures what each recipe really draws and compares it with a table of expected limits. Observe
// spawns a recipe many times and widens a Spread to the lowest and highest velocity and size seen;
// the test then checks both ends of every range. Nothing is stepped, so the values are those the
// particles are born with.
struct Range {
    float lo, hi;
};

struct Spread {
    Range vx, vy, vz, size;
};

Spread Observe(Recipe recipe) {
    // Each range starts inside out, so the first value seen becomes both its low and its high end.
    Spread s{{1e9f, -1e9f}, {1e9f, -1e9f}, {1e9f, -1e9f}, {1e9f, -1e9f}};
    auto widen = [](Range& r, float v) { r.lo = std::min(r.lo, v), r.hi = std::max(r.hi, v); };
    // The ends themselves must be drawn, not just approached. A recipe that makes a single
    // particle, such as EnemyBall, gets only 300 draws for this.
    for (int round = 0; round < 300; ++round) {
        // Leaves only this round's particles in the world to be measured.
        ResetWorld();
        Spawn(recipe, 0, 0);
        for (int32_t i = 0; i < World.EffectCount; ++i) {
            const TEffect& e = World.Effects[i];
            widen(s.vx, e.VelX), widen(s.vy, e.VelY), widen(s.vz, e.VelZ), widen(s.size, e.Size);
            EXPECT_EQ(e.Rotation, 0);
            EXPECT_EQ(e.Fall, 0);
        }
    }
    return s;
}

TEST(Recipes, EachDrawsItsOwnRanges) {
    // Seeded once for the whole table: each recipe carries on from the draws before it, so
    // reordering the cases changes what each one sees.
    SeedRandom(3);
    struct Case {
        Recipe recipe;
        const char* name;
        Spread spread;
    };
    // Ranges used for both VelX and VelZ. They are not centred on zero: fire runs from -0.11 to
    // 0.18, and blood is exactly twice that.
    const Range blood = {-0.22f, 0.36f}, drop = {-0.055f, 0.045f}, fire = {-0.11f, 0.18f};
    const Range trail = {-0.11f, 0.09f}, smoke = {-0.05f, 0.14f / 3}, sparks = {-0.101f, 0.189f};
    const Range sparkle = {-0.2f, 0.1f}, source = {-0.09375f, 0.08125f};
    // Equal ends, as in {2, 2}, mean a constant. The two bursts share their sideways range and
    // differ only in height speed, 0.8 against 0.4, and size, 9.5 against 4.5.
    const Case cases[] = {
        {Recipe::BloodSpray, "blood spray", {blood, {0, 0.2f}, blood, {0, 0.45f}}},
        {Recipe::BloodDrop, "blood drop", {drop, {0.01f, 0.21f}, drop, {0, 0.45f}}},
        {Recipe::FireBurst, "large fire burst", {fire, {0, 0.8f}, fire, {0, 9.5f}}},
        {Recipe::RocketBurst, "rocket burst", {fire, {0, 0.4f}, fire, {0, 4.5f}}},
        {Recipe::FireSource, "fire source", {source, {0, 0.5f}, source, {0, 3.8f}}},
        {Recipe::SmokeTrail, "smoke trail", {smoke, {0, 0.095f}, smoke, {0.5f, 1.9f}}},
        {Recipe::PlasmaTrail, "plasma trail", {trail, {0, 0.2f}, trail, {-1.5f, 1.4f}}},
        {Recipe::FlameTrail, "flame trail", {trail, {0, 0.2f}, trail, {2, 2}}},
        {Recipe::BallTrail, "ball trail", {trail, {0, 0}, trail, {0.5f, 0.5f}}},
        {Recipe::EnemyBall, "enemy ball", {trail, {0, 0}, trail, {0.5f, 0.5f}}},
        {Recipe::WallSparks, "wall sparks", {sparks, sparks, sparks, {0.2f, 0.2f}}},
        {Recipe::MuzzleFlash, "muzzle flash", {{0, 0}, {0, 0}, {0, 0}, {1, 1}}},
        {Recipe::Sparkle, "sparkle", {sparkle, {0, 0.1f}, sparkle, {2, 2}}},
        {Recipe::TeleportSpark, "teleport sparkle", {sparkle, {0, 0.1f}, sparkle, {4, 4}}},
    };
    for (const Case& c : cases) {
        const Spread seen = Observe(c.recipe);
        const std::pair<Range, Range> pairs[] = {{seen.vx, c.spread.vx},
                                                 {seen.vy, c.spread.vy},
                                                 {seen.vz, c.spread.vz},
                                                 {seen.size, c.spread.size}};
        // In the same order as the pairs above, since one index picks from both.
        const char* fields[] = {"VelX", "VelY", "VelZ", "Size"};
        for (int f = 0; f < 4; ++f) {
            // Fails when a draw goes past the limit and also when none reaches it.
            EXPECT_NEAR(pairs[f].first.lo, pairs[f].second.lo, 1e-6) << c.name << " " << fields[f];
            EXPECT_NEAR(pairs[f].first.hi, pairs[f].second.hi, 1e-6) << c.name << " " << fields[f];
        }
    }
}

} // namespace
