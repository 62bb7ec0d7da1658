// The files a generator writes into the run folder, and a manifest of what it wrote
// (a hash and a path per line). A file on disk whose bytes match neither the new
// output nor the hash the manifest recorded, or that the manifest does not know, was
// put there by someone else (a level saved in the editor, a model converted with
// meshconv, a hand-painted skin) and is kept. Deleting it brings the generated one
// back. Shared by the level compiler and the data generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace meshio {

class KeptOutput {
  public:
    // The manifest's path is relative to runDir; tool starts every message, and
    // keepNote says, in brackets, why a kept file was not replaced.
    KeptOutput(std::filesystem::path runDir, const char* manifest, const char* tool,
               const char* keepNote);
    // Writes the bytes to runDir/relative (through a temporary file renamed over it)
    // unless someone else's file is there. Thread-safe. false when the write failed.
    bool save(const std::string& relative, const void* data, size_t size);
    bool save(const std::string& relative, const std::vector<uint8_t>& bytes) {
        return save(relative, bytes.data(), bytes.size());
    }
    bool save(const std::string& relative, const std::string& bytes) {
        return save(relative, bytes.data(), bytes.size());
    }
    // Records a failure that is not a write (a mesh that could not be encoded).
    void fail(const std::string& message);
    // Writes the manifest; false if it or anything before failed.
    bool finish();

  private:
    std::filesystem::path root_;
    const char* manifest_;
    const char* tool_;
    const char* keepNote_;
    std::mutex mutex_;
    std::map<std::string, uint64_t> previous_, written_;
    bool failed_ = false;
};

} // namespace meshio
