// Where the model generator's files go: through a kept output whose manifest is
// "data/.models-manifest". A file on disk that the generator did not write last (a
// model converted with meshconv, a hand-painted skin) is kept as it is; deleting it
// brings the generated one back.
#pragma once

#include "geom_mesh.h"
#include "kept_output.h"
#include "models_paint.h"

#include <filesystem>
#include <string>
#include <vector>

namespace models {

struct Output : meshio::KeptOutput {
    explicit Output(std::filesystem::path runDir)
        : KeptOutput(std::move(runDir), "data/.models-manifest", "assetgen",
                     "not made by assetgen; delete it to regenerate") {}
};

// A static model "data/sm/<name>.sm".
void save_static(Output& out, const std::string& name, const geom::Mesh& mesh);
// An animated model "data/fam/<name>.fam"; frames[f][b] places bone b in frame f.
// Animated models are drawn sphere-mapped, so no texture coordinates are stored.
void save_animated(Output& out, const std::string& name, const geom::Mesh& mesh,
                   const std::vector<std::vector<geom::Mat>>& frames);
// A skin "data/tex/<name>.tga" when it carries alpha, else ".jpg".
void save_skin(Output& out, const std::string& name, const brush::Image& img, bool alpha);

// One unit of the generator's work: a model with its skin, or a few that
// belong together. Jobs run side by side and share nothing but Output.
struct Job {
    const char* name;
    void (*build)(Output& out);
};
std::vector<Job> level_jobs();
std::vector<Job> marker_jobs();
std::vector<Job> pickup_jobs();
std::vector<Job> debris_jobs();
std::vector<Job> prop_jobs();
std::vector<Job> machine_jobs();
std::vector<Job> jinn_jobs();
std::vector<Job> enemy_jobs();

} // namespace models
