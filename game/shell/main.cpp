// duskport: Moonrise Trail.
#include "shell.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>

namespace {

// The game reads its data relative to the working folder; started from elsewhere,
// it moves to the folder it lives in, where the build puts the data.
void FindDataFolder() {
    if (std::filesystem::is_directory("data")) return;
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return;
    self[length] = '\0';
    const auto folder = std::filesystem::path(self).parent_path();
    if (std::filesystem::is_directory(folder / "data") && chdir(folder.c_str()) != 0)
        std::perror("duskport: cannot enter the data folder");
}

} // namespace

int main(int argc, char** argv) {
    ShellOptions options;
    bool help = false;
    std::string error;
    if (!ParseShellOptions(argc, argv, options, help, error)) {
        std::fprintf(stderr, "duskport: %s\n\n%s", error.c_str(), ShellUsage());
        return 2;
    }
    if (help) {
        std::fputs(ShellUsage(), stdout);
        return 0;
    }
    FindDataFolder();
    return RunGame(options);
}
