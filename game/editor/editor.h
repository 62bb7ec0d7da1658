// The level editor: its 20 ms step (free camera, outline and placement tools,
// status lines, the generating function keys), the pick of the ground point under
// the mouse on the 100 ms timer, the overlay drawn in the editor's 3D view, the
// handlers of its panel, saving and loading by name, and the undo history of the
// objects. It edits the same World the game plays.
#pragma once

#include "world/world.h"

#include <navro3d.h>

#include <cstdint>
#include <string>

// Held state of a key or button at the last editor step: an edge is a change from
// up to down between two steps, so a press counts once however many frames it
// spans and is not lost in a frame without a step.
struct TEdge {
    bool Held = false;
    bool Pressed = false; // went down since the previous step
};

struct TEditor {
    TVector3 PickPoint = {0, 0, 0}; // ground point under the cursor, every 100 ms
    int32_t SnapToGrid = 0;         // 1: PickPoint X and Z on the lines ..., -5, 5, 15, ...
    std::string PlaceKind = "sm";   // "sm" or "fam"
    int32_t PlaceAngle = 0;         // degrees
    std::string PolyName = "noway"; // the outline name the status line shows
    // The last save or load, said in the status line for a few seconds.
    std::string Message;
    double MessageTime = 0;
    // Edges, refreshed once per step.
    TEdge Click, Undo, Redo, F1, F2, F3, F8;
    bool Painting = false; // button 2 held: one stroke is one history step
};

extern TEditor Editor;

// Called when the editor opens on an empty world: no history, nothing unsaved,
// keys held at the opening do not act.
void EditorOpened();
// The editor timer's step, in its order: tint, field of view, camera, the world
// step while "v_ai" runs it, the sight test, outline tools, placement, status,
// function keys; then undo and redo.
void EditorTick();
// Mouse camera: button 0 flies or turns it, the wheel and Page Up/Down lift it.
void EditorCamera();
// The 100 ms pick of PickPoint, only while the editor runs.
void PickTick();
// The grid line a picked coordinate snaps to: round(v / 10) * 10 + 5.
float SnapCoordinate(float v);
// Panel visibility and the status lines.
void EditorStatus();
// The overlay of the editor's 3D view: the placement preview while a model is
// chosen, and, while "Show Extents" or "v_ext" is on, the outlines and the
// coordinate labels.
void EditorOverlay();

// Outline tools: Shift + click with "Delete Poly" removes the outline under the
// pick point.
void DeleteOutlineAt();
// Placement: Shift + click places, button 2 paints, Shift + click with "Del A"
// deletes.
void PlaceInput();
// Removes the first object whose 2-unit circle holds (x, z); false when none does.
bool DeleteObjectAt(int32_t x, int32_t z);

// A number typed in an edit box: decimal, or hexadecimal after "$"; spaces around
// it allowed. false (value untouched) for anything else or beyond 32 bits.
bool ParseEditorInt(const std::string& text, int32_t& value);
// A level name the editor saves and loads: 1 to 64 letters, digits, "_" or "-".
bool ValidLevelName(const std::string& name);
// Why a name is not one, for the status line ("no name", "name too long", ...);
// empty for a valid name.
std::string NameProblem(const std::string& name);
// "data/world/<name>.wld" with the previous file kept as "<name>.wld.bak"; both
// written crash-safe. The status line says what happened.
bool EditorSave(const std::string& name);
bool EditorLoad(const std::string& name);

// The undo history of the objects. A change is bracketed: HistoryBegin before it,
// HistoryEnd after; a bracket that changed nothing leaves no step, and one opened
// inside another (a click while a stroke is painted) joins the outer one.
constexpr int32_t kHistoryDepth = 128;
void HistoryClear();
// withLevelValues: the step also holds the light colour, view distance and camera
// (a load).
void HistoryBegin(bool withLevelValues = false);
void HistoryEnd();
bool Undo();
bool Redo();
int32_t UndoSteps();
int32_t RedoSteps();
// The objects differ from what was last saved or loaded.
bool HasUnsavedChanges();
void MarkSaved();

// Panel handlers.
void SnapOn();
void SnapOff();
void EditorResetCamera();
void EditorSort();
void FogClicked();
void ApplyLightColour();
void ApplyViewDistance();
void ShowStaticModels();
void ShowAnimModels();
void ChooseStaticModel();
void ChooseAnimModel();
void SetActorClicked();
void DeleteActorClicked();
void ApplyAngle();
void SaveClicked();
void LoadClicked();
void NameNoWay();
void ApplyPolyName();
void EndPoly();
