// Where the model generator's files go. Every file is written through Output,
// which keeps a manifest of what it wrote ("data/.models-manifest": a hash and
// a path per line). A file that is on disk but differs from what the manifest
// says was written — or that the manifest does not know — was put there by
// someone else (a model converted with meshconv, a hand-painted skin) and is
// kept as it is. Deleting such a file brings the generated one back.
#pragma once

#include "geom_mesh.h"
#include "models_paint.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace models {

class Output {
  public:
    explicit Output(std::filesystem::path runDir);
    // Writes bytes to runDir/relative unless a file placed there by someone
    // else is in the way. Thread-safe. false when the write failed.
    bool save(const std::string& relative, const std::vector<uint8_t>& bytes);
    // Records a failure that is not a write (a mesh that could not be encoded).
    void fail(const std::string& message);
    // Writes the manifest; false if anything failed.
    bool finish();

  private:
    std::filesystem::path root_;
    std::mutex mutex_;
    std::map<std::string, uint64_t> previous_, written_;
    bool failed_ = false;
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
