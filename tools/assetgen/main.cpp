// assetgen --out DIR [--only models|textures|sounds|music]
// assetgen --preview DIR [--run DIR]
#include "assetgen.h"

#include <cstdio>
#include <cstring>
#include <future>
#include <string>
#include <vector>

namespace {

int usage() {
    std::fprintf(stderr, "usage: assetgen --out DIR [--only models|textures|sounds|music]\n"
                         "       assetgen --preview DIR [--run DIR]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string out, only, preview, run = ".";
    for (int i = 1; i < argc; ++i) {
        // A flag in last place has no value to take, so it falls through to the usage message.
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--out") && hasValue)
            out = argv[++i];
        else if (!std::strcmp(argv[i], "--only") && hasValue)
            only = argv[++i];
        else if (!std::strcmp(argv[i], "--preview") && hasValue)
            preview = argv[++i];
        else if (!std::strcmp(argv[i], "--run") && hasValue)
            run = argv[++i];
        else
            return usage();
    }
    // A preview request wins over --out, and no assets are generated in that run.
    if (!preview.empty()) return assetgen::render_preview(run, preview) ? 0 : 1;
    if (out.empty()) return usage();

    struct Job {
        const char* name;
        bool (*generate)(const std::filesystem::path&);
    };
    const Job jobs[] = {{"models", assetgen::generate_models},
                        {"textures", assetgen::generate_textures},
                        {"sounds", assetgen::generate_sounds},
                        {"music", assetgen::generate_music}};
    std::vector<std::pair<const char*, std::future<bool>>> running;
    for (const Job& job : jobs) {
        if (!only.empty() && only != job.name) continue;
        // The async policy starts the generator at once on its own thread, so generators run side
        // by side and must not share unguarded state.
        running.emplace_back(job.name, std::async(std::launch::async, job.generate, out));
    }
    // An --only name that matches no job leaves the list empty and ends here with exit code 2.
    if (running.empty()) return usage();
    bool ok = true;
    for (auto& [name, result] : running) {
        // get() waits for that job. The loop goes on after a failure, so later failures are
        // reported too before the exit code becomes 1.
        if (!result.get()) {
            std::fprintf(stderr, "assetgen: %s failed\n", name);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
