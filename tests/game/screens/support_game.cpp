/*
 * Runs the whole game inside the test process and steers it with simulated input. The first suite
 * that needs it opens the game in a temporary folder, and a global environment closes it after the
 * last test, so all tests share one window and one set of game variables. StartFresh brings that
 * shared state back to the opening menu; clicks and keys then advance it frame by frame, and State
 * names the result from the timers and visible windows. The file helpers work only once the folder
 * exists.
 */
#include "support_game.h"

#include "audio/music.h"
#include "render/frame.h"
#include "screens/screens.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "sim/progress.h"
#include "sim/random.h"
#include "sim/state.h"
#include "support/temp_dir.h"
#include "world/world.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Owned here: created by OpenGame and deleted by CloseGame. The file helpers dereference it, so
// they need SetUpTestSuite to have run.
TempDir* g_folder = nullptr;

// Replaces the whole file, so values saved by an earlier test vanish. The progress is stored under
// the key Blur: progress 9 is written as "Blur=9".
void WriteSettings(int32_t screenMode, int32_t progress, int32_t music) {
    Game::WriteFile("config.ini", "[Prefs]\nScreen=" + std::to_string(screenMode) +
                                      "\nResolution=0\nVsync=0\nMusic=" + std::to_string(music) +
                                      "\n[Other]\nShow FPS=0\nBlur=" + std::to_string(progress) +
                                      "\nBoost=0\n");
}

// Set as the last step of OpenGame; it keeps later suites from opening the game again.
bool g_open = false;

// Opens the game once, for the first test that needs it.
void OpenGame() {
    // The paths below are relative, so the folder has to be entered before they are created.
    g_folder = new TempDir;
    g_folder->enter();
    const fs::path run = NV_RUN_DIR;
    // Real folders, not links: StartFresh empties both, which must not reach the shared data.
    fs::create_directories("data/world");
    fs::create_directories("data/txt");
    for (const char* shared : {"data/tex", "data/sm", "data/fam", "data/snd", "data/music"})
        if (fs::exists(run / shared)) fs::create_directory_symlink(run / shared, shared);
    fs::create_directory_symlink(run / "fonts", "fonts");
    WriteSettings(1, 0, 0);
    // Seeded once per process, not per test, so the numbers a test draws depend on the tests
    // before it.
    FixRandomSeed(20261218);
    OpenMenuMusic();
    CreateTimers();
    VX_Disable(VX_SYSTEM_CURSOR);
    LoadScreenSetting();
    ASSERT_TRUE(VXT_Open(ScreenWidth, ScreenHeight));
    VXT_SetManualMixing(true);
    InitialiseCallback();
    VX_RegProcedure(VX_PROC_DRAW, DrawFrame);
    g_open = true;
}

struct CloseGame : ::testing::Environment {
    void TearDown() override {
        if (!g_open) return;
        GuiClear();
        CloseMusic();
        VXT_Close();
        delete g_folder;
        g_folder = nullptr;
        g_open = false;
    }
};

::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new CloseGame);

} // namespace

std::string Game::Folder() {
    return g_folder->path().string();
}

void Game::WriteFile(const std::string& name, const std::string& content) {
    g_folder->write(name, content);
}

std::string Game::ReadFile(const std::string& name) {
    return g_folder->read(name);
}

void Game::SetUpTestSuite() {
    if (!g_open) OpenGame();
}

