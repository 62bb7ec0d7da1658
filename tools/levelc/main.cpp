// levelc --src <levels folder> --out <run folder>
#include "levelc.h"

#include <cstdio>
#include <cstring>

// Reads the options as pairs of flag and value and turns CompileAll's result into the exit status:
// 0 for success, 1 for a failed build, 2 for bad usage.
int main(int argc, char** argv) {
    const char* src = nullptr;
    const char* out = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--src") == 0) src = argv[i + 1];
        if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
    }
    if (!src || !out) {
        std::fprintf(stderr, "usage: levelc --src <levels folder> --out <run folder>\n");
        return 2;
    }
    return levelc::CompileAll(src, out) ? 0 : 1;
}
