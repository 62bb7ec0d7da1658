/*
 * Writes built files below a root directory while leaving alone those that someone else has
 * changed. The constructor loads the hashes recorded by the previous run, save compares them with
 * what is on disk before replacing anything, and finish records this run's hashes for the next
 * one. The caller therefore makes all its save calls first and finish last. A failed write is
 * remembered in failed_, so finish reports it even if the caller ignored the result of save.
 */
#include "output.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace levelc {
namespace {

constexpr const char* kManifest = "data/.levels-manifest";

bool ReadAll(const std::filesystem::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Through a temporary name renamed over the file, so an interrupted build never
// leaves half a level where the game looks.
bool WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temporary = file.string() + ".levelc-tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "levelc: cannot write %s\n", file.c_str());
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) std::fprintf(stderr, "levelc: cannot write %s\n", file.c_str());
    return !ec;
}

} // namespace

// FNV-1a: enough to tell our own bytes from anyone else's.
uint64_t HashBytes(const std::string& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

Output::Output(std::filesystem::path runDir) : root_(std::move(runDir)) {
    std::ifstream in(root_ / kManifest);
    std::string line;
    // With no manifest the loop never runs and previous_ stays empty, so an existing file is then
    // kept unless its bytes already match.
    while (std::getline(in, line)) {
        uint64_t h = 0;
        char path[1024];
        if (std::sscanf(line.c_str(), "%" SCNx64 " %1023s", &h, path) == 2) previous_[path] = h;
    }
}

bool Output::save(const std::string& relative, const std::string& bytes) {
    const std::filesystem::path file = root_ / relative;
    const uint64_t h = HashBytes(bytes);
    std::string existing;
    if (ReadAll(file, existing)) {
        const uint64_t found = HashBytes(existing);
        const auto known = previous_.find(relative);
        // A file is replaced only if its hash is the one recorded last time. Recorded 5, found 5,
        // new 7: overwritten. Recorded 5, found 6, new 7: kept, and still reported as success.
        if (found != h && (known == previous_.end() || known->second != found)) {
            std::fprintf(stderr,
                         "levelc: keeping %s (changed since it was built; delete it to rebuild)\n",
                         relative.c_str());
            return true;
        }
        // Identical bytes need no write but still enter the manifest, so a later build may replace
        // them.
        if (found == h) {
            written_[relative] = h;
            return true;
        }
    }
    if (!WriteAll(file, bytes)) {
        failed_ = true;
        return false;
    }
    written_[relative] = h;
    return true;
}

bool Output::finish() {
    std::ostringstream text;
    // Kept files are absent from written_, so the next run does not know them and keeps them
    // again.
    for (const auto& [path, h] : written_) text << std::hex << h << ' ' << path << '\n';
    return WriteAll(root_ / kManifest, text.str()) && !failed_;
}

} // namespace levelc
