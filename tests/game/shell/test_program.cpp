// The program itself, started the way a player or CI starts it, in a folder with
// the generated data and a settings file of its own.
#include "support/run_tool.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

int run_duskport(const std::vector<std::string>& arguments) {
    std::string output;
    return run_tool(std::string(NV_RUN_DIR) + "/duskport", arguments, output);
}

TEST(Program, HeadlessRunWritesTheLastFrameAtTheChosenSize) {
    struct Case {
        int screen, width, height;
    };
    for (const Case c : {Case{1, 800, 600}, Case{0, 1024, 768}}) {
        TempDir dir;
        dir.link(NV_RUN_DIR, {"data", "fonts", "splash.jpg"});
        dir.write("config.ini", "[Prefs]\nScreen=" + std::to_string(c.screen) + "\n");
        dir.enter();
        const std::string shot = (dir.path() / "out.png").string();
        ASSERT_EQ(run_duskport({"--headless", "--frames", "60", "--screenshot", shot}), 0);
        int width = 0, height = 0, channels = 0;
        ASSERT_TRUE(stbi_info(shot.c_str(), &width, &height, &channels)) << "no PNG written";
        EXPECT_EQ(width, c.width) << "Screen=" << c.screen;
        EXPECT_EQ(height, c.height) << "Screen=" << c.screen;
    }
}

TEST(Program, HelpAndBadFlags) {
    EXPECT_EQ(run_duskport({"--help"}), 0);
    EXPECT_EQ(run_duskport({"--frames", "zero"}), 2);
    EXPECT_EQ(run_duskport({"--bogus"}), 2);
    EXPECT_EQ(run_duskport({"--record"}), 2);
}

// A record path that cannot be written does not stop the game: it runs unrecorded
// and the log says why.
TEST(Program, RecordToAFolderThatDoesNotExist) {
    TempDir dir;
    dir.link(NV_RUN_DIR, {"data", "fonts", "splash.jpg"});
    dir.enter();
    EXPECT_EQ(run_duskport({"--headless", "--frames", "20", "--log", "game.log", "--record",
                            "gone/run.rec", "--screenshot", "end.png"}),
              0);
    EXPECT_TRUE(std::filesystem::exists("end.png")) << "the game ran to its end";
    EXPECT_NE(dir.read("game.log").find("cannot record to \"gone/run.rec\": no such folder"),
              std::string::npos)
        << dir.read("game.log");
    EXPECT_FALSE(std::filesystem::exists("gone"));
}

} // namespace
