/*
 * Sets up a world for calling the simulation's steps directly, and writes level files as text for
 * tests that run the whole game. SetUp points the shared view and mode records at the fixture's
 * own camera and timers, with only the game timer enabled, and TearDown clears those pointers
 * before the members they refer to are gone. The free functions fill and search the same global
 * World, so they rely on that reset.
 */
#include "support_sim.h"

#include "sim/state.h"
#include "world/level_file.h"
#include "world/view.h"

void SimWorld::SetUp() {
    ResetWorld();
    ResetGameState();
    View.Camera = &camera;
    camera.Pos = {-4, 8, 0};
    camera.View = {0, 7, 0};
    // All planes zero: every sphere and box is in view.
    View.ViewFrustum = {};
    gameTimer.Interval = menuTimer.Interval = editorTimer.Interval = 20;
    gameTimer.Enabled = 1;
    Modes.GameTimer = &gameTimer;
    Modes.MenuTimer = &menuTimer;
    Modes.EditorTimer = &editorTimer;
}

void SimWorld::TearDown() {
    View.Camera = nullptr;
    Modes = TModes{};
}

TMinimal& Put(const std::string& name, float x, float z, int32_t angle, const std::string& kind) {
    EXPECT_TRUE(AddObject(kind, name, x, z, angle, 0, 0, 0));
    return World.Objects[World.ObjectCount - 1];
}

void PutSegment(const std::string& name, TVec2 a, TVec2 b) {
    TPolyLine2D_Good line;
    // Counts segments, so two points make one.
    line.Count = 1;
    line.Points = {a, b};
    PolyCentre(line);
    AddPoly(line, name);
}

int32_t CountNamed(const std::string& name) {
    int32_t n = 0;
    for (int32_t i = 0; i < World.ObjectCount; ++i) n += World.Objects[i].Name == name;
    return n;
}

int32_t CountEffects(const std::string& name) {
    int32_t n = 0;
    for (int32_t i = 0; i < World.EffectCount; ++i) n += World.Effects[i].Name == name;
    return n;
}

int32_t IndexNamed(const std::string& name) {
    for (int32_t i = 0; i < World.ObjectCount; ++i)
        if (World.Objects[i].Name == name) return i;
    return -1;
}

std::string LevelText(const std::vector<LevelObject>& objects) {
    std::string text;
    // Every value takes a line of its own: three in the header, eight per object and six for the
    // camera, so one object makes 17 lines.
    auto line = [&](const std::string& value) { text += value + "\r\n"; };
    line("1");
    line("60");
    line(std::to_string(objects.size()));
    for (const LevelObject& o : objects) {
        line(o.kind);
        line(o.name);
        line(FormatReal(o.x));
        line(FormatReal(o.z));
        line(std::to_string(o.angle));
        line("0");
        line("0");
        line("0");
    }
    // The camera's position, then the point it looks at, equal to those in SetUp.
    for (float value : {-4.0f, 8.0f, 0.0f, 0.0f, 7.0f, 0.0f}) line(FormatReal(value));
    return text;
}
