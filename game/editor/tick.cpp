// The editor's 20 ms step and its free camera.
#include "editor.h"

#include "config/settings.h"
#include "sim/collide.h"
#include "sim/sim.h"
#include "sim/state.h"
#include "world/prepare.h"
#include "world/view.h"

#include <navro.h>
#include <navro3d.h>

// Runs the editor's fixed step and holds the state its modules share. Each step first turns raw
// keys and buttons into one-step presses, then moves the camera, advances the world if it is
// running, and applies clicks, generators and undo or redo. ReadEdges has to come first, because
// the later calls act on the presses it stores in Editor.
TEditor Editor;

namespace {

void Track(TEdge& edge, bool down) {
    // Pressed needs the old Held, so it is set first. A button down for three steps gives Pressed
    // true, false, false.
    edge.Pressed = down && !edge.Held;
    edge.Held = down;
}

void ReadEdges() {
    const bool ctrl = Key_Down(VK_CONTROL);
    Track(Editor.Click, Mouse_Down(1));
    // The edge is that of the combination: pressing Ctrl while Z is already down also counts as a
    // press.
    Track(Editor.Undo, ctrl && Key_Down('Z'));
    Track(Editor.Redo, ctrl && Key_Down('Y'));
    Track(Editor.F1, Key_Down(VK_F1));
    // Function key codes are consecutive, so VK_F1 + 1 is F2 and VK_F1 + 7 is F8.
    Track(Editor.F2, Key_Down(VK_F1 + 1));
    Track(Editor.F3, Key_Down(VK_F1 + 2));
    Track(Editor.F8, Key_Down(VK_F1 + 7));
}

// A generating key is one history step.
void Generate(const TEdge& key, void (*operation)()) {
    if (!key.Pressed) return;
    HistoryBegin();
    operation();
    HistoryEnd();
}

} // namespace

void EditorOpened() {
    HistoryClear();
    Editor.Message.clear();
    Editor.Painting = false;
    // What is held while the editor opens (F12, a button) is no press.
    ReadEdges();
}

void EditorCamera() {
    TCamera3D* camera = View.Camera;
    if (!camera) return;
    const int32_t W = Settings.ScreenWidth, H = Settings.ScreenHeight;
    const int32_t x = Mouse_X(), y = Mouse_Y();
    if (Mouse_Down(0)) {
        if (Key_Down(VK_SHIFT)) {
            // Turns 1 degree per step towards the cursor's side.
            if (x < W / 2.0) Cam3D_RotateAng(camera, 0, -1, 0);
            // Halving as a double keeps odd widths even-handed: at 1365 the middle is 682.5, so
            // 682 turns one way and 683 the other.
            if (x > W / 2.0) Cam3D_RotateAng(camera, 0, 1, 0);
        } else {
            // Moves over the ground only: the height is kept.
            const float height = camera->Pos.Y;
            if (y != H / 2.0) Cam3D_Fly(camera, -Mouse_DeltaY() / 2000.0f);
            if (x != W / 2.0) Cam3D_Strafe(camera, -Mouse_DeltaX() / 2000.0f);
            camera->Pos.Y = height;
            camera->View.Y = 3;
        }
    }
    if (Mouse_WheelUp() || Key_Down(VK_PRIOR)) camera->Pos.Y -= 1;
    if (Mouse_WheelDown() || Key_Down(VK_NEXT)) camera->Pos.Y += 1;
}

void EditorTick() {
    ReadEdges();
    Obj_SetMaterial(1, 2, static_cast<uint32_t>(World.LightColour), 128);
    Game.Fov = 80;
    EditorCamera();
    // Only the simulation depends on Running; editing below goes on while the world stands still.
    if (Game.Running == 1) {
        AnimateWorld();
        WorldStep();
    }
    for (int32_t i = 0; i < World.ObjectCount; ++i) OcclusionTest(World.Objects[i]);
    DeleteOutlineAt();
    PlaceInput();
    // Comes after PlaceInput, so a random angle drawn here is used by the next step's placement,
    // and the object count already includes this step's clicks.
    EditorStatus();
    Generate(Editor.F1, BuildEdges);
    Generate(Editor.F2, BuildCeiling);
    Generate(Editor.F3, AddRoofs);
    Generate(Editor.F8, LightRooflamps);
    if (Editor.Undo.Pressed) Undo();
    if (Editor.Redo.Pressed) Redo();
}
