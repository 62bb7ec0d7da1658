// A headless scene for the GUI toolkit: a small screen, a block font (every
// printable character a solid 8 x 16 cell, the space empty), plain-coloured skin
// textures, the "click" and "select" sounds on a mixer that only runs when asked,
// and the GUI pass as the draw callback.
#pragma once

#include "gui/gui.h"
#include "support/temp_dir.h"

#include <navro_test.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

struct Rgb {
    int r, g, b;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);

struct GuiScene : ::testing::Test {
    static constexpr int32_t kWidth = 640, kHeight = 480;
    static constexpr int32_t kGlyphWidth = 8;

    TempDir dir;
    int32_t selectSound = -1, clickSound = -1;

    void SetUp() override;
    void TearDown() override;

    // One loop pass: queued input, timers, then the GUI pass on a black screen.
    static void frame(int count = 1);
    static void moveTo(int32_t x, int32_t y); // and one frame
    static void press();                      // button 1 goes down, one frame
    static void release();                    // button 1 goes up, one frame
    static void click(int32_t x, int32_t y);  // move, press, release
    static Rgb pixel(int32_t x, int32_t y);

    int32_t selectVoices() const { return VXT_ActiveVoices(selectSound); }
    int32_t clickVoices() const { return VXT_ActiveVoices(clickSound); }
};

// Counts handler calls; every test resets it.
extern int32_t HandlerCalls;
void CountCall();
