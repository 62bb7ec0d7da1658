// Crash-safe saves against real files: the bytes written, and what a save does
// with whatever it finds under its temporary name.
#include <navro_test.h>

#include "support/log_lines.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Calls U_SaveFile on names inside a temporary folder and judges the result from outside: the
// bytes in the folder, the number of entries left there and the error lines in the log. The log is
// emptied before each test, so a count of error lines covers that test alone. A save goes through
// a second name, the target's with ".saving" added, and two of the tests put a file, a link or a
// folder there first.
struct SaveFile : ::testing::Test {
    TempDir dir;
    void SetUp() override { VXT_ClearLog(); }
    std::string path(const std::string& name) const { return (dir.path() / name).string(); }
    bool save(const std::string& name, const std::string& data) const {
        return U_SaveFile(path(name).c_str(), data.data(), static_cast<int32_t>(data.size()));
    }
    int entries() const {
        return int(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()));
    }
};

TEST_F(SaveFile, WritesExactlyTheBytesAndNothingBeside) {
    // The length is given because the data holds a zero byte: 6 bytes up to the line end, the
    // zero, 0xFF and 4 more make 12.
    const std::string data("line\r\n\0\xFF end", 12);
    ASSERT_TRUE(save("level.wld", data));
    EXPECT_EQ(dir.read("level.wld"), data);
    ASSERT_TRUE(save("level.wld", ""));
    EXPECT_EQ(dir.read("level.wld"), "");
    EXPECT_EQ(entries(), 1);

    // Refused arguments return false quietly: no new entry in the folder and no error line.
    EXPECT_FALSE(U_SaveFile(nullptr, "x", 1));
    EXPECT_FALSE(U_SaveFile("", "x", 1));
    EXPECT_FALSE(U_SaveFile(path("other").c_str(), nullptr, 1));
    EXPECT_FALSE(U_SaveFile(path("other").c_str(), "x", -1));
    EXPECT_EQ(entries(), 1);
    EXPECT_EQ(count_log_lines("error"), 0) << VXT_LogText();
}

TEST_F(SaveFile, ALeftoverOfACrashedSaveIsReplacedAndALinkIsNeverWrittenThrough) {
    dir.write("level.wld", "old");
    dir.write("level.wld.saving", "half of a sa");
    ASSERT_TRUE(save("level.wld", "new"));
    EXPECT_EQ(dir.read("level.wld"), "new");

    dir.write("victim.txt", "keep");
    // Opening the temporary name as it stands would follow this link and overwrite victim.txt.
    fs::create_symlink(dir.path() / "victim.txt", dir.path() / "level.wld.saving");
    ASSERT_TRUE(save("level.wld", "newer"));
    EXPECT_EQ(dir.read("level.wld"), "newer");
    EXPECT_EQ(dir.read("victim.txt"), "keep");
    EXPECT_FALSE(fs::is_symlink(dir.path() / "level.wld"));
    EXPECT_EQ(entries(), 2) << "the temporary name is free again";
}

TEST_F(SaveFile, AnythingElseUnderTheTemporaryNameFailsTheSaveAndKeepsTheOldFile) {
    dir.write("level.wld", "old");
    fs::create_directory(dir.path() / "level.wld.saving");
    EXPECT_FALSE(save("level.wld", "new"));
    EXPECT_EQ(dir.read("level.wld"), "old");
    EXPECT_TRUE(fs::is_directory(dir.path() / "level.wld.saving"));
    EXPECT_EQ(count_log_lines("error"), 1) << VXT_LogText();
    EXPECT_NE(std::string(VXT_LogText()).find("level.wld"), std::string::npos);
}

} // namespace
