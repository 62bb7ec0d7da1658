// Particles of the simulation: how they are spawned and how they move.
#include "handlers.h"
#include "sim.h"

#include "config/settings.h"
#include "world/random.h"
#include "world/world.h"

void SpawnMenuStreaks() {
    const int32_t W = Settings.ScreenWidth, H = Settings.ScreenHeight;
    for (int32_t y = 0; y <= H; ++y) {
        if (Random(100) != 1) continue;
        // Speed, then size, for the left streak and then for the right one.
        const float leftSpeed = static_cast<float>(Random(16));
        const float leftSize = static_cast<float>(Random(16));
        AddEffect2d("static", 4, 0xFFFFFF, 0, static_cast<float>(y), leftSpeed, 0, leftSize);
        const float rightSpeed = static_cast<float>(Random(16));
        const float rightSize = static_cast<float>(Random(16));
        AddEffect2d("static", 4, 0xFFFFFF, static_cast<float>(W), static_cast<float>(y),
                    -rightSpeed, 0, rightSize);
    }
}

void UpdateEffects() {}
