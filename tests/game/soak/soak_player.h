// Inside the soak driver: the run's record, the input steps every move is made
// of, and the random player's move for each screen.
#pragma once

#include "support_soak.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>

// The run in progress: its plan, its generator and what it has seen.
struct SoakRun {
    SoakPlan plan;
    std::mt19937 rng;
    int64_t frame = 0;
    int64_t drawCount = 0;
    std::array<int32_t, 2> editorPoint = {400, 400}; // where the editor's last Shift + click went
    bool warmedUp = false; // the plan's level has been played in its heaviest views
    SoakReport report;
};

SoakRun& TheRun();

int32_t Pick(int32_t lo, int32_t hi); // lo ... hi, both included
bool Chance(double p);
bool Done(); // the plan's frames have run, or the run failed
void Step(int64_t count = 1);
void Press(int32_t vk, int64_t hold = 1);
// The engine's buttons: 1 the left, 0 the right, 2 the middle one. A shown Quit
// button is never pressed: the soak goes on.
void Click(int32_t x, int32_t y, int32_t button = 1);
// The middle of the element (with a caption, of the one that has it too).
void ClickElement(const std::string& name, const std::string& caption = "");
void ClickSomewhere();

// One move on the screen the flow shows. The first stretch of play on the plan's
// level of a run that reads its first figures at minute 1 is the warm-up: the
// heaviest views (the extents' wireframes, the widest and farthest view) once each,
// turning about, so the reading at minute 1 holds what each of them needs and
// growth after it is growth, not a first visit.
void PlayBurst();
void PausedChoice();
void ShopVisit();
void MenuChoice();
void PreferencesVisit();
