// The drawing of the game: the frame callback and what it draws. It reads the
// world, the game state and the settings and never changes them; the only state
// it keeps is its own (the font and quadric it draws with, the cursor's turn) and
// the view frustum of each frame, which it writes for the simulation.
#pragma once

#include <navro.h>

#include <GL/glu.h>

#include <cstdint>

struct TRenderState {
    TFont* Font = nullptr;         // the one bitmap font: HUD, GUI and console
    GLUquadric* Quadric = nullptr; // filled, outward, smooth: the teleports' rings
    int32_t CursorSpin = 0;        // turn of the cursor sprite, one unit per drawn cursor
    int32_t ShowExtents = 0;       // console "v_ext": hides the HUD, shows outlines and extents
    // Set by the editor: drawn in the editor's frame after the world, in its 3D view
    // (the outlines, the labels, the placement preview).
    void (*EditorOverlay)() = nullptr;
};

extern TRenderState Render;

// The draw callback: the menus' title, the GUI pass, the frame counter, the
// console, the fade-in and the mouse cursor, in the order of the frame.
void DrawFrame();
// The turning cross at the mouse.
void DrawMouseCursor();
