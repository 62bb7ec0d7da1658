// The menus' screen particles: streaks and sparks drawn as tinted "light" sprites.
#include "base.h"
#include "world.h"

#include <navro.h>

bool AddEffect2d(const std::string& name, int32_t fade, int32_t colour, float x, float y, float vx,
                 float vy, float size) {
    if (ScreenEffects.Effect2dCount >= kWorldCapacity) return false;
    TEffect2d& e = ScreenEffects.Effects2d[ScreenEffects.Effect2dCount];
    e.Name = name;
    e.Fade = fade;
    e.Colour = colour;
    e.X = x;
    e.Y = y;
    e.VelX = vx;
    e.VelY = vy;
    e.Size = size;
    e.Life = 255;
    ++ScreenEffects.Effect2dCount;
    return true;
}

void RemoveEffect2dNamed(const std::string& name) {
    for (int32_t i = 0; i < ScreenEffects.Effect2dCount; ++i) {
        TEffect2d& e = ScreenEffects.Effects2d[i];
        if (e.Name != name) continue;
        e.Name.clear();
        CloseGap(ScreenEffects.Effects2d, ScreenEffects.Effect2dCount, i);
        return;
    }
}

void UpdateEffects2d() {
    // Every particle present at the start is updated once; a removal moves the next
    // one into the current slot, so the index only advances past survivors.
    const int32_t present = ScreenEffects.Effect2dCount;
    int32_t i = 0;
    for (int32_t done = 0; done < present && i < ScreenEffects.Effect2dCount; ++done) {
        TEffect2d& e = ScreenEffects.Effects2d[i];
        e.Life -= e.Fade;
        e.X += e.VelX;
        e.Y += e.VelY;
        if (e.Life < 1) {
            e.Name = "delete";
            e.Life = 255;
            RemoveEffect2dNamed("delete");
        } else {
            ++i;
        }
    }
}

void DrawEffects2d() {
    // Hundreds of streaks of one texture: one batch lets GL draw them together.
    FX_BeginBatch();
    for (int32_t i = 0; i < ScreenEffects.Effect2dCount; ++i) {
        const TEffect2d& e = ScreenEffects.Effects2d[i];
        if (e.Name != "light" && e.Name != "static") continue;
        FX_SetBlendMode(1);
        FX_SetColorMix(static_cast<uint32_t>(e.Colour));
        const int32_t size = M_Round(e.Size);
        SSprite_Draw(TextureOf("light"), M_Round(e.X), M_Round(e.Y), size, size, e.Life & 0xFF, 0,
                     9);
        FX_SetBlendMode(0);
    }
    FX_EndBatch();
}
