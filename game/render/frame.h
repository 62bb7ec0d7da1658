// The draw callback: the menus' title, the GUI pass, the frame counter, the
// console, the fade-in and the mouse cursor, in the order of the frame.
#pragma once

#include <cstdint>

extern int32_t CursorSpin; // turn of the cursor sprite, one unit per drawn cursor

void DrawFrame();
// The turning cross at the mouse.
void DrawMouseCursor();
// Camera at the start view: Pos (0, 25, 10) looking at (0, 3, 0).
void ResetCamera();
