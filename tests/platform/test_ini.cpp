// The INI object against real files: layout, merging, malformed input and saves
// that must never leave a damaged file behind.
#include <navro_test.h>

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// These tests drive the INI calls against real files in a temporary folder and compare the saved
// text byte for byte. The usual path is to declare or write keys, save, read the raw file back
// through the folder helper, and load it again. The keys live in one store shared by the whole
// process, so the fixture clears it before and after every test to keep values from leaking
// between them. The tests with failing or replacing saves also look for what was left in the
// folder.
struct IniFile : ::testing::Test {
    TempDir dir;
    void SetUp() override { INI_Clear(); }
    void TearDown() override { INI_Clear(); }
    std::string path(const std::string& name) const { return (dir.path() / name).string(); }
    // Everything in the folder but the files named.
    int stray_files(const std::string& except) const {
        int n = 0;
        // Lists only the top level, and does not notice if the named file itself is absent: an
        // empty folder counts 0 too.
        for (const auto& entry : fs::directory_iterator(dir.path()))
            n += entry.path().filename() != except;
        return n;
    }
};

// The order here matters: saved files list sections and keys in the order they first became known,
// which kGameFile spells out.
void declare_game_keys() {
    INI_Add("Prefs", "Screen");
    INI_Add("Prefs", "Resolution");
    INI_Add("Prefs", "Vsync");
    INI_Add("Prefs", "Music");
    INI_Add("Other", "Show FPS");
    INI_Add("Other", "Blur");
    INI_Add("Other", "Boost");
}

// Resolution and Show FPS are 0 because they are declared but never written. A blank line
// separates sections, with none after the last.
const char* const kGameFile = "[Prefs]\nScreen=1\nResolution=0\nVsync=1\nMusic=1\n"
                              "\n[Other]\nShow FPS=0\nBlur=4\nBoost=0\n";

TEST_F(IniFile, SavesInDeclarationOrderAndReadsBack) {
    declare_game_keys();
    // Written out of declaration order on purpose: Blur comes first here but sixth among the keys
    // in the file.
    INI_WriteKeyInt("Other", "Blur", 4);
    INI_WriteKeyInt("Prefs", "Screen", 1);
    INI_WriteKeyInt("Prefs", "Vsync", 1);
    INI_WriteKeyInt("Prefs", "Music", 1);
    ASSERT_TRUE(INI_SaveToFile(path("config.ini").c_str()));
    EXPECT_EQ(dir.read("config.ini"), kGameFile);
    EXPECT_EQ(stray_files("config.ini"), 0);

    // Empties the store so that the 4 read below can only have come from the file.
    INI_Clear();
    EXPECT_EQ(INI_ReadKeyInt("Other", "Blur"), 0);
    ASSERT_TRUE(INI_LoadFromFile(path("config.ini").c_str()));
    EXPECT_EQ(INI_ReadKeyInt("Other", "Blur"), 4);
    EXPECT_EQ(INI_ReadKeyInt("Prefs", "Vsync"), 1);
    EXPECT_EQ(INI_ReadKeyInt("Other", "Show FPS"), 0);
    // Saving what was read gives the same bytes again.
    ASSERT_TRUE(INI_SaveToFile(path("again.ini").c_str()));
    EXPECT_EQ(dir.read("again.ini"), kGameFile);
}

TEST_F(IniFile, MissingKeysAndFilesReadZeroAndLoadingMerges) {
    declare_game_keys();
    INI_WriteKeyInt("Prefs", "Screen", 7);
    INI_WriteKeyInt("Other", "Boost", 1);
    EXPECT_FALSE(INI_LoadFromFile(path("absent.ini").c_str()));
    EXPECT_EQ(INI_ReadKeyInt("Prefs", "Screen"), 7); // a failed load changes nothing
    EXPECT_EQ(INI_ReadKeyInt("Prefs", "Nothing"), 0);
    EXPECT_EQ(INI_ReadKeyInt("Nowhere", "Screen"), 0);
    EXPECT_EQ(INI_ReadKeyInt(nullptr, nullptr), 0);

    // Sets one known key and one undeclared one, leaving the rest to show that loading merges
    // instead of replacing.
    dir.write("part.ini", "[Other]\nBlur=3\n[Extra]\nKept=9\n");
    ASSERT_TRUE(INI_LoadFromFile(path("part.ini").c_str()));
    EXPECT_EQ(INI_ReadKeyInt("Prefs", "Screen"), 7); // the file lacks it
    EXPECT_EQ(INI_ReadKeyInt("Other", "Boost"), 1);
    EXPECT_EQ(INI_ReadKeyInt("Other", "Blur"), 3);
    EXPECT_EQ(INI_ReadKeyInt("Extra", "Kept"), 9); // unknown keys are kept and saved
    ASSERT_TRUE(INI_SaveToFile(path("out.ini").c_str()));
    // Extra comes last because the load met it after the declared sections. Vsync and Music were
    // never given a value, so they are saved as 0.
    EXPECT_EQ(dir.read("out.ini"), "[Prefs]\nScreen=7\nResolution=0\nVsync=0\nMusic=0\n"
                                   "\n[Other]\nShow FPS=0\nBlur=3\nBoost=1\n\n[Extra]\nKept=9\n");
    INI_Add("Other", "Blur"); // declaring an existing key keeps its value
    EXPECT_EQ(INI_ReadKeyInt("Other", "Blur"), 3);
}

