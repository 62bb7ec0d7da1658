/*
 * Decides for each generated file whether to write it, by comparing hashes of the new bytes, the
 * bytes on disk and the previous run's manifest entry. The constructor loads the old manifest into
 * previous_, save() collects this run's hashes in written_, and finish() turns those into the next
 * manifest, so it belongs after the last save().
 */
#include "kept_output.h"

#include "meshio.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace meshio {
namespace {

// FNV-1a: enough to tell our own bytes from anyone else's.
uint64_t HashBytes(const void* data, size_t size) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ static_cast<const uint8_t*>(data)[i]) * 1099511628211ull;
    return h;
}

bool ReadAll(const std::filesystem::path& file, std::vector<uint8_t>& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

KeptOutput::KeptOutput(std::filesystem::path runDir, const char* manifest, const char* tool,
                       const char* keepNote)
    : root_(std::move(runDir)), manifest_(manifest), tool_(tool), keepNote_(keepNote) {
    // With no manifest to read, previous_ stays empty, and save() then keeps existing files that
    // differ from the new output.
    std::ifstream in(root_ / manifest_);
    std::string line;
    while (std::getline(in, line)) {
        uint64_t h = 0;
        char path[1024];
        if (std::sscanf(line.c_str(), "%" SCNx64 " %1023s", &h, path) == 2) previous_[path] = h;
    }
}

bool KeptOutput::save(const std::string& relative, const void* data, size_t size) {
    const std::filesystem::path file = root_ / relative;
    const uint64_t h = HashBytes(data, size);
    std::vector<uint8_t> existing;
    if (ReadAll(file, existing)) {
        const uint64_t found = HashBytes(existing.data(), existing.size());
        std::lock_guard lock(mutex_);
        const auto known = previous_.find(relative);
        // If the manifest and the disk both have hash A and the new bytes hash to B, the file is
        // replaced; if the disk has C, it is kept. A kept file counts as success but does not
        // enter written_.
        if (found != h && (known == previous_.end() || known->second != found)) {
            std::fprintf(stderr, "%s: keeping %s (%s)\n", tool_, relative.c_str(), keepNote_);
            return true;
        }
        // Identical bytes need no write, but must still be recorded or the next manifest would
        // lose the path.
        if (found == h) {
            written_[relative] = h;
            return true;
        }
    }
    std::error_code folder;
    std::filesystem::create_directories(file.parent_path(), folder);
    std::string error;
    const auto* bytes = static_cast<const uint8_t*>(data);
    const bool written = !folder && write_bytes(file, {bytes, bytes + size}, error);
    // Taken only after the disk work, so parallel saves don't wait on each other's writes.
    std::lock_guard lock(mutex_);
    if (written) {
        written_[relative] = h;
    } else {
        std::fprintf(stderr, "%s: cannot write %s\n", tool_, file.c_str());
        failed_ = true;
    }
    return written;
}

void KeptOutput::fail(const std::string& message) {
    std::lock_guard lock(mutex_);
    std::fprintf(stderr, "%s: %s\n", tool_, message.c_str());
    failed_ = true;
}

// Paths not recorded in this run drop out of the manifest, as previous_ is not merged in.
bool KeptOutput::finish() {
    std::ostringstream text;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [path, h] : written_) text << std::hex << h << ' ' << path << '\n';
    }
    const std::string s = text.str();
    std::string error;
    const bool written = write_bytes(root_ / manifest_, {s.begin(), s.end()}, error);
    if (!written) std::fprintf(stderr, "%s: cannot write %s\n", tool_, manifest_);
    std::lock_guard lock(mutex_);
    return written && !failed_;
}

} // namespace meshio
