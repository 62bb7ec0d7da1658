// The entry sequence run headless: timers, screen size, splash, console, quit.
#include "audio/music.h"
#include "audio/sounds.h"
#include "config/settings.h"
#include "render/render.h"
#include "shell/shell.h"
#include "sim/state.h"
#include "support/temp_dir.h"
#include "world/base.h"
#include "world/view.h"
#include "world/world.h"

#include <adr.h>

#include <navro_test.h>

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <vector>

namespace {

struct Startup : ::testing::Test {
    TempDir dir;
    // These records are global and outlive a test, so values changed by an earlier one, such as a
    // field of view of 90 or a width of 1024, are put back before each run.
    void SetUp() override {
        dir.enter();
        Settings.ScreenWidth = 800;
        Settings.ScreenHeight = 600;
        Game.Fov = 80;
        LevelState.FadeAlpha = 0;
    }
    void TearDown() override { VXT_Close(); }

    // Runs the whole entry sequence for at most the given number of frames. RunGame leaves the
    // engine open, so tests can still read its options, frame count and console afterwards;
    // TearDown closes it.
    int run(int64_t frames, const std::string& replay = "") {
        ShellOptions options;
        options.headless = true;
        options.frames = frames;
        if (!replay.empty()) {
            dir.write("input.replay", replay);
            options.replay = "input.replay";
        }
        return RunGame(options);
    }
};

TEST_F(Startup, ModeTimersStartWithOnlyTheMenuTimerOn) {
    dir.write("config.ini", "[Prefs]\nScreen=1\n");
    ASSERT_EQ(run(3), 0);
    ASSERT_NE(Modes.GameTimer, nullptr);
    EXPECT_EQ(Modes.GameTimer->Enabled, 0);
    EXPECT_EQ(Modes.MenuTimer->Enabled, 1);
    EXPECT_EQ(Modes.EditorTimer->Enabled, 0);
    EXPECT_EQ(Modes.GameTimer->Interval, 20);
    EXPECT_EQ(Modes.GameTimer->Tag, 3);
    EXPECT_EQ(Modes.MenuTimer->Tag, 5);
    EXPECT_EQ(Game.Running, 0);
    EXPECT_EQ(VX_GetOptions()->Width, 800);
    EXPECT_NE(View.Camera, nullptr);
    EXPECT_FLOAT_EQ(View.Camera->Pos.Y, 25);
}

// The generated data: every resource loads and the menu music starts.
TEST_F(Startup, LoadsTheGeneratedDataAndReachesTheMenu) {
    dir.link(NV_RUN_DIR, {"data", "fonts", "splash.jpg"});
    dir.write("config.ini", "[Prefs]\nScreen=1\nMusic=1\n");
    // Set before the run so that the mixer moves on only by hand and the theme is still playing
    // when it is checked below.
    VXT_SetManualMixing(true);
    ASSERT_EQ(run(5), 0);
    // Counts by exact extension, dot included, to compare the loaded totals with what is really in
    // the folder.
    auto files = [](const char* folder, const char* extension) {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            n += entry.path().extension() == extension;
        return n;
    };
    EXPECT_EQ(Base.StaticCount, files("data/sm", ".sm"));
    EXPECT_EQ(Base.AnimCount, files("data/fam", ".fam"));
    EXPECT_EQ(Base.TextureCount, files("data/tex", ".tga") + files("data/tex", ".jpg"));
    // The equal counts above would also hold for an empty folder, as 0 == 0; this makes sure that
    // there was something to load.
    EXPECT_GT(Base.StaticCount, 50);
    EXPECT_EQ(Sounds.Count, files("data/snd", ".wav"));
    EXPECT_EQ(Modes.MenuTimer->Enabled, 1);
    ASSERT_NE(Music.MenuMusic, nullptr);
    EXPECT_TRUE(Music.MenuMusic->isPlaying()) << "the menu timer starts the theme (music is on)";
    EXPECT_NE(Render.Font, nullptr);
    EXPECT_GT(Text_GetWidth(Render.Font, "Moonrise Trail", 1.0f, 0), 50);
    // Lets go of the music, resources and sounds while the engine is still open, and keeps these
    // global records from carrying their contents into the next test.
    CloseMusic();
    Base = TBase{};
    Sounds = TS_List{};
}

TEST_F(Startup, ScreenSettingZeroOpensAt1024By768) {
    dir.write("config.ini", "[Prefs]\nScreen=0\n");
    // SetUp has put 800 x 600 into the settings, so 1024 x 768 can only come from the file.
    ASSERT_EQ(run(1), 0);
    EXPECT_EQ(VX_GetOptions()->Width, 1024);
    EXPECT_EQ(VX_GetOptions()->Height, 768);
}

TEST_F(Startup, ConsoleVariablesBindTheGameIntegers) {
    ASSERT_EQ(run(1), 0);
    Console_Execute("v_fov 90");
    Console_Execute("v_dist 75");
    Console_Execute("vm 3");
    EXPECT_EQ(Game.Fov, 90);
    EXPECT_EQ(World.ViewDistance, 75);
    EXPECT_EQ(Game.Level, 3);
    // SetUp restores the field of view but not these two, so the test puts them back itself.
    Game.Level = 0;
    World.ViewDistance = 60;
}

TEST_F(Startup, QuitTypedInTheConsoleEndsTheLoop) {
    const std::string replay = "2 key_down 192\n3 key_up 192\n4 text quit\n5 key_down 13\n"
                               "6 key_up 13\n";
    // The replay is over at frame 6, so a stop before frame 20 is due to the command and not to
    // the limit of 500.
    ASSERT_EQ(run(500, replay), 0);
    EXPECT_LT(VXT_FrameCount(), 20) << "the loop stopped long before the frame limit";
}

TEST_F(Startup, FadeReachesFullIn85TicksAndStays) {
    LevelState.FadeAlpha = 0;
    // Each tick adds 3: 84 ticks give 252 and the 85th gives 255. One more would make 258, so the
    // last check shows that the value is held at 255.
    for (int i = 0; i < 84; ++i) FadeTimerTick();
    EXPECT_EQ(LevelState.FadeAlpha, 252);
    FadeTimerTick();
    EXPECT_EQ(LevelState.FadeAlpha, 255);
    FadeTimerTick();
    EXPECT_EQ(LevelState.FadeAlpha, 255);
}

// The splash sits centred: (272, 236) at 800 x 600 and (384, 320) at 1024 x 768.
TEST_F(Startup, SplashIsCentredAtBothScreenSizes) {
    // White stands out against the black background. The expected corners are half of what the
    // picture leaves free: (800 - 256) / 2 = 272 and (600 - 128) / 2 = 236.
    std::vector<uint8_t> white(256 * 128 * 3, 255);
    ASSERT_TRUE(stbi_write_jpg("splash.jpg", 256, 128, 3, white.data(), 95));
    struct Case {
        int width, height, left, top;
    };
    for (const Case c : {Case{800, 600, 272, 236}, Case{1024, 768, 384, 320}}) {
        ASSERT_TRUE(VXT_Open(c.width, c.height));
        Settings.ScreenWidth = c.width;
        Settings.ScreenHeight = c.height;
        VX_RegProcedure(VX_PROC_DRAW, SplashCallback);
        VXT_Frame();
        uint8_t inside[4], before[4], after[4];
        // Samples the picture's first pixel and the nearest ones diagonally outside two opposite
        // corners, so a shift by a single pixel along both axes shows up. The threshold of 200
        // leaves room for JPEG losses.
        VXT_ReadPixels(c.left, c.top, 1, 1, inside);
        VXT_ReadPixels(c.left - 1, c.top - 1, 1, 1, before);
        VXT_ReadPixels(c.left + 256, c.top + 128, 1, 1, after);
        EXPECT_GT(inside[0], 200) << c.width;
        EXPECT_EQ(before[0], 0) << c.width;
        EXPECT_EQ(after[0], 0) << c.width;
        VXT_Close();
    }
}

} // namespace
