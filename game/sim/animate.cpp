// The animation step every object gets before the world step: teleports pulse,
// pickups spin, and animated meshes in view run through their frames.
#include "handlers.h"
#include "state.h"

#include "world/base.h"
#include "world/view.h"

#include <navro3d.h>

#include <string>

namespace {

bool Begins(const std::string& name, const char* prefix) {
    return name.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// Walkers add to FrameTime in their own steps, so they animate faster the faster
// they walk; a standing player shows its first frame.
void NextFrame(TMinimal& o) {
    const TFFAnimMesh* mesh = AnimMeshOf(o.Name);
    const int32_t frames = mesh ? mesh->FrameCount : 0;
    if (o.FrameTime < 1.0f && o.Frame < frames - 1) {
        o.FrameTime += 0.5f;
        return;
    }
    o.FrameTime = 0;
    if (o.Name == "jinn.attack" && Game.Idle == 1)
        o.Frame = 0;
    else
        o.Frame = o.Frame < frames - 1 ? o.Frame + 1 : 0;
}

} // namespace

void AnimateObject(TMinimal& o) {
    if (o.Name == "a_tel") {
        o.Angle += 6;
        o.Counter += 20;
        if (o.Counter > 600) o.Counter = 100;
    }
    if (Begins(o.Name, "pow") || Begins(o.Name, "heal")) o.Angle += 2;
    if (!o.Active || o.Kind != "fam") return;
    const TVector3 box = AnimBox(o.Name);
    if (Frustum_BoxIn(&View.ViewFrustum, o.X, 0, o.Z, box.X, box.Y, box.Z)) NextFrame(o);
}
