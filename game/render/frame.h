// The draw callback: composes every frame of every mode.
#pragma once

void DrawFrame();
// Camera at the start view: Pos (0, 25, 10) looking at (0, 3, 0).
void ResetCamera();
