// Cost of one frustum test, for an object inside, one rejected by the first plane
// (right) and one rejected only by the last (near), so every plane is walked.
#include <navro3d.h>
#include <navro_test.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// The game's view: 45 degrees at 800 x 600 from the default camera.
const TFrustum& view_frustum() {
    static TFrustum frustum = [] {
        if (!VXT_Open(800, 600)) std::abort();
        VX3D_Init();
        Set3DMode(45);
        Cam3D_Set(nullptr);
        TFrustum f;
        Frustum_Calc(&f);
        return f;
    }();
    return frustum;
}

struct Probe {
    float x, y, z, size;
    bool inside;
};
const Probe kInside = {0, 0, -10, 1, true};
const Probe kOutsideFirst = {100, 0, -10, 1, false};
// Between the eye and the near plane: every side plane and the far plane pass it.
const Probe kOutsideLastBox = {0, 0, -0.03f, 0.01f, false};
const Probe kOutsideLastSphere = {0, 0, -0.02f, 0.01f, false};

void box(benchmark::State& state, Probe p) {
    const TFrustum& f = view_frustum();
    if (Frustum_BoxIn(&f, p.x, p.y, p.z, p.size, p.size, p.size) != p.inside)
        state.SkipWithError("the probe is not where it should be");
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(Frustum_BoxIn(&f, p.x, p.y, p.z, p.size, p.size, p.size));
    }
}

void sphere(benchmark::State& state, Probe p) {
    const TFrustum& f = view_frustum();
    if (Frustum_SphereIn(&f, p.x, p.y, p.z, p.size) != p.inside)
        state.SkipWithError("the probe is not where it should be");
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(Frustum_SphereIn(&f, p.x, p.y, p.z, p.size));
    }
}

} // namespace

BENCHMARK_CAPTURE(box, inside, kInside);
BENCHMARK_CAPTURE(box, outside_first_plane, kOutsideFirst);
BENCHMARK_CAPTURE(box, outside_last_plane, kOutsideLastBox);
BENCHMARK_CAPTURE(sphere, inside, kInside);
BENCHMARK_CAPTURE(sphere, outside_first_plane, kOutsideFirst);
BENCHMARK_CAPTURE(sphere, outside_last_plane, kOutsideLastSphere);
