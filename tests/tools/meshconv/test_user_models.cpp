// A model converted by a user and dropped into the run folder's data survives
// the next run of the generator; deleting it brings the generated one back.
#include <gtest/gtest.h>

#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace {

TEST(UserModels, GeneratorKeepsAFileSomeoneElsePutThere) {
    TempDir dir;
    const std::string out = dir.path().string();
    const char* const wall = "data/sm/wall1.sm";
    std::string log;
    ASSERT_EQ(run_tool(NV_ASSETGEN, {"--out", out, "--only", "models"}, log), 0) << log;
    const std::string generated = dir.read(wall);
    ASSERT_FALSE(generated.empty());

    const std::string converted = "NAVRO_STATIC_MESH and whatever meshconv wrote";
    dir.write(wall, converted);
    ASSERT_EQ(run_tool(NV_ASSETGEN, {"--out", out, "--only", "models"}, log), 0) << log;
    EXPECT_EQ(dir.read(wall), converted);
    EXPECT_NE(log.find("keeping data/sm/wall1.sm"), std::string::npos) << log;

    std::filesystem::remove(dir.path() / wall);
    ASSERT_EQ(run_tool(NV_ASSETGEN, {"--out", out, "--only", "models"}, log), 0) << log;
    EXPECT_EQ(dir.read(wall), generated);
}

} // namespace
