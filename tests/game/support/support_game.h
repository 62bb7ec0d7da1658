// The game as it starts, without the engine's loop: the seven timers, the real
// initialise callback on the headless back end, the game's data from the run
// folder, and DrawFrame as the draw callback; each frame is one pass of the loop.
// Tests work in a scratch folder that links the run folder's data and keeps its
// own "config.ini", levels ("data/world") and messages ("data/txt").
#pragma once

#include "gui/gui.h"

#include <navro_test.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

struct GameTest : ::testing::Test {
    static void SetUpTestSuite();
    void SetUp() override { StartFresh(1); }

    // Back to the state right after start-up, with these settings; the screens are
    // built for the screen mode (0: 1024 x 768, 1: 800 x 600).
    static void StartFresh(int32_t screenMode, int32_t progress = 0, int32_t music = 0);

    static void frame(int count = 1);
    static void moveTo(int32_t x, int32_t y);
    static void clickAt(int32_t x, int32_t y); // move, press, release: three frames
    // Clicks the middle of the element; with a caption, of the one that has it too.
    static void clickElement(const std::string& name, const std::string& caption = "");
    static void holdKey(int32_t vk, int frames = 1);
    static int32_t IndexOf(const std::string& name, const std::string& caption);

    // The screen the flow is in, told by the mode timer, Running and the windows;
    // "?" when no state fits (two mode timers on, or none).
    static std::string State();
    static bool Visible(const std::string& name) { return GuiElement(name).Visible != 0; }

    // A level file with no objects, and its message when given.
    static void WriteLevel(int32_t number, const std::string& message = "");
    static void WriteFile(const std::string& name, const std::string& content);
    static std::string ReadFile(const std::string& name);
    // The folder the tests run in.
    static std::string Folder();
};
