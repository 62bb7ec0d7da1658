// The soak driver: the real game, in-process on the headless back end, played by a
// fixed-seed random player (keys, mouse, wheel, pauses, the console, the shop, the
// editor and level changes) for a stretch of virtual time on one level, with the
// process's memory read after its first minute (or tenth, if shorter) and at the end.
#pragma once

#include "game/support/support_game.h"

#include <cstdint>
#include <string>
#include <vector>

struct SoakPlan {
    int32_t level = 0;     // the shipped level the run keeps coming back to
    int64_t frames = 3000; // 20 ms each
    uint32_t seed = 1;
    // Outside the editor, one frame in this many is drawn in full; the others only compute the
    // view frustum and run the GUI pass (a full level frame costs 10-30 ms here).
    int32_t drawEvery = 25;
};

struct MemoryFigures {
    int64_t rssKiB = 0; // VmRSS: resident now
    int64_t hwmKiB = 0; // VmHWM: peak resident so far
};

// The frame of the first memory reading: the end of the first tenth of the run, at
// most the end of its first minute.
inline int64_t FirstReading(const SoakPlan& plan) {
    return plan.frames / 10 < 3000 ? plan.frames / 10 : 3000;
}

struct SoakReport {
    MemoryFigures first, last;         // at FirstReading, at the end
    std::vector<int64_t> minuteRssKiB; // RSS at the end of every virtual minute
    int64_t playFrames = 0;            // frames in play on the plan's level
    int32_t levelStarts = 0, shopVisits = 0, editorVisits = 0, pauses = 0, consoleLines = 0;
    int32_t placements = 0, deletions = 0; // the editor's Shift + clicks that did so
    int32_t quitsAvoided = 0;
    std::string failure; // empty while the game behaves
};

MemoryFigures ReadMemory();

struct SoakDriver : GameTest {
    // Plays the plan from a fresh start with the shipped levels in the test folder.
    static SoakReport Run(const SoakPlan& plan);
};
