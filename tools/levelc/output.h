// Where the compiler's files go. Every file is written through Output, which keeps
// a manifest of what it wrote ("data/.levels-manifest": a hash and a path per
// line). A file on disk that differs from what the manifest says was written, or
// that the manifest does not know, was made by someone else (a level saved in
// the editor, a message rewritten by hand) and is kept. Deleting it brings the
// compiled one back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace levelc {

class Output {
  public:
    explicit Output(std::filesystem::path runDir);
    // Writes bytes to runDir/relative unless a file of someone else's is there;
    // false when the write failed.
    bool save(const std::string& relative, const std::string& bytes);
    // Writes the manifest; false if it or any save failed.
    bool finish();

  private:
    std::filesystem::path root_;
    std::map<std::string, uint64_t> previous_, written_;
    bool failed_ = false;
};

uint64_t HashBytes(const std::string& bytes);

} // namespace levelc
