// A model converted by a user and dropped into the run folder's data survives
// the next run of the generator; deleting it brings the generated one back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/temp_dir.h"
#include "support_run.h"

namespace {

std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(UserModels, GeneratorKeepsAFileSomeoneElsePutThere) {
    TempDir dir;
    const std::string out = dir.path().string();
    const auto wall = dir.path() / "data/sm/wall1.sm";
    std::string log;
    ASSERT_EQ(run_tool(NV_ASSETGEN, {"--out", out, "--only", "models"}, log), 0) << log;
    const std::string generated = read(wall);
    ASSERT_FALSE(generated.empty());

    const std::string converted = "NAVRO_STATIC_MESH and whatever meshconv wrote";
    std::ofstream(wall, std::ios::binary) << converted;
    ASSERT_EQ(run_tool(NV_ASSETGEN, {"--out", out, "--only", "models"}, log), 0) << log;
    EXPECT_EQ(read(wall), converted);
    EXPECT_NE(log.find("keeping data/sm/wall1.sm"), std::string::npos) << log;

    std::filesystem::remove(wall);
    ASSERT_EQ(run_tool(NV_ASSETGEN, {"--out", out, "--only", "models"}, log), 0) << log;
    EXPECT_EQ(read(wall), generated);
}

} // namespace
