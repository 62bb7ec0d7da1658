// The editor opened with F12 in the real game, and scripted use of it: the mouse
// aimed at a ground point through the real pick, Shift-clicks, paint strokes and
// panel buttons.
#pragma once

#include "support_game.h"

#include "editor/editor.h"
#include "world/world.h"

#include <cstdint>
#include <string>

struct EditorTest : GameTest {
    void SetUp() override;
    void TearDown() override;
    // F12 in the menu, and the editor state every test starts from.
    static void OpenEditor();

    // The camera looks down at (x, z) from above and behind; the cursor moves to
    // where that ground point shows and the 100 ms pick runs.
    static void AimAt(float x, float z);
    // Frames until the pick timer has run at least once.
    static void WaitForPick();
    static void ShiftClick();
    // Chooses a static model as a click in its list would, and the angle by "O".
    static void ChooseModel(const std::string& name, int32_t angle = 0);
    static void SetChecked(const std::string& name, bool on);
    // Types text into an edit box the way the panel reads it.
    static void SetText(const std::string& name, const std::string& text);
    static std::string Level(const std::string& name) {
        return ReadFile("data/world/" + name + ".wld");
    }
    static bool LevelExists(const std::string& name);
};
