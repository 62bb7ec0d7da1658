// The level's 3D particles: camera-facing billboards whose opacity follows their
// remaining life, each kind with its own texture, colour, size and blending.
#include "draw.h"
#include "render.h"

#include "sim/state.h"
#include "world/view.h"
#include "world/world.h"

#include <algorithm>
#include <iterator>

using namespace render;

namespace {

enum class Fade { Life, Life80, Life160, Life128 };

struct Recipe {
    const char* name;
    bool glow;
    const char* texture;
    uint32_t colour;
    Fade fade;
    float scale; // the billboard's half size per unit of the particle's Size
};

constexpr Recipe kRecipes[] = {
    {"part", true, "light", 0xFFFFFF, Fade::Life80, 2},
    {"part_ball", true, "light", 0xFF8800, Fade::Life80, 2},
    {"part_wow", true, "m_flash", 0xFFFFFF, Fade::Life, 1},
    {"part_blood", true, "evilball", 0x88FF, Fade::Life, 2},
    {"part_dark", false, "light", 0x000000, Fade::Life160, 2},
    {"part_smoke", false, "light", 0x888888, Fade::Life, 2},
    {"part_fire2", true, "exp", 0x888888, Fade::Life128, 1},
    {"part_flame", true, "flam", 0x888888, Fade::Life128, 1},
    {"part_plasma", true, "light", 0xFFFF00, Fade::Life80, 2},
};

uint8_t Opacity(Fade fade, int32_t life) {
    int32_t alpha = life;
    switch (fade) {
    case Fade::Life:
        break;
    case Fade::Life80:
        alpha = RoundEven(life * 80 / 255.0);
        break;
    case Fade::Life160:
        alpha = RoundEven(life * 160 / 255.0);
        break;
    case Fade::Life128:
        alpha = M_Round(life * 128 / 255.0);
        break;
    }
    return static_cast<uint8_t>(std::clamp(alpha, 0, 255));
}

void BeginEffects() {
    Set3DMode(static_cast<float>(Game.Fov));
    Cam3D_Set(View.Camera);
    DepthWrites(false);
}

} // namespace

void DrawEffect(const TEffect& e) {
    // A particle just outside the view still shows its glow.
    if (!Frustum_SphereIn(&View.ViewFrustum, e.X, e.Y, e.Z, 1)) return;
    const auto recipe = std::find_if(std::begin(kRecipes), std::end(kRecipes),
                                     [&](const Recipe& r) { return e.Name == r.name; });
    if (recipe == std::end(kRecipes)) return;
    FX_SetBlendMode(recipe->glow ? FX_BLEND_ADD : FX_BLEND_NORMAL);
    const float s = recipe->scale * e.Size;
    Billboard(recipe->texture, recipe->colour, Opacity(recipe->fade, e.Life), e.X, e.Y, e.Z, s, s,
              s);
    FX_SetBlendMode(FX_BLEND_NORMAL);
}

void DrawEffects() {
    if (World.EffectCount <= 0) return;
    // Each particle is drawn in the plain camera view with depth writes off; the
    // billboards keep the matrix as they found it, so one set-up serves them all.
    BeginEffects();
    for (int32_t i = World.EffectCount - 1; i >= 0; --i) DrawEffect(World.Effects[i]);
    Set3DMode(static_cast<float>(Game.Fov));
    Cam3D_Set(View.Camera);
    DepthWrites(true);
}
