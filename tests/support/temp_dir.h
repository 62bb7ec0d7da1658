// A scratch folder that a test works in; removed afterwards. The previous working
// folder comes back when it goes.
#pragma once

#include <filesystem>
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

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};
