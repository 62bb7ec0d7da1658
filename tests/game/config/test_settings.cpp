// "config.ini": what is read at start-up and after Apply, and what is written back.
#include "config/settings.h"
#include "support/temp_dir.h"

#include <navro_test.h>

#include <gtest/gtest.h>

namespace {

// Resolution, Blur and Boost hold different numbers, so a key read into the wrong field shows up.
// Blur is read into Settings.Progress and Boost into Settings.LowDetail.
const char* const kConfig = "[Prefs]\nScreen=%d\nResolution=7\nVsync=1\nMusic=1\n"
                            "[Other]\nShow FPS=1\nBlur=3\nBoost=5\n";

std::string config_with_screen(int screen) {
    char text[256];
    std::snprintf(text, sizeof text, kConfig, screen);
    return text;
}

// The settings code opens "config.ini" by a relative name, so the test enters its own folder
// first. The INI keys and Settings are global: both are emptied before the keys are declared, or
// values from an earlier test would carry over.
struct ConfigFile : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        dir.enter();
        ASSERT_TRUE(VXT_Open(800, 600));
        INI_Clear();
        Settings = TSettings{};
        DeclareSettingsKeys();
    }
    void TearDown() override { VXT_Close(); }
};

TEST_F(ConfigFile, ScreenSettingPicksTheWindowSize) {
    struct Case {
        int screen, width, height;
    };
    for (const Case c : {Case{0, 1024, 768}, Case{1, 800, 600}, Case{7, 800, 600}}) {
        // The size goes back to 800 x 600 before each case, or Screen=1 and Screen=7 would start
        // from the 1024 x 768 that Screen=0 leaves.
        Settings.ScreenWidth = 800;
        Settings.ScreenHeight = 600;
        dir.write("config.ini", config_with_screen(c.screen));
        LoadScreenSetting();
        EXPECT_EQ(Settings.ScreenMode, c.screen);
        EXPECT_EQ(Settings.ScreenWidth, c.width) << "Screen=" << c.screen;
        EXPECT_EQ(Settings.ScreenHeight, c.height) << "Screen=" << c.screen;
    }
}

TEST_F(ConfigFile, LoadReadsEveryKeyAndResizesOnlyWhenTheWidthDiffers) {
    dir.write("config.ini", config_with_screen(1));
    LoadSettings();
    EXPECT_EQ(Settings.StoredResolution, 7);
    EXPECT_EQ(Settings.Vsync, 1);
    EXPECT_EQ(Settings.MusicOn, 1);
    EXPECT_EQ(Settings.ShowFps, 1);
    EXPECT_EQ(Settings.Progress, 3);
    EXPECT_EQ(Settings.LowDetail, 5);
    // The window was opened at 800 x 600 and Screen=1 asks for the same width, so this load needs
    // no resize.
    EXPECT_EQ(VX_GetOptions()->Width, 800);
    EXPECT_EQ(VX_GetOptions()->VSync, 1);

    dir.write("config.ini", config_with_screen(0));
    LoadSettings();
    // Parameters 3 and 4 are read through untyped pointers as the 32-bit width and height;
    // Screen=0 now differs from the open window's 800.
    EXPECT_EQ(*static_cast<int32_t*>(P_GetParams(3)), 1024);
    EXPECT_EQ(*static_cast<int32_t*>(P_GetParams(4)), 768);
}

TEST_F(ConfigFile, SaveWritesUneditedKeysBackAsRead) {
    dir.write("config.ini", config_with_screen(1));
    LoadSettings();
    Settings.Vsync = 0;
    SaveSettings();
    // Emptying the keys in memory makes the reads below show what reached the disk.
    INI_Clear();
    ASSERT_TRUE(INI_LoadFromFile("config.ini"));
    EXPECT_EQ(INI_ReadKeyInt("Prefs", "Resolution"), 7);
    EXPECT_EQ(INI_ReadKeyInt("Other", "Boost"), 5);
    EXPECT_EQ(INI_ReadKeyInt("Prefs", "Vsync"), 0);
    EXPECT_EQ(Settings.Vsync, 0) << "the save reloads what it wrote";
}

