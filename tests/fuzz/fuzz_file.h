// The loaders that take a file name get the fuzzer's bytes through files in a
// scratch folder of the process's own, removed when it exits normally.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace fuzzfile {

// Never destroyed: the removal at exit still needs the name.
inline const std::string& folder() {
    static const std::string& path = *new std::string([] {
        // Memory-backed where there is such a folder: the saves sync every file.
        const char* tmp = std::getenv("TMPDIR");
        const char* base = tmp && *tmp ? tmp : access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/nv-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder(), ignored);
        });
        return pattern;
    }());
    return path;
}

inline std::string path(const char* name) {
    return folder() + "/" + name;
}

// Writes the bytes to the named file of the scratch folder and returns its path.
inline std::string write(const char* name, const void* data, size_t size) {
    const std::string file = path(name);
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out || (size && std::fwrite(data, 1, size, out) != size) || std::fclose(out) != 0)
        std::abort();
    return file;
}

inline std::string read(const std::string& file) {
    std::string text;
    if (FILE* in = std::fopen(file.c_str(), "rb")) {
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
            text.append(buffer, got);
        std::fclose(in);
    }
    return text;
}

// Ends the run with a message: the fuzzer keeps the input that led here.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

} // namespace fuzzfile
