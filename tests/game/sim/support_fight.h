// A level set up directly in the World record for the fight's tests: the real
// sounds from the run folder on the headless mixer (mixed by hand, so a played
// sound stays counted), an empty world, a fresh game, a camera and a game timer
// of the test's own, and a view that sees everything.
#pragma once

#include "world/world.h"

#include <navro.h>
#include <navro3d.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

struct FightTest : ::testing::Test {
    // What the player's step moves and re-times: the camera and the game timer.
    TCamera3D camera{};
    TTimer gameTimer{};

    void SetUp() override;
    void TearDown() override;

    // Adds an object and returns its slot.
    static int32_t Add(const std::string& name, float x, float z, int32_t angle = 0,
                       const std::string& kind = "sm");
    static TMinimal& At(int32_t index) { return World.Objects[index]; }
    // A straight outline through the given points, named name ("wall", ...).
    static void AddOutline(const std::string& name, std::initializer_list<TVec2> points);
    static int32_t CountObjects(const std::string& name);
    static int32_t CountEffects(const std::string& name);
    // Voices of the named sound sounding now.
    static int32_t Voices(const std::string& name);
    // 20 ms on the engine clock, then one world step.
    static void Step();
    // Only the points with x >= minX are in view from now on.
    static void ViewOnlyFrom(float minX);
};