TEST_F(ConfigFile, ProgressWriteChangesOnlyBlur) {
    dir.write("config.ini", config_with_screen(1));
    LoadSettings();
    SaveProgress(4);
    EXPECT_EQ(Settings.Progress, 4);
    INI_Clear();
    ASSERT_TRUE(INI_LoadFromFile("config.ini"));
    // Blur goes from 3 to 4; the other six values are those of kConfig with Screen=1.
    const struct {
        const char *section, *key;
        int value;
    } expected[] = {{"Prefs", "Screen", 1}, {"Prefs", "Resolution", 7}, {"Prefs", "Vsync", 1},
                    {"Prefs", "Music", 1},  {"Other", "Show FPS", 1},   {"Other", "Blur", 4},
                    {"Other", "Boost", 5}};
    for (const auto& key : expected)
        EXPECT_EQ(INI_ReadKeyInt(key.section, key.key), key.value) << key.key;
}

TEST_F(ConfigFile, MissingFileReadsZerosAndTheFirstSaveCreatesIt) {
    LoadSettings();
    // A missing Screen key reads as 0, which is also the setting for 1024 x 768, so the width
    // below is 1024 and not the window's 800.
    EXPECT_EQ(Settings.ScreenMode, 0);
    EXPECT_EQ(Settings.ScreenWidth, 1024);
    EXPECT_EQ(Settings.Progress, 0);
    SaveProgress(2);
    INI_Clear();
    ASSERT_TRUE(INI_LoadFromFile("config.ini"));
    EXPECT_EQ(INI_ReadKeyInt("Other", "Blur"), 2);
    EXPECT_EQ(INI_ReadKeyInt("Prefs", "Screen"), 0) << "declared keys are written too";
}

TEST_F(ConfigFile, VolumesAndMouseSensitivityKeepTheirDefaultWhenMissingAndAreClamped) {
    struct Case {
        const char* extra;
        int sound, music, mouse;
    };
    // The four cases are: all keys missing, values in range, values out of range, and one key
    // alone. In the third, -5 rises to 0, 250 drops to 100 and a sensitivity of 1 rises to 10.
    for (const Case c :
         {Case{"", 100, 100, 100},
          Case{"Sound volume=40\nMusic volume=0\nMouse sensitivity=150\n", 40, 0, 150},
          Case{"Sound volume=-5\nMusic volume=250\nMouse sensitivity=1\n", 0, 100, 10},
          Case{"Music volume=55\n", 100, 55, 100}}) {
        // Each case starts from fresh keys and settings, so a 100 in the last case is the default
        // and not a value left by the case before.
        INI_Clear();
        Settings = TSettings{};
        DeclareSettingsKeys();
        // The extra lines follow Screen directly, so they belong to the [Prefs] section.
        dir.write("config.ini", "[Prefs]\nScreen=1\n" + std::string(c.extra));
        LoadSettings();
        EXPECT_EQ(Settings.SoundVolume, c.sound) << c.extra;
        EXPECT_EQ(Settings.MusicVolume, c.music) << c.extra;
        EXPECT_EQ(Settings.MouseSensitivity, c.mouse) << c.extra;
        EXPECT_EQ(Snd_GetEffectsVolume(), c.sound) << "applied to the mixer";
        EXPECT_EQ(Snd_GetMusicVolume(), c.music) << "applied to the mixer";
    }
}

TEST_F(ConfigFile, ConsoleCommandsSetApplyAndWriteTheExtraKeys) {
    dir.write("config.ini", config_with_screen(1));
    LoadSettings();
    RegisterSettingsCommands();
    Console_Execute("snd_volume 30");
    Console_Execute("music_volume 70");
    // 1000 is above the upper limit and is stored as 400.
    Console_Execute("mouse_sensitivity 1000");
    Console_Execute("snd_volume loud");
    EXPECT_EQ(Settings.SoundVolume, 30) << "a word leaves the value as it was";
    EXPECT_EQ(Snd_GetEffectsVolume(), 30);
    EXPECT_EQ(Snd_GetMusicVolume(), 70);
    EXPECT_EQ(Settings.MouseSensitivity, 400);
    EXPECT_NE(std::string(VXT_LogText()).find("snd_volume: not a number: loud"), std::string::npos);

    // No save is called here: the commands themselves have written the file by now.
    INI_Clear();
    ASSERT_TRUE(INI_LoadFromFile("config.ini"));
    EXPECT_EQ(INI_ReadKeyInt("Prefs", "Sound volume"), 30);
    EXPECT_EQ(INI_ReadKeyInt("Prefs", "Music volume"), 70);
    EXPECT_EQ(INI_ReadKeyInt("Prefs", "Mouse sensitivity"), 400);
    EXPECT_EQ(INI_ReadKeyInt("Other", "Boost"), 5) << "the seven keys stay as read";
}

} // namespace
