/*
 * Writes generated models and pictures under a run folder without destroying files that came from
 * elsewhere. The constructor loads the last run's hashes, save() checks the file on disk against
 * them and keeps or replaces it, and finish() stores this run's hashes for the next. The free
 * functions encode a mesh or picture and hand the bytes to save(). Saves may run in parallel,
 * sharing written_ and failed_ under mutex_, but finish() reads both without the lock, so it must
 * come after all of them.
 */
#include "models_output.h"

#include "assetgen.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace models {
namespace {

constexpr const char* kManifest = "data/.models-manifest";

// FNV-1a: enough to tell our own bytes from anyone else's.
uint64_t hash_bytes(const std::vector<uint8_t>& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

bool read_all(const std::filesystem::path& file, std::vector<uint8_t>& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

Output::Output(std::filesystem::path runDir) : root_(std::move(runDir)) {
    std::ifstream in(root_ / kManifest);
    std::string line;
    while (std::getline(in, line)) {
        uint64_t h = 0;
        char path[1024];
        // A line such as "1f3a data/sm/gen1.sm" maps that path to 0x1f3a; a line without both
        // parts is skipped. With no manifest the map stays empty.
        if (std::sscanf(line.c_str(), "%" SCNx64 " %1023s", &h, path) == 2) previous_[path] = h;
    }
}

bool Output::save(const std::string& relative, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path file = root_ / relative;
    const uint64_t h = hash_bytes(bytes);
    std::vector<uint8_t> existing;
    if (read_all(file, existing)) {
        const uint64_t found = hash_bytes(existing);
        std::lock_guard lock(mutex_);
        const auto known = previous_.find(relative);
        // Say the manifest has 5 and the new bytes hash to 9. A file that hashes to 5 is replaced,
        // one with 9 is left but recorded, and one with 7 is kept and drops out of the manifest.
        const bool ours = found == h || (known != previous_.end() && known->second == found);
        if (!ours) {
            std::fprintf(stderr,
                         "assetgen: keeping %s (not made by assetgen; delete it to regenerate)\n",
                         relative.c_str());
            return true;
        }
        if (found == h) {
            written_[relative] = h;
            return true;
        }
    }
    // The lock above ended with its block, so writes to different files can run side by side.
    const bool written = assetgen::write_file(file, bytes);
    std::lock_guard lock(mutex_);
    if (written)
        written_[relative] = h;
    else
        failed_ = true;
    return written;
}

void Output::fail(const std::string& message) {
    std::lock_guard lock(mutex_);
    std::fprintf(stderr, "assetgen: %s\n", message.c_str());
    failed_ = true;
}

bool Output::finish() {
    std::ostringstream text;
    for (const auto& [path, h] : written_) text << std::hex << h << ' ' << path << '\n';
    const std::string s = text.str();
    // The write comes first in the &&, so the manifest is stored even after a failure and the
    // files that were written stay known.
    return assetgen::write_file(root_ / kManifest, {s.begin(), s.end()}) && !failed_;
}

void save_static(Output& out, const std::string& name, const geom::Mesh& mesh) {
    std::vector<uint8_t> bytes;
    std::string error;
    // An encoding error writes no file and makes finish() return false.
    if (!meshio::encode_mesh(geom::to_static(mesh), false, meshio::Precision::Automatic, bytes,
                             nullptr, error))
        return out.fail(name + ": " + error);
    out.save("data/sm/" + name + ".sm", bytes);
}

void save_animated(Output& out, const std::string& name, const geom::Mesh& mesh,
                   const std::vector<std::vector<geom::Mat>>& frames) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!meshio::encode_mesh(geom::to_animated(mesh, frames, false), true,
                             meshio::Precision::Automatic, bytes, nullptr, error))
        return out.fail(name + ": " + error);
    out.save("data/fam/" + name + ".fam", bytes);
}

void save_skin(Output& out, const std::string& name, const brush::Image& img, bool alpha) {
    // JPEG has no alpha channel, so a picture that needs one goes out as TGA.
    if (alpha)
        out.save("data/tex/" + name + ".tga", brush::encode_tga(img));
    else
        out.save("data/tex/" + name + ".jpg", brush::encode_jpg(img, 90));
}

} // namespace models
