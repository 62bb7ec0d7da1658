// The drawing of the game: the frame callback and what it draws. It reads the
// world, the game state and the settings and never changes them; the only state
// it keeps is its own (the font and quadric it draws with, the cursor's turn) and
// the view frustum of each frame, which it writes for the simulation. A level
// without a sky (light colour 0 or 0xFFFFFF) also gets its view distance set to 80.
#pragma once

#include <navro.h>

#include <GL/glu.h>

#include <cstdint>
#include <vector>

struct TMinimal;
struct TEffect;

// What hides what in this frame's world, by 10-unit grid cell (row-major from the
// first column and row that has an occluder): the cells sealed by an opaque floor
// tile, and the cell edges closed by an opaque wall panel, along x on the edge
// z = 10 row + 5, along z on the edge x = 10 column + 5.
struct TOccluders {
    int32_t FirstColumn = 0, FirstRow = 0, Columns = 0, Rows = 0;
    std::vector<uint8_t> Floor, WallAlongX, WallAlongZ;
    float WallTop = 0; // the panels' height
};

struct TRenderState {
    TFont* Font = nullptr;         // the one bitmap font: HUD, GUI and console
    GLUquadric* Quadric = nullptr; // filled, outward, smooth: the teleports' rings
    int32_t CursorSpin = 0;        // turn of the cursor sprite, one unit per drawn cursor
    int32_t ShowExtents = 0;       // console "v_ext": hides the HUD, shows outlines and extents
    // The drawing's shortcuts: stacked segments (lifts, shafts, roofs) out of the view
    // frustum, and static models hidden below the floor or behind walls, are skipped;
    // the world pass is flushed in parts; the teleports' rings come from display
    // lists. The frame is the same either way (a test draws it both ways).
    bool Shortcuts = true;
    TOccluders Occluders;       // gathered at the start of each world pass
    uint32_t RingLists[3] = {}; // compiled at first use in the current GL context
    // Set by the editor: drawn in the editor's frame (and whenever ShowExtents is 1)
    // after the world and the particles, in the 3D view with the camera applied (the
    // outlines, the labels, the placement preview). It may leave 2D mode behind.
    void (*EditorOverlay)() = nullptr;
};

extern TRenderState Render;

// The 3D view of this frame: fog, light, camera, the sky; the view frustum the
// simulation's next steps test against.
void BeginView();
// The draw callback, every mode: the 3D view with the sky, the world and the
// particles, the HUD, the menus' title, the banners, the GUI pass, the frame
// counter, the health bar and crosshair, the console, the fade-in and the cursor.
void DrawFrame();
// A new GL context: what was compiled in the last one is gone and is compiled again
// when next used.
void ForgetDrawLists();
// The GL clear colour for the engine's next clear: grey 0x888888 for a level of
// light colour 0xFFFFFF, black otherwise.
void SetClearColour();
// The turning cross at the mouse.
void DrawMouseCursor();

// Every object of the world in index order; objects out of the view frustum or
// not Active draw nothing, not even their decorations.
void DrawWorld();
void DrawObject(const TMinimal& o);
// Every 3D particle, newest first, by its name's recipe, in the camera's view with
// depth writes off; afterwards the camera's view again and depth writes on.
void DrawEffects();
// One particle; expects what DrawEffects sets up (the camera's plain view, depth
// writes off).
void DrawEffect(const TEffect& e);

// For the editor's overlay. The model called name (a static mesh, else an animated
// one at frame 0) as a faint white wireframe at (x, y, z) turned by angle, drawn
// from the mesh itself; an unknown name draws nothing.
void DrawPlacementPreview(const char* name, float x, float y, float z, int32_t angle);
// "X:Z" over every named object, at its ground point on screen. Ends in 2D mode.
void DrawPointLabels();
// Every named collision outline as lines: "nothing" green at height 0.3, "door" red
// at 0.1, the rest white at 0.1. Needs the 3D view with the camera applied.
void DrawOutlines();
