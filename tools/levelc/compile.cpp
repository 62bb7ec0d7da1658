// The whole build: every map into a level file, every message text into the run
// folder, through one manifest.
#include "levelc.h"
#include "output.h"

#include "world/level_file.h"
#include "world/view.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace levelc {
namespace {

// CompileAll takes the maps and then the message texts in sorted order, and CompileMap and
// CompileText turn each into finished bytes held in memory. A map passes through ParseMap and
// BuildLevel into the global world, and from there through a scratch file back into a string. The
// bytes go to one shared Output, whose finish runs after the last save. A source that fails is
// reported on stderr and the rest are still compiled.
bool ReadText(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::vector<fs::path> Sources(const fs::path& folder, const std::string& prefix,
                              const std::string& extension) {
    std::vector<fs::path> files;
    // With ec, a folder that cannot be opened gives an empty list instead of an exception.
    // CompileAll reports that for maps but accepts it for texts.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.rfind(prefix, 0) == 0 &&
            entry.path().extension() == extension)
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end()); // the same order on every file system
    return files;
}

// SaveWorld writes the file; the bytes then go through the manifest like any other.
bool LevelBytes(const fs::path& scratch, std::string& bytes) {
    if (!SaveWorld(scratch.string())) return false;
    const bool read = ReadText(scratch, bytes);
    std::error_code ec;
    fs::remove(scratch, ec);
    return read;
}

// An empty error string means success here, so ParseMap and BuildLevel must fill it whenever they
// return false.
bool CompileMap(const fs::path& file, const fs::path& out, Output& output) {
    std::string text, error, bytes;
    LevelMap map;
    if (!ReadText(file, text))
        error = file.string() + ": cannot be read";
    else if (ParseMap(text, file.string(), map, error) && BuildLevel(map, error)) {
        // The scratch file lives in this folder, so it must exist before LevelBytes runs. A
        // failure to create it shows up as a failed save.
        std::error_code ec;
        fs::create_directories(out / "data/world", ec);
        if (!LevelBytes(out / "data/world/.levelc-scratch.wld", bytes))
            error = file.string() + ": the level could not be saved";
    }
    if (!error.empty()) {
        std::fprintf(stderr, "levelc: %s\n", error.c_str());
        return false;
    }
    return output.save("data/world/" + file.stem().string() + ".wld", bytes);
}

bool CompileText(const fs::path& file, Output& output) {
    std::string text, bytes;
    if (!ReadText(file, text) || !MessageBytes(text, bytes)) {
        std::fprintf(stderr, "levelc: %s: a message needs a title line and a line of text\n",
                     file.c_str());
        return false;
    }
    return output.save("data/txt/" + file.filename().string(), bytes);
}

} // namespace

// "Title\nHello\n\n" first becomes three lines; the trim drops the blank one, leaving
// "Title\r\nHello\r\n" and a count of 2, which passes. An empty first line fails as a missing
// title.
bool MessageBytes(const std::string& text, std::string& bytes) {
    std::istringstream in(text);
    std::string line;
    int32_t lines = 0;
    bytes.clear();
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        bytes += line + "\r\n";
        ++lines;
    }
    // Trailing blank lines would show as empty rows of the message.
    while (bytes.size() >= 4 && bytes.compare(bytes.size() - 4, 4, "\r\n\r\n") == 0) {
        bytes.resize(bytes.size() - 2);
        --lines;
    }
    return lines >= 2 && bytes.compare(0, 2, "\r\n") != 0;
}

bool CompileAll(const fs::path& src, const fs::path& out) {
    static TCamera3D camera{};
    // BuildLevel writes through this pointer; the static record keeps it valid after the function
    // returns.
    if (!View.Camera) View.Camera = &camera;
    Output output(out);
    bool ok = true;
    const std::vector<fs::path> maps = Sources(src, "level", ".map");
    if (maps.empty()) {
        std::fprintf(stderr, "levelc: no maps in %s\n", src.c_str());
        ok = false;
    }
    // The call stands left of && so that an earlier failure does not skip the remaining files.
    for (const fs::path& file : maps) ok = CompileMap(file, out, output) && ok;
    for (const fs::path& file : Sources(src / "text", "", ".txt"))
        ok = CompileText(file, output) && ok;
    return output.finish() && ok;
}

} // namespace levelc
