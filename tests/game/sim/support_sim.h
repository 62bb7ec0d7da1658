// Helpers of the simulation's tests: a world set up by hand (everything in view, a
// camera, the mode timers) for calling the steps directly, and level files with
// objects for the whole game.
#pragma once

#include "world/world.h"

#include <navro.h>
#include <navro3d.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct SimWorld : ::testing::Test {
    TCamera3D camera{};
    TTimer gameTimer{}, menuTimer{}, editorTimer{};
    void SetUp() override;
    void TearDown() override;
};

// Appends an object through AddObject and returns it.
TMinimal& Put(const std::string& name, float x, float z, int32_t angle = 0,
              const std::string& kind = "sm");
// Appends a single segment outline.
void PutSegment(const std::string& name, TVec2 a, TVec2 b);
int32_t CountNamed(const std::string& name);
int32_t CountEffects(const std::string& name);
// Index of the first object of that name, -1 if none.
int32_t IndexNamed(const std::string& name);

struct LevelObject {
    std::string kind, name;
    float x, z;
    int32_t angle;
};
// A level file's text: the objects and a camera behind (0, 0) looking along +X.
std::string LevelText(const std::vector<LevelObject>& objects);
