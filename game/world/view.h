// What the game looks through: its one camera, and the view frustum of the frame
// drawn last, which the simulation tests objects against. The drawing writes the
// frustum once per frame; everything else only reads it.
#pragma once

#include <navro3d.h>

struct TView {
    TCamera3D* Camera = nullptr; // created by the initialise callback
    TFrustum ViewFrustum = {};
};

extern TView View;

// The start view: Pos (0, 25, 10) looking at (0, 3, 0).
void ResetCamera();
