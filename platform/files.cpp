// Files: whole-file reads, line splitting and folder listings in a stable order.
#include "internal.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace nv {

// Reads files whole, walks their text line by line and lists or tests files on disk. read_file
// fills a string with the raw bytes, and next_line then steps through such a string with a
// position the caller keeps, starting at 0. A read error makes read_file return false, though the
// string may already hold part of the file. The listing and the existence test accept regular
// files only, so folders don't count.
bool read_file(const char* path, std::string& out) {
    out.clear();
    if (!path) return false;
    FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, got);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

// Handles both "\n" and "\r\n" endings. "a\n\nb" gives "a", an empty line and "b", while a newline
// at the very end adds no extra line.
bool next_line(const std::string& text, size_t& start, std::string& line) {
    if (start >= text.size()) return false;
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    line.assign(text, start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

} // namespace nv

extern "C" {

NAVRO_API int32_t U_ListFiles(const char* mask, U_FileProc proc, void* user) {
    if (!mask) return 0;
    const std::string text = mask;
    const size_t slash = text.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : text.substr(0, slash + 1);
    const std::string pattern = slash == std::string::npos ? text : text.substr(slash + 1);
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            // With FNM_PERIOD a wildcard doesn't match a leading dot, so ".", ".." and hidden
            // files stay out unless the mask names the dot.
            if (fnmatch(pattern.c_str(), entry->d_name, FNM_PERIOD) != 0) continue;
            struct stat info;
            const std::string path = folder + "/" + entry->d_name;
            if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
                names.push_back(entry->d_name);
        }
        closedir(dir);
    }
    // Byte order, so the result never depends on the file system.
    std::sort(names.begin(), names.end());
    // The callback gets bare names without the folder, valid until this function returns. Without
    // a callback the files are just counted.
    if (proc)
        for (const auto& name : names) proc(name.c_str(), user);
    return static_cast<int32_t>(names.size());
}

NAVRO_API bool U_FileExists(const char* file) {
    struct stat info;
    return file && stat(file, &info) == 0 && S_ISREG(info.st_mode);
}

} // extern "C"
