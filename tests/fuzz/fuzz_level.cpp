// libFuzzer target: any bytes as a level file. Loads it the way a level starts
// (objects, camera, collision outlines from a small base of named boxes); a file
// that loads is saved and loaded again, and must give the same objects.
#include "fuzz_file.h"

#include "world/base.h"
#include "world/level_file.h"
#include "world/view.h"
#include "world/world.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

bool SameReal(float a, float b) {
    return std::isnan(a) ? std::isnan(b) : std::memcmp(&a, &b, sizeof a) == 0;
}

// Floor tiles get one of the two floor models at random on every load.
bool SameName(const std::string& a, const std::string& b) {
    return a == b || (a.compare(0, 5, "floor") == 0 && b.compare(0, 5, "floor") == 0);
}

bool SameObject(const TMinimal& a, const TMinimal& b) {
    return a.Kind == b.Kind && SameName(a.Name, b.Name) && SameReal(a.X, b.X) &&
           SameReal(a.Z, b.Z) && a.Angle == b.Angle && a.Shaded == b.Shaded && a.Blend == b.Blend &&
           a.Alpha == b.Alpha;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static TCamera3D camera{};
    View.Camera = &camera;
    // Boxes for the outline roles: a wall, a door and a prop.
    const char* names[] = {"wall1", "door1", "crate"};
    for (int32_t i = 0; i < 3; ++i) {
        Base.StaticMeshes[i].Name = names[i];
        Base.StaticMeshes[i].Box = {1.5f + i, 2.0f, 0.5f * i};
    }
    Base.StaticCount = 3;
    IndexBase();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzzfile::write("input.wld", data, size);
    ResetWorld();
    if (!LoadWorld(input)) return 0;
    const std::vector<TMinimal> loaded(World.Objects, World.Objects + World.ObjectCount);
    const int32_t light = World.LightColour, distance = World.ViewDistance;
    const std::string saved = fuzzfile::path("saved.wld");
    if (!SaveWorld(saved)) fuzzfile::fail("a loaded level could not be saved");
    ResetWorld();
    if (!LoadWorld(saved)) fuzzfile::fail("a saved level does not load");
    if (World.ObjectCount != int32_t(loaded.size()) || World.LightColour != light ||
        World.ViewDistance != distance)
        fuzzfile::fail("a saved level loads with other counts");
    for (size_t i = 0; i < loaded.size(); ++i)
        if (!SameObject(loaded[i], World.Objects[i]))
            fuzzfile::fail("a saved level loads with other objects");
    return 0;
}
