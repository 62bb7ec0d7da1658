// Helpers of the simulation's tests: a world set up by hand (everything in view, a
// camera, the mode timers) for calling the steps directly, and level files with
// objects for the whole game.
#pragma once

#include "support/temp_dir.h"
#include "world/world.h"

#include <navro.h>
#include <navro3d.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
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

// FNV-1a over the world's objects, particles and outlines and the player's state.
uint64_t WorldHash();
// The world's hash after every second of game time, kept by HashEverySecond (a
// 1000 ms timer of the run), and how far the player walked.
struct Seconds {
    int32_t count = 0;
    std::array<uint64_t, 64> hashes{};
    float playerX = 0;
};
extern Seconds RunSeconds;
void HashEverySecond();

// The working folder of a whole-game run: the shipped fonts, models, textures and
// sounds, a settings file without music and blur, and a level 0 with an enemy,
// fire, a door, a generator, a detonator, a pickup, a wall and a teleport; dir
// is the working folder.
void WritePlayFolder(TempDir& dir);

// Runs body(result) in a child process, so nothing a run leaves in memory reaches
// the next one, and returns the result it filled in (a plain record, sent back
// through a pipe). The test fails when body returns false or the child dies.
template <class Result, class Body> Result InChildProcess(Body body) {
    static_assert(std::is_trivially_copyable_v<Result>);
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Result result{};
        const bool ok = body(result);
        const ssize_t wrote = write(fds[1], &result, sizeof result);
        _exit(ok && wrote == sizeof result ? 0 : 1);
    }
    close(fds[1]);
    Result result{};
    EXPECT_EQ(read(fds[0], &result, sizeof result), static_cast<ssize_t>(sizeof result));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return result;
}