void Game::StartFresh(int32_t screenMode, int32_t progress, int32_t music) {
    // Leftover levels would appear as rows of the select-world list, and leftover texts would open
    // a message at a level start.
    for (const char* folder : {"data/world", "data/txt"})
        for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    // A test that stopped at a failed assertion may have left the button or a key down.
    VXT_MouseButton(1, false);
    for (int32_t vk : {VK_ESCAPE, VK_F12, VK_BACK}) VXT_KeyUp(vk);
    WriteSettings(screenMode, progress, music);
    LoadSettings();
    // The game-state variables as the program starts with them.
    Money = 50;
    // Slot 0 starts with 99; buying 15 more therefore gives 114.
    for (int32_t k = 0; k < 6; ++k) CarriedAmmo[k] = k == 0 ? 99 : 0;
    ShieldLevel = SlowLevel = BoostLevel = 0;
    Level = 0;
    Running = 0;
    CursorShown = true;
    Health = 0;
    Weapon = 0;
    ViewMode = 0;
    BoostFactor = 1;
    SlowTime = ShieldOn = false;
    LevelDone = GoSign = BossFight = false;
    WellAlpha = 0;
    LightColour = 1;
    ClearWorld();
    Effect2dCount = 0;
    // Exactly one timer may be enabled, or State returns "?".
    GameTimer->Enabled = 0;
    EditorTimer->Enabled = 0;
    MenuTimer->Enabled = 1;
    StopLevelMusic();
    // Needs the loaded screen size for the window positions, and has to come before the lists get
    // their selection.
    BuildScreens();
    SelectPreferenceLists();
    ResetCamera();
    FadeAlpha = 255;
    moveTo(1, 1);
}

void Game::frame(int count) {
    for (int i = 0; i < count; ++i) VXT_Frame();
}

void Game::moveTo(int32_t x, int32_t y) {
    VXT_MouseMove(x, y);
    frame();
}

void Game::clickAt(int32_t x, int32_t y) {
    moveTo(x, y);
    VXT_MouseButton(1, true);
    frame();
    VXT_MouseButton(1, false);
    frame();
}

// Names can repeat, so the caption picks the element. A miss fails the test without stopping it
// and returns 0 to give the caller an index.
int32_t Game::IndexOf(const std::string& name, const std::string& caption) {
    for (int32_t i = 0; i < static_cast<int32_t>(GuiElements.size()); ++i)
        if (GuiElements[i]->Name == name && GuiElements[i]->Caption == caption) return i;
    ADD_FAILURE() << "no element " << name << " \"" << caption << "\"";
    return 0;
}

void Game::clickElement(const std::string& name, const std::string& caption) {
    const ielement& e = caption.empty() ? GuiElement(name) : *GuiElements[IndexOf(name, caption)];
    // The middle is computed before the click, because a handler may rebuild the elements. A 100
    // by 25 element at (300, 200) is clicked at (350, 212).
    clickAt(e.ScreenX() + e.Width / 2, e.ScreenY() + e.Height / 2);
}

void Game::holdKey(int32_t vk, int frames) {
    VXT_KeyDown(vk);
    frame(frames);
    VXT_KeyUp(vk);
    frame();
}

// Returns "?" for any mix of timers, windows, Running and cursor that fits no state, so a
// half-finished transition fails the comparison.
std::string Game::State() {
    const int timers = GameTimer->Enabled + MenuTimer->Enabled + EditorTimer->Enabled;
    if (timers != 1) return "?";
    std::string shown; // the flow's windows that are visible
    for (const char* window : {"wnd_menu", "wnd_pref", "wnd_shop", "wnd_go", "wnd_pause",
                               "wnd_intro", "wnd_win", "wnd_sw", "wnd_cred"})
        if (Visible(window)) shown += shown.empty() ? window : std::string(" ") + window;
    if (EditorTimer->Enabled) return Visible("chk_gui") && shown.empty() ? "Editor" : "?";
    if (MenuTimer->Enabled) {
        if (Running != 0) return "?";
        if (shown == "wnd_shop") return "Shop";
        if (shown == "wnd_pref") return "Preferences";
        if (shown == "wnd_menu") return "Menu";
        return "?";
    }
    if (shown == "wnd_go") return "Game over";
    // The game tick holds Running at 0 while the message is up.
    if (shown == "wnd_intro") return "Message";
    if (shown == "wnd_pause" && Running == 0) return "Paused";
    if (shown.empty() && Running == 1 && !CursorShown) return "Playing";
    return "?";
}

void Game::WriteLevel(int32_t number, const std::string& message) {
    const std::string name = "level" + std::to_string(number);
    // The third line is the object count, here 0, so the level loads empty.
    std::string level = "1\r\n60\r\n0\r\n";
    for (int i = 0; i < 6; ++i) level += " 0.00000000000000E+0000\r\n";
    WriteFile("data/world/" + name + ".wld", level);
    // Without a text file the level starts in play instead of showing a message.
    if (!message.empty()) WriteFile("data/txt/" + name + ".txt", message);
}
