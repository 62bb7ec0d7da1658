// Undo and redo of the objects: each step keeps a snapshot of the object array
// as the level file stores it (run-time fields start fresh on a restore, as after
// a load); a load's step also keeps the light colour, view distance and camera it
// replaced. Every state has an id, so "unsaved" is the current id differing from
// the id of the state last saved or loaded, whichever way undo and redo went.
#include "editor.h"

#include "world/prepare.h"
#include "world/view.h"

#include <deque>
#include <vector>

namespace {

struct SavedObject {
    std::string Kind, Name;
    float X, Z;
    int32_t Angle;
    uint8_t Shaded, Blend, Alpha;
    bool operator==(const SavedObject&) const = default;
};

struct Snapshot {
    std::vector<SavedObject> Objects;
    bool HasLevelValues = false;
    int32_t LightColour = 0, ViewDistance = 0;
    TVector3 CameraPos = {0, 0, 0}, CameraView = {0, 0, 0}; // a load moves the camera too
    uint64_t Id = 0;                                        // the state it restores
};

struct THistory {
    std::deque<Snapshot> UndoSteps, RedoSteps;
    Snapshot Pending;
    int32_t Depth = 0; // open brackets: a change inside another joins its step
    uint64_t CurrentId = 0, SavedId = 0, NextId = 1;
};

THistory History;

Snapshot Take(bool withLevelValues) {
    Snapshot s;
    s.Objects.reserve(World.ObjectCount);
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& o = World.Objects[i];
        s.Objects.push_back({o.Kind, o.Name, o.X, o.Z, o.Angle, o.Shaded, o.Blend, o.Alpha});
    }
    s.HasLevelValues = withLevelValues;
    s.LightColour = World.LightColour;
    s.ViewDistance = World.ViewDistance;
    if (View.Camera) {
        s.CameraPos = View.Camera->Pos;
        s.CameraView = View.Camera->View;
    }
    s.Id = History.CurrentId;
    return s;
}

bool SameAsWorld(const Snapshot& s) {
    if (s.HasLevelValues &&
        (s.LightColour != World.LightColour || s.ViewDistance != World.ViewDistance))
        return false;
    return s.Objects == Take(false).Objects;
}

void Restore(const Snapshot& s) {
    World.ObjectCount = 0;
    for (const SavedObject& o : s.Objects)
        AddObject(o.Kind, o.Name, o.X, o.Z, o.Angle, o.Shaded, o.Blend, o.Alpha);
    if (s.HasLevelValues) {
        World.LightColour = s.LightColour;
        World.ViewDistance = s.ViewDistance;
        if (View.Camera) {
            View.Camera->Pos = s.CameraPos;
            View.Camera->View = s.CameraView;
        }
        // A load's outlines came with its objects.
        BuildOutlines();
    }
    History.CurrentId = s.Id;
}

// Moves the current state onto one stack and the top of the other into the world.
bool Step(std::deque<Snapshot>& from, std::deque<Snapshot>& to) {
    // A stroke still being painted ends here; the next step starts a new one.
    if (History.Depth > 0) {
        History.Depth = 1;
        HistoryEnd();
        Editor.Painting = false;
    }
    if (from.empty()) return false;
    Snapshot target = std::move(from.back());
    from.pop_back();
    to.push_back(Take(target.HasLevelValues));
    Restore(target);
    return true;
}

} // namespace

void HistoryClear() {
    History.UndoSteps.clear();
    History.RedoSteps.clear();
    History.Depth = 0;
    History.CurrentId = History.SavedId = 0;
    History.NextId = 1;
}

void HistoryBegin(bool withLevelValues) {
    if (History.Depth++ > 0) return;
    History.Pending = Take(withLevelValues);
}

void HistoryEnd() {
    if (History.Depth == 0 || --History.Depth > 0) return;
    if (SameAsWorld(History.Pending)) return;
    History.UndoSteps.push_back(std::move(History.Pending));
    if (static_cast<int32_t>(History.UndoSteps.size()) > kHistoryDepth)
        History.UndoSteps.pop_front();
    History.RedoSteps.clear();
    History.CurrentId = History.NextId++;
}

bool Undo() {
    return Step(History.UndoSteps, History.RedoSteps);
}

bool Redo() {
    return Step(History.RedoSteps, History.UndoSteps);
}

int32_t UndoSteps() {
    return static_cast<int32_t>(History.UndoSteps.size());
}

int32_t RedoSteps() {
    return static_cast<int32_t>(History.RedoSteps.size());
}

bool HasUnsavedChanges() {
    return History.CurrentId != History.SavedId;
}

void MarkSaved() {
    History.SavedId = History.CurrentId;
}
