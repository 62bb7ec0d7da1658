/*
 * Runs the real game inside the test process. The first suite to ask for it opens it once in a
 * scratch folder, and it then stays open for the suites after it, so window, timers and global
 * state are shared. StartFresh therefore rewrites the files and resets the state before a test.
 * The mouse and key helpers pass input to the headless back end and then run frames, while State
 * names the current screen from the timers, Game.Running and the visible windows. A global test
 * environment closes the game again at the end.
 */
#include "support_game.h"

#include "audio/music.h"
#include "config/settings.h"
#include "render/render.h"
#include "screens/screens.h"
#include "shell/shell.h"
#include "sim/state.h"
#include "support/temp_dir.h"
#include "world/random.h"
#include "world/view.h"
#include "world/world.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Set by OpenGame and null before it, so the file helpers may be called only once the game has
// been opened.
TempDir* g_folder = nullptr;

// The progress value goes under the key "Blur": with progress 3 the file holds "Blur=3".
void WriteSettings(int32_t screenMode, int32_t progress, int32_t music) {
    GameTest::WriteFile("config.ini",
                        "[Prefs]\nScreen=" + std::to_string(screenMode) +
                            "\nResolution=0\nVsync=0\nMusic=" + std::to_string(music) +
                            "\n[Other]\nShow FPS=0\nBlur=" + std::to_string(progress) +
                            "\nBoost=0\n");
}

bool g_open = false;

// Opens the game once, for the first test that needs it.
void OpenGame() {
    g_folder = new TempDir;
    g_folder->enter();
    const fs::path run = NV_RUN_DIR;
    // These two are real folders and not links, because StartFresh deletes what is in them;
    // through a link it would empty the run folder's own.
    fs::create_directories("data/world");
    fs::create_directories("data/txt");
    for (const char* shared : {"data/tex", "data/sm", "data/fam", "data/snd", "data/music"})
        if (fs::exists(run / shared)) fs::create_directory_symlink(run / shared, shared);
    fs::create_directory_symlink(run / "fonts", "fonts");
    WriteSettings(1, 0, 0);
    FixRandomSeed(20261218);
    OpenMenuMusic();
    CreateTimers();
    VX_Disable(VX_SYSTEM_CURSOR);
    // Must come before VXT_Open, which takes the window size from Settings.
    LoadScreenSetting();
    ASSERT_TRUE(VXT_Open(Settings.ScreenWidth, Settings.ScreenHeight));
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

std::string GameTest::Folder() {
    return g_folder->path().string();
}

void GameTest::WriteFile(const std::string& name, const std::string& content) {
    g_folder->write(name, content);
}

std::string GameTest::ReadFile(const std::string& name) {
    return g_folder->read(name);
}

void GameTest::SetUpTestSuite() {
    if (!g_open) OpenGame();
}

void GameTest::StartFresh(int32_t screenMode, int32_t progress, int32_t music) {
    for (const char* folder : {"data/world", "data/txt"})
        for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    // A test may end with a button or key still down, so they are released here before the next
    // one starts.
    VXT_MouseButton(1, false);
    for (int32_t vk : {VK_ESCAPE, VK_F12, VK_BACK}) VXT_KeyUp(vk);
    WriteSettings(screenMode, progress, music);
    LoadSettings();
    ResetGameState();
    ResetWorld();
    // Exactly one mode timer may be on, or State answers "?".
    Modes.GameTimer->Enabled = 0;
    Modes.EditorTimer->Enabled = 0;
    Modes.MenuTimer->Enabled = 1;
    StopLevelMusic();
    BuildScreens();
    SelectPreferenceLists();
    ResetCamera();
    LevelState.FadeAlpha = 255; // no fade over the screens the tests read
    moveTo(1, 1);
}

void GameTest::frame(int count) {
    for (int i = 0; i < count; ++i) VXT_Frame();
}

void GameTest::moveTo(int32_t x, int32_t y) {
    VXT_MouseMove(x, y);
    frame();
}

void GameTest::clickAt(int32_t x, int32_t y) {
    moveTo(x, y);
    VXT_MouseButton(1, true);
    // The button stays down for a whole frame, so press and release are not merged into one step.
    frame();
    VXT_MouseButton(1, false);
    frame();
}

int32_t GameTest::IndexOf(const std::string& name, const std::string& caption) {
    for (int32_t i = 0; i < static_cast<int32_t>(Gui.Elements.size()); ++i)
        if (Gui.Elements[i]->Name == name && Gui.Elements[i]->Caption == caption) return i;
    // This marks the test as failed but does not stop it; the caller goes on with element 0.
    ADD_FAILURE() << "no element " << name << " \"" << caption << "\"";
    return 0;
}

void GameTest::clickElement(const std::string& name, const std::string& caption) {
    const ielement& e = caption.empty() ? GuiElement(name) : *Gui.Elements[IndexOf(name, caption)];
    // An element at screen x 100 with width 50 is clicked at x = 125.
    clickAt(e.ScreenX() + e.Width / 2, e.ScreenY() + e.Height / 2);
}

void GameTest::holdKey(int32_t vk, int frames) {
    VXT_KeyDown(vk);
    frame(frames);
    VXT_KeyUp(vk);
    frame();
}

std::string GameTest::State() {
    const int timers =
        Modes.GameTimer->Enabled + Modes.MenuTimer->Enabled + Modes.EditorTimer->Enabled;
    if (timers != 1) return "?";
    // Names are joined with spaces, so two open windows give a text such as "wnd_menu wnd_pref",
    // which equals no single name and ends as "?".
    std::string shown; // the flow's windows that are visible
    for (const char* window : {"wnd_menu", "wnd_pref", "wnd_shop", "wnd_go", "wnd_pause",
                               "wnd_intro", "wnd_win", "wnd_sw", "wnd_cred"})
        if (Visible(window)) shown += shown.empty() ? window : std::string(" ") + window;
    if (Modes.EditorTimer->Enabled) return Visible("chk_gui") && shown.empty() ? "Editor" : "?";
    if (Modes.MenuTimer->Enabled) {
        if (Game.Running != 0) return "?";
        if (shown == "wnd_shop") return "Shop";
        if (shown == "wnd_pref") return "Preferences";
        if (shown == "wnd_menu") return "Menu";
        return "?";
    }
    if (shown == "wnd_go") return "Game over";
    // The game tick holds Running at 0 while the message is up.
    if (shown == "wnd_intro") return "Message";
    if (shown == "wnd_pause" && Game.Running == 0) return "Paused";
    if (shown.empty() && Game.Running == 1 && !Game.CursorShown) return "Playing";
    return "?";
}

// Without a message no text file is written, and one already there for this number stays.
void GameTest::WriteLevel(int32_t number, const std::string& message) {
    const std::string name = "level" + std::to_string(number);
    std::string level = "1\r\n60\r\n0\r\n";
    for (int i = 0; i < 6; ++i) level += " 0.00000000000000E+0000\r\n";
    WriteFile("data/world/" + name + ".wld", level);
    if (!message.empty()) WriteFile("data/txt/" + name + ".txt", message);
}
