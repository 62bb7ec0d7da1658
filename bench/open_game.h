// The whole game opened once in a benchmark process: headless at 800 x 600, on the
// run folder's data, with the game's draw callback and a fixed seed.
#pragma once

#include "render/render.h"
#include "shell/shell.h"
#include "world/random.h"

#include <navro.h>
#include <navro_test.h>

#include <filesystem>

inline void OpenGame() {
    static bool open = false;
    if (open) return;
    std::filesystem::current_path(NV_RUN_DIR);
    FixRandomSeed(1);
    CreateTimers();
    VXT_Open(800, 600);
    VXT_SetManualMixing(true);
    InitialiseCallback();
    VX_RegProcedure(VX_PROC_DRAW, DrawFrame);
    open = true;
}
