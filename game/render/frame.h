// The draw callback: composes every frame of every mode.
#pragma once

#include <cstdint>

extern int32_t CursorSpin; // turn of the cursor sprite, one unit per drawn cursor

void DrawFrame();
// The turning cross at the mouse.
void DrawMouseCursor();
// Camera at the start view: Pos (0, 25, 10) looking at (0, 3, 0).
void ResetCamera();
