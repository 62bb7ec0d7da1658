// The level compiler: its files load, come out the same on every run, never
// replace a level the user changed, and a bad map names its line.
#include "levelc.h"

#include "support/temp_dir.h"
#include "world/level_file.h"
#include "world/view.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

const fs::path kLevels = fs::path(NV_SOURCE_DIR) / "levels";

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> Outputs(const fs::path& run) {
    std::vector<fs::path> files;
    for (const char* folder : {"data/world", "data/txt"})
        for (const auto& entry : fs::directory_iterator(run / folder))
            files.push_back(fs::relative(entry.path(), run));
    std::sort(files.begin(), files.end());
    return files;
}

TEST(LevelCompiler, TwoRunsGiveTheSameBytesAndEveryLevelLoads) {
    TempDir a, b;
    ASSERT_TRUE(levelc::CompileAll(kLevels, a.path()));
    ASSERT_TRUE(levelc::CompileAll(kLevels, b.path()));
    const std::vector<fs::path> files = Outputs(a.path());
    ASSERT_EQ(files, Outputs(b.path()));
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string bytes = Slurp(a.path() / file);
        EXPECT_EQ(bytes, Slurp(b.path() / file));
        EXPECT_NE(bytes.find("\r\n"), std::string::npos); // the game's line ends
        if (file.extension() != ".wld") continue;
        ClearWorld();
        ASSERT_TRUE(LoadWorld((a.path() / file).string()));
        EXPECT_GT(World.ObjectCount, 0);
        int32_t players = 0;
        for (int32_t i = 0; i < World.ObjectCount; ++i)
            players += World.Objects[i].Name == "jinn.attack";
        EXPECT_EQ(players, 1);
        // What the game saves of it reads back as the compiler wrote it (floor
        // tiles are named afresh by every load, so only their count is compared).
        const int32_t count = World.ObjectCount;
        ASSERT_TRUE(SaveWorld((a.path() / "again.wld").string()));
        ASSERT_TRUE(LoadWorld((a.path() / "again.wld").string()));
        EXPECT_EQ(World.ObjectCount, count);
    }
}

TEST(LevelCompiler, KeepsALevelTheUserChangedAndRebuildsADeletedOne) {
    TempDir run;
    ASSERT_TRUE(levelc::CompileAll(kLevels, run.path()));
    const fs::path level = run.path() / "data/world/level0.wld";
    const fs::path text = run.path() / "data/txt/level0.txt";
    const std::string built = Slurp(level);

    // The editor's way of changing a level: load it, move something, save it.
    ASSERT_TRUE(LoadWorld(level.string()));
    World.Objects[0].X += 10;
    ASSERT_TRUE(SaveWorld(level.string()));
    const std::string edited = Slurp(level);
    ASSERT_NE(edited, built);
    run.write("data/txt/level0.txt", "My title\r\nMy own words.\r\n");
    // A level the compiler never made is the user's too.
    run.write("data/world/level99.wld", "own");

    for (int pass = 0; pass < 2; ++pass) { // kept, and still kept on the build after
        testing::internal::CaptureStderr();
        ASSERT_TRUE(levelc::CompileAll(kLevels, run.path()));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("keeping data/world/level0.wld"), std::string::npos) << said;
        EXPECT_EQ(Slurp(level), edited);
        EXPECT_EQ(Slurp(text), "My title\r\nMy own words.\r\n");
        EXPECT_EQ(run.read("data/world/level99.wld"), "own");
    }

    fs::remove(level);
    fs::remove(text);
    ASSERT_TRUE(levelc::CompileAll(kLevels, run.path()));
    EXPECT_EQ(Slurp(level), built);
    std::string message;
    ASSERT_TRUE(levelc::MessageBytes(Slurp(kLevels / "text/level0.txt"), message));
    EXPECT_EQ(Slurp(text), message);
}

struct BadMap {
    const char* text;
    const char* message; // what the error must say, after "<file>:"
};

TEST(LevelCompiler, ABadMapFailsWithItsLineAndReason) {
    const BadMap cases[] = {
        {"light 0\nmap\n#####\n#@.Z#\n#####\nend\n", "4: unknown tile 'Z' in column 4"},
        {"view -1\nmap\n@\nend\n", "1: bad value '-1' for view"},
        {"colour 5\nmap\n@\nend\n", "1: unknown key colour"},
        {"map\n#####\n#@..#\n", "3: the map has no \"end\" line"},
        {"tile ZZ sm crate1\nmap\n@\nend\n", "1: the symbol must be one character"},
        {"map\n#####\n#@D.#\n#...#\n#####\nend\n", "3: 'D' in column 3 needs walls"},
        {"map\n#####\n#...#\n#####\nend\n", " a level needs exactly one player start"},
        {"map\n#####\n#@.@#\n#####\nend\n", " a level needs exactly one player start"},
    };
    static TCamera3D camera{};
    View.Camera = &camera;
    for (const BadMap& c : cases) {
        SCOPED_TRACE(c.text);
        levelc::LevelMap map;
        std::string error;
        const bool ok =
            levelc::ParseMap(c.text, "bad.map", map, error) && levelc::BuildLevel(map, error);
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(std::string("bad.map:") + c.message), std::string::npos) << error;
    }

    // The build itself stops with that message.
    TempDir src, run;
    src.write("level0.map", cases[0].text);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(levelc::CompileAll(src.path(), run.path()));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("level0.map:4: unknown tile 'Z' in column 4"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(run.path() / "data/world/level0.wld"));
}

TEST(LevelCompiler, AMapsOwnTilesAndGatesTurnToTheirWalls) {
    static TCamera3D camera{};
    View.Camera = &camera;
    levelc::LevelMap map;
    std::string error;
    ASSERT_TRUE(levelc::ParseMap("tile Z sm statue1 45\n"
                                 "map\n"
                                 "#######\n"
                                 "#@D..Z#\n"
                                 "###L###\n"
                                 "  #.#\n"
                                 "  ###\n"
                                 "end\n",
                                 "own.map", map, error))
        << error;
    ASSERT_TRUE(levelc::BuildLevel(map, error)) << error;
    auto find = [](const char* name) -> const TMinimal* {
        for (int32_t i = 0; i < World.ObjectCount; ++i)
            if (World.Objects[i].Name == name) return &World.Objects[i];
        return nullptr;
    };
    const TMinimal* statue = find("statue1");
    ASSERT_NE(statue, nullptr);
    EXPECT_EQ(statue->X, 50.0f);
    EXPECT_EQ(statue->Z, 10.0f);
    EXPECT_EQ(statue->Angle, 45);
    const TMinimal* door = find("door1"); // walls above and below: across the corridor
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->Angle, 90);
    const TMinimal* lift = find("walllift1"); // walls left and right
    ASSERT_NE(lift, nullptr);
    EXPECT_EQ(lift->Angle, 0);
    EXPECT_EQ(lift->Z, 20.0f);
    // The walls stand on the cell edges the corridor shares with the blocks.
    int32_t walls = 0;
    for (int32_t i = 0; i < World.ObjectCount; ++i) walls += World.Objects[i].Name == "wall1";
    EXPECT_EQ(walls, 16);
}

} // namespace
