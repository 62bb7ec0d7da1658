// Frames of the real game read back as pixels, with the mode timers held still so
// that only the drawing acts on what a test sets up: a mode is chosen by its
// timer's Enabled byte, and the steps of that timer do not run.
#pragma once

#include "support_game.h"

#include <cstdint>
#include <vector>

struct Rgb {
    int r, g, b;
    int sum() const { return r + g + b; }
};

// Changed pixels between two frames: how many, and the box around them.
struct Change {
    int count = 0;
    int32_t x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1; // inclusive
    bool Within(int32_t x, int32_t y, int32_t w, int32_t h) const {
        return count > 0 && x0 >= x && y0 >= y && x1 < x + w && y1 < y + h;
    }
};

struct RenderTest : GameTest {
    void SetUp() override;
    void TearDown() override;

    // The mode of the frame (menu, game or editor), its timer held still.
    static void Mode(TTimer* timer);
    // An empty level of this light colour, the camera at its start view, no cursor.
    static void EmptyLevel(int32_t lightColour);

    // Draws one frame and reads the whole of it.
    static std::vector<uint8_t> Shot();
    static Rgb At(const std::vector<uint8_t>& shot, int32_t x, int32_t y);
    static Change Diff(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);
    // Pixels of the box whose r + g + b exceeds threshold.
    static int Lit(const std::vector<uint8_t>& shot, int32_t x, int32_t y, int32_t w, int32_t h,
                   int threshold = 30);
    // Makes the named texture a plain white one for this test (the HUD's and the
    // billboards' shapes are then exact rectangles).
    static void WhiteTexture(const char* name);
    // Gives a texture made white back its own image.
    static void RealTexture(const char* name);
};
