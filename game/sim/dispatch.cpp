// UpdateObject: an object in view is handed to the handlers of its role, tried in
// a fixed order, each on the name it has when its turn comes (a door that opens is
// tested for closing in the same step).
#include "handlers.h"
#include "sim.h"
#include "state.h"

#include "world/view.h"

#include <navro3d.h>

#include <iterator>
#include <string>

namespace {

bool Named(const std::string& name, const char* what) {
    return name == what;
}
bool Begins(const std::string& name, const char* prefix) {
    return name.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

bool IsDoorOrLift(const std::string& name) {
    for (const char* door :
         {"door1", "dooropen1", "walllift1", "wallliftopen1", "walllift2", "wallliftopen2"})
        if (name == door) return true;
    return false;
}

struct Handler {
    bool (*matches)(const std::string& name);
    Next (*run)(TMinimal& o);
};

constexpr Handler kHandlers[] = {
    {[](const std::string& n) { return Named(n, "a_can"); }, UpdateExitSign},
    {[](const std::string& n) { return Named(n, "a_tel"); }, UpdateTeleport},
    {[](const std::string& n) { return Named(n, "a_fire"); }, UpdateFireSource},
    // The final level runs only the three above.
    {[](const std::string& n) { return Named(n, "a_boss"); }, UpdateBossTrigger},
    {[](const std::string& n) { return Named(n, "a_det"); }, UpdateDetonator},
    {IsDoorOrLift, UpdateDoor},
    {[](const std::string& n) { return Begins(n, "enemy"); }, UpdateEnemy},
    {[](const std::string& n) { return Begins(n, "fireball"); }, UpdateShot},
    {[](const std::string& n) { return Named(n, "evilball"); }, UpdateEvilball},
    {[](const std::string& n) { return Begins(n, "jinn"); }, UpdatePlayer},
};
constexpr size_t kFinalLevelHandlers = 3;
constexpr int32_t kFinalLevel = 21;

} // namespace

void UpdateObject(TMinimal& o) {
    // Out of view nothing moves, acts or reacts; this bounds the step's work.
    if (!Frustum_SphereIn(&View.ViewFrustum, o.X, 0, o.Z, 10)) return;
    const size_t count = Game.Level == kFinalLevel ? kFinalLevelHandlers : std::size(kHandlers);
    for (size_t i = 0; i < count; ++i) {
        const Handler& handler = kHandlers[i];
        if (handler.matches(o.Name) && handler.run(o) == Next::Stop) return;
    }
}
