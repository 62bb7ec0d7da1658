// Importing models through Assimp into the mesh the ".sm" and ".fam" writers take.
#pragma once

#include <string>

#include "meshio.h"

namespace meshconv {

struct ImportOptions {
    bool animated = false; // sample frames (".fam") instead of one pose (".sm")
    std::string animation; // index or name; empty: the first
    int frames = 0;        // frames to sample; 0: from fps, or every key frame
    float fps = 0;         // frames per second of animation time
    float scale = 1;
    bool zUp = false;    // the source has Z up: turn it to Y up
    float turn = 0;      // degrees about Y after that (to face +X)
    bool centre = false; // stand the model on y = 0, centred on the Y axis
};

// Reads the file, applies the options and fills mesh (one frame for a static
// import). Returns false with a message in error. notes collects what the
// user should know (animations found, frames sampled).
bool import_model(const std::string& file, const ImportOptions& options, meshio::Mesh& mesh,
                  std::string& error, std::string& notes);

} // namespace meshconv
