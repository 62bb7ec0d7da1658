/*
 * Draws frames of the game and compares them as arrays of pixels. A test picks a mode and a bare
 * level with Mode and EmptyLevel, takes pictures with Shot and examines them with At, Diff and
 * Lit. A picture is stored row by row with four bytes a pixel, and its width is read from Settings
 * each time, so the screen size must stay the same between taking and reading it. The timers,
 * drawing flags and swapped textures are globals, which TearDown sets back.
 */
#include "support_render.h"

#include "config/settings.h"
#include "render/render.h"
#include "sim/state.h"
#include "world/base.h"
#include "world/view.h"
#include "world/world.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr int32_t kStill = 1 << 30; // an interval no test reaches

// Holds each swapped entry with its own image. The entries are pointers into Base.Textures, so
// that array must not move while a swap is in force.
std::vector<std::pair<PTexture*, TTexture*>> g_swapped;

} // namespace

void RenderTest::SetUp() {
    GameTest::SetUp();
    Mode(Modes.MenuTimer);
}

void RenderTest::TearDown() {
    for (TTimer* timer : {Modes.GameTimer, Modes.MenuTimer, Modes.EditorTimer}) {
        timer->Interval = 20;
        // Last is set to now so that the time spent under the long interval does not count as due
        // steps.
        timer->Last = U_GetTime();
    }
    for (auto& [entry, tex] : g_swapped) entry->Tex = tex;
    g_swapped.clear();
    Render.ShowExtents = 0;
    Render.EditorOverlay = nullptr;
    Settings.LowDetail = 0;
    glClearColor(0, 0, 0, 1);
}

void RenderTest::Mode(TTimer* timer) {
    for (TTimer* t : {Modes.GameTimer, Modes.MenuTimer, Modes.EditorTimer}) {
        t->Enabled = t == timer ? 1 : 0;
        t->Interval = kStill;
        t->Last = U_GetTime();
    }
}

void RenderTest::EmptyLevel(int32_t lightColour) {
    ResetWorld();
    // Set after ResetWorld so that the reset cannot overwrite these values.
    World.LightColour = lightColour;
    World.ViewDistance = 60;
    ScreenEffects.Effect2dCount = 0;
    ResetCamera();
    Game.CursorShown = false;
    LevelState.FadeAlpha = 255;
    GuiShow("wnd_menu", false);
    GuiShow("wnd_intro", false);
    GuiShow("wnd_pause", false);
}

std::vector<uint8_t> RenderTest::Shot() {
    frame();
    const int32_t w = Settings.ScreenWidth, h = Settings.ScreenHeight;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    VXT_ReadPixels(0, 0, w, h, rgba.data());
    return rgba;
}

Rgb RenderTest::At(const std::vector<uint8_t>& shot, int32_t x, int32_t y) {
    // The point must lie on the screen. At a width of 640, (2, 1) is pixel 642 and starts at byte
    // 2568.
    const size_t i = (static_cast<size_t>(y) * Settings.ScreenWidth + x) * 4;
    return {shot[i], shot[i + 1], shot[i + 2]};
}

Change RenderTest::Diff(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    Change c;
    const int32_t w = Settings.ScreenWidth, h = Settings.ScreenHeight;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = (static_cast<size_t>(y) * w + x) * 4;
            // Alpha is left out of the comparison. Two equal frames leave count at 0, for which
            // Within is false whatever the box.
            if (a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2]) continue;
            ++c.count;
            c.x0 = std::min(c.x0, x);
            c.y0 = std::min(c.y0, y);
            c.x1 = std::max(c.x1, x);
            c.y1 = std::max(c.y1, y);
        }
    return c;
}

int RenderTest::Lit(const std::vector<uint8_t>& shot, int32_t x, int32_t y, int32_t w, int32_t h,
                    int threshold) {
    // Each comparison adds 0 or 1. The threshold itself is not counted: with 30, a sum of 31 is
    // the first to count.
    int count = 0;
    for (int32_t j = y; j < y + h; ++j)
        for (int32_t i = x; i < x + w; ++i) count += At(shot, i, j).sum() > threshold;
    return count;
}

void RenderTest::WhiteTexture(const char* name) {
    // Loaded on the first call and shared by later ones. What the loader returns for this missing
    // file serves as the white image.
    static TTexture* white = Tex_LoadFromFile("no such texture.tga", -1, 258);
    for (int32_t i = 0; i < Base.TextureCount; ++i)
        if (Base.Textures[i].Name == name) {
            PTexture* entry = &Base.Textures[i];
            // The first swap keeps the real image, however often it is made white.
            if (std::none_of(g_swapped.begin(), g_swapped.end(),
                             [&](const auto& swap) { return swap.first == entry; }))
                g_swapped.emplace_back(entry, entry->Tex);
            entry->Tex = white;
        }
}

void RenderTest::RealTexture(const char* name) {
    // The pair stays in the list, so the entry can be made white again without losing its own
    // image.
    for (auto& [entry, tex] : g_swapped)
        if (entry->Name == name) entry->Tex = tex;
}
