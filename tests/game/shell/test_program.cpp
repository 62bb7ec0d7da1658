// The program itself, started the way a player or CI starts it.
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

int run_duskport(const std::vector<std::string>& arguments) {
    const std::string program = std::string(NV_RUN_DIR) + "/duskport";
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Program, HeadlessRunWritesTheLastFrame) {
    TempDir dir;
    const std::string shot = (dir.path() / "out.png").string();
    ASSERT_EQ(run_duskport({"--headless", "--frames", "60", "--screenshot", shot}), 0);
    int width = 0, height = 0, channels = 0;
    ASSERT_TRUE(stbi_info(shot.c_str(), &width, &height, &channels)) << "no PNG written";
    EXPECT_EQ(width, 800) << "the shipped config.ini selects 800 x 600";
    EXPECT_EQ(height, 600);
}

TEST(Program, HelpAndBadFlags) {
    EXPECT_EQ(run_duskport({"--help"}), 0);
    EXPECT_EQ(run_duskport({"--frames", "zero"}), 2);
    EXPECT_EQ(run_duskport({"--bogus"}), 2);
}

} // namespace
