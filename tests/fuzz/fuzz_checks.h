// What both mesh fuzz targets check after decoding: the bounds and reads of
// tests/lib3d/mesh_checks.h, with a broken bound ending the run.
#pragma once

#include "../lib3d/mesh_checks.h"
#include "mesh_main.h"

#include <cstdio>
#include <cstdlib>

namespace fuzzcheck {

// Ends the run on a broken bound, then reads every promised entry.
template <class Mesh> void check_decoded(const Mesh& mesh, size_t bytes, meshcheck::Sum& sum) {
    if (const char* broken = meshcheck::broken_bound(mesh, bytes)) {
        std::fprintf(stderr, "mesh decoding broke a bound: %s\n", broken);
        std::abort();
    }
    meshcheck::read_every_entry(mesh, sum);
}

} // namespace fuzzcheck