TEST_F(IniFile, MalformedLinesAreSkippedAndOddValuesReadZero) {
    // Lost follows a header with no closing bracket, so it must be dropped and not fall into
    // Prefs, the section before. Show FPS occurs twice in different case, and the later -13 wins
    // even without a final newline.
    dir.write("odd.ini", "\xEF\xBB\xBF"
                         "Orphan=5\n"
                         "[Prefs]\r\n"
                         "  Screen = 5  \r\n"
                         "no equals sign\n"
                         "=12\n"
                         "; Music=1\n"
                         "Vsync=yes\n"
                         "Music=1.5\n"
                         "Resolution=99999999999\n"
                         "[Broken\n"
                         "Lost=3\n"
                         "[Other]\n"
                         "Show FPS=-12\n"
                         "Blur=+8\n"
                         "Blur=9\n"
                         "Boost=\n"
                         "show fps=  -13");
    ASSERT_TRUE(INI_LoadFromFile(path("odd.ini").c_str()));
    struct Case {
        const char *section, *key;
        int32_t value;
    } cases[] = {
        {"Prefs", "Screen", 5},     {"Prefs", "Vsync", 0},  {"Prefs", "Music", 0},
        {"Prefs", "Resolution", 0}, {"Broken", "Lost", 0},  {"Prefs", "Lost", 0},
        {"Other", "Blur", 9},       {"Other", "Boost", 0},  {"Other", "Show FPS", -13},
        {"", "Orphan", 0},          {"PREFS", "screen", 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(INI_ReadKeyInt(c.section, c.key), c.value) << c.section << "/" << c.key;
    // Values that are not whole 32-bit numbers, such as yes, 1.5 and 99999999999, go out as 0, and
    // skipped lines are gone. With nothing declared, the order is that of first appearance in the
    // file.
    ASSERT_TRUE(INI_SaveToFile(path("clean.ini").c_str()));
    EXPECT_EQ(dir.read("clean.ini"), "[Prefs]\nScreen=5\nVsync=0\nMusic=0\nResolution=0\n"
                                     "\n[Other]\nShow FPS=-13\nBlur=9\nBoost=0\n");
}

TEST_F(IniFile, KeyNamesIgnoreCaseAndKeepTheirFirstSpelling) {
    INI_Add("Other", "Show FPS");
    INI_WriteKeyInt("other", "SHOW fps", 1);
    EXPECT_EQ(INI_ReadKeyInt("OTHER", "show FPS"), 1);
    ASSERT_TRUE(INI_SaveToFile(path("case.ini").c_str()));
    EXPECT_EQ(dir.read("case.ini"), "[Other]\nShow FPS=1\n");
}

TEST_F(IniFile, AFailedSaveLeavesTheOldFileWholeAndNoTemporaryFile) {
    declare_game_keys();
    dir.write("config.ini", kGameFile);
    // A folder under the target name, so the new file can be written but cannot take its place.
    fs::create_directory(dir.path() / "folder.ini");
    // Too large for the file size limit set below, so the write fails midway, as
    // on a full disk.
    for (int i = 0; i < 200; ++i)
        INI_WriteKeyInt("Padding", ("Key " + std::to_string(i)).c_str(), i);

    EXPECT_FALSE(INI_SaveToFile(path("no/such/folder/config.ini").c_str()));
    EXPECT_FALSE(INI_SaveToFile(path("folder.ini").c_str())); // the rename fails
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder.ini"));
    EXPECT_FALSE(INI_SaveToFile(""));
    EXPECT_FALSE(INI_SaveToFile(nullptr));

    // Passing the file size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write return an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous;
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit tight = previous;
    // Only the soft limit drops, so the old one can be restored without privileges. The 200
    // padding lines alone take 2180 bytes, well past 512.
    tight.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    // The result is kept and checked later, because the limit holds for the whole process and must
    // be lifted before anything else writes a file.
    const bool saved = INI_SaveToFile(path("config.ini").c_str());
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(saved);
    EXPECT_EQ(dir.read("config.ini"), kGameFile);
    // Removed first, so that the count below sees only what the failed saves left behind.
    fs::remove(dir.path() / "folder.ini");
    EXPECT_EQ(stray_files("config.ini"), 0);
    EXPECT_NE(std::string(VXT_LogText()).find("config.ini"), std::string::npos);
}

TEST_F(IniFile, ASaveKeepsTheOldFilesPermissions) {
    dir.write("config.ini", "[A]\nB=1\n");
    // 0640 is neither the 0644 a common umask gives new files nor the 0600 of mkstemp, so finding
    // it afterwards means it was carried over from the old file.
    chmod(path("config.ini").c_str(), 0640);
    INI_WriteKeyInt("A", "B", 2);
    ASSERT_TRUE(INI_SaveToFile(path("config.ini").c_str()));
    struct stat info;
    ASSERT_EQ(stat(path("config.ini").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(dir.read("config.ini"), "[A]\nB=2\n");
}

// A bare name has no folder part to put a temporary file in, so this covers saving with the
// current folder as the target's folder.
TEST_F(IniFile, ARelativeNameSavesInTheWorkingFolder) {
    dir.enter();
    INI_WriteKeyInt("Prefs", "Screen", 0);
    ASSERT_TRUE(INI_SaveToFile("config.ini"));
    EXPECT_EQ(dir.read("config.ini"), "[Prefs]\nScreen=0\n");
    EXPECT_EQ(stray_files("config.ini"), 0);
}

} // namespace
