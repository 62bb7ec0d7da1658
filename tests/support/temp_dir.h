// A scratch folder that a test works in; removed afterwards. The previous working
// folder comes back when it goes.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Makes the folder the working folder until the TempDir goes.
    void enter();
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;
    // Symbolic links here to the named entries of another folder (the build's run
    // folder, say), so a test runs on the real data with files of its own beside it.
    void link(const std::filesystem::path& from, std::initializer_list<const char*> names) const;

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};
