// The game flow as a table of (state, event) -> state, then what the handlers
// change on the way: level starts, the way back to the menu, the preferences,
// the editor and the two windows the flow never shows.
#include "support_game.h"

#include "support/fake_opener.h"

#include "audio/music.h"
#include "audio/sounds.h"
#include "config/settings.h"
#include "screens/screens.h"
#include "shell/shell.h"
#include "sim/state.h"
#include "world/base.h"
#include "world/view.h"
#include "world/world.h"

#include <adr.h>

#include <functional>
#include <vector>

namespace {

using Flow = GameTest;

// Ways into the states. Pause is Esc in the game tick; death is set up the way the
// player's step will do it (health, the window, the cursor).
void ToShop() {
    // Has to start from the menu, where the button is visible.
    GameTest::clickElement("btn_m_newgame");
}
// Goes through the shop and so starts the current level, which is 0 after a fresh start. If that
// level has a text file, this ends in the message instead.
void ToPlaying() {
    ToShop();
    GameTest::clickElement("btn_s_cont");
}
void ToMessage() {
    // Written before the level starts, because the start decides whether a message comes up.
    GameTest::WriteLevel(0, "Welcome\r\nFind the generators.\r\n");
    ToPlaying();
}
void ToPaused() {
    // Esc opens the pause only while the player has health left, which a level start provides.
    ToPlaying();
    GameTest::holdKey(VK_ESCAPE);
}
// Runs no frame after the changes, so State sees exactly what is set here.
void ToGameOver() {
    ToPlaying();
    Game.Health = 0;
    GuiShow("wnd_go", true);
    Game.CursorShown = true;
}
void ToEditor() {
    GameTest::holdKey(VK_F12);
}

// Returns the click for later, so that the table can hold it and run it after the row's own fresh
// start. The closure copies the pointers and not the text, so pass string literals. An empty
// caption takes the element created last under that name.
std::function<void()> Click(const char* name, const char* caption = "") {
    return [=] { GameTest::clickElement(name, caption); };
}

// One row of the flow table. setUp leads from a fresh menu into the state from, act is the event
// itself, and to is the state expected afterwards. progress is the saved progress the row starts
// with; a null opens means the row makes no link check of its own.
struct Transition {
    const char* from;
    const char* event;
    std::function<void()> setUp;
    std::function<void()> act;
    const char* to;
    int32_t progress = 0;
    const char* opens = nullptr; // the link file whose address the event opens
};

// Each link file of the menu with an address of its own.
const char* const kLinkFiles[] = {"moregames.url", "tellafriend.url", "subscribe.url",
                                  "website.url", "play.url"};
// Cuts the name at its first dot, so "moregames.url" gives an address ending in "moregames".
// Different addresses show which file was opened, not merely that one was.
std::string AddressOf(const std::string& linkFile) {
    return "https://example.com/" + linkFile.substr(0, linkFile.find('.'));
}

TEST_F(Flow, EveryTransitionOfTheMenusAndTheirWindows) {
    // For rows that begin in the menu, since StartFresh already ends there.
    const auto nothing = [] {};
    // The rows around 20 and 21 mark the limits of Continue. From the menu it loads the saved
    // progress: 20 still starts a level, while 21 and -1 leave the menu as it is. From the shop it
    // loads the current level, so a saved progress of 21 does not stop level 0 from starting.
    const std::vector<Transition> table = {
        {"Menu", "New game", nothing, Click("btn_m_newgame"), "Shop"},
        {"Menu", "Continue at 0", nothing, Click("btn_m_sw"), "Playing"},
        {"Menu", "Continue at 20 with a message", [] { WriteLevel(20, "Last stand\r\n"); },
         Click("btn_m_sw"), "Message", 20},
        {"Menu", "Continue at 21", nothing, Click("btn_m_sw"), "Menu", 21},
        {"Menu", "Continue at -1", nothing, Click("btn_m_sw"), "Menu", -1},
        {"Menu", "Preferences", nothing, Click("btn_m_pref"), "Preferences"},
        {"Menu", "MORE GAMES", nothing, Click("btn_m_more"), "Menu", 0, "moregames.url"},
        {"Menu", "TELL A FRIEND", nothing, Click("btn_m_friend"), "Menu", 0, "tellafriend.url"},
        {"Menu", "Subscribe", nothing, Click("btn_m_subscribe"), "Menu", 0, "subscribe.url"},
        {"Menu", "logo", nothing, Click("img_logo"), "Menu", 0, "website.url"},
        {"Menu", "F12", nothing, ToEditor, "Editor"},
        {"Preferences", "Apply", Click("btn_m_pref"), Click("btn_m_p_back", "Apply"), "Menu"},
        {"Preferences", "Back", Click("btn_m_pref"), Click("btn_m_p_back", "Back"), "Menu"},
        {"Preferences", "F12", Click("btn_m_pref"), ToEditor, "Editor"},
        {"Shop", "Continue", ToShop, Click("btn_s_cont"), "Playing"},
        {"Shop", "Continue into a message",
         [] {
             // Level 0 is the current level after a fresh start, so its text is the one that
             // Continue meets.
             WriteLevel(0, "Hello\r\n");
             ToShop();
         },
         Click("btn_s_cont"), "Message"},
        {"Shop", "Continue with progress 21", ToShop, Click("btn_s_cont"), "Playing", 21},
        {"Shop", "Back to Menu", ToShop, Click("btn_s_back"), "Menu"},
        {"Shop", "F12", ToShop, ToEditor, "Editor"},
        {"Paused", "Resume", ToPaused, Click("btn_go_resume"), "Playing"},
        {"Paused", "Back to menu", ToPaused, Click("btn_go_back2"), "Menu"},
        {"Message", "Accept", ToMessage, Click("btn_mesok"), "Playing"},
        {"Game over", "Back to menu", ToGameOver, Click("btn_go_back", "Back to menu"), "Menu"},
        {"Editor", "Menu", ToEditor, Click("btn_backtomenu"), "Menu"},
    };
    // The link rows open a real link file through a recording xdg-open: a missing
    // handler, or one opening another file, opens nothing or the wrong address.
    FakeOpener opener;
    for (const Transition& t : table) {
        SCOPED_TRACE(std::string(t.from) + " + " + t.event);
        // Makes the rows independent: texts and levels written by an earlier row are deleted, and
        // the saved progress is replaced.
        StartFresh(1, t.progress);
        for (const char* file : kLinkFiles)
            WriteFile(file, "[InternetShortcut]\r\nURL=" + AddressOf(file) + "\r\n");
        t.setUp();
        // Stops the whole test, as a row that never reached its starting state would say nothing
        // about the event.
        ASSERT_EQ(State(), t.from);
        t.act();
        EXPECT_EQ(State(), t.to);
        // Compares the entire record, so an opening left over from an earlier row without a link
        // also fails here.
        if (t.opens) EXPECT_EQ(opener.opened(), "[" + AddressOf(t.opens) + "]\nend\n");
    }
    // Catches what the rows after the last link row may have opened.
    EXPECT_EQ(opener.opened(300), "") << "no other row opened a link";
}

TEST_F(Flow, ContinueLoadsTheLevelAndSetsUpThePlay) {
    // progress is the saved value, level the current one, and loaded the level that has to start.
    // With progress 7 and level 4, the shop's button must load 4; with progress 7 and level 0, the
    // menu's button must load 7.
    struct Case {
        const char* button;
        int32_t progress, level, loaded;
    };
    // The menu loads the saved progress; the shop the current level, also the final 21.
    for (const Case c :
         {Case{"btn_m_sw", 7, 0, 7}, Case{"btn_s_cont", 7, 4, 4}, Case{"btn_s_cont", 21, 21, 21}}) {
        SCOPED_TRACE(c.button + std::string(" ") + std::to_string(c.level));
        StartFresh(1, c.progress);
        // The only level file in the folder, with one object named "marker". Loading any other
        // number would not bring that object into the world.
        WriteFile("data/world/level" + std::to_string(c.loaded) + ".wld",
                  "1\r\n60\r\n1\r\nsm\r\nmarker\r\n 1.0E+0000\r\n 2.0E+0000\r\n0\r\n0\r\n0\r\n0\r\n"
                  " 0.0E+0000\r\n 0.0E+0000\r\n 0.0E+0000\r\n 0.0E+0000\r\n 0.0E+0000\r\n"
                  " 0.0E+0000\r\n");
        // Set after StartFresh, which zeroes it, and before ToShop: opening the shop keeps the
        // current level and the carried ammo.
        Game.Level = c.level;
        // A value of its own in slot 3 shows that the start copies the carried ammo into Ammo;
        // slot 0 brings its 99 from the fresh start.
        Game.CarriedAmmo[3] = 10;
        if (std::string(c.button) == "btn_s_cont") ToShop();
        const double before = U_GetTime();
        // Done by hand instead of with clickAt, whose release runs another frame. The checks below
        // need the moment right after the press, while the fade is still at 0.
        moveTo(GuiElement(c.button).ScreenX() + 10, GuiElement(c.button).ScreenY() + 10);
        VXT_MouseButton(1, true);
        frame();
        // Two frames of 20 ms, one for the move and one for the press, plus the pause of the
        // start: at least 340 ms.
        EXPECT_GE(U_GetTime() - before, 20 + 20 + 300) << "the start blocks 300 ms";
        EXPECT_EQ(World.ObjectCount, 1);
        EXPECT_EQ(World.Objects[0].Name, "marker");
        EXPECT_EQ(Game.Level, c.loaded);
        EXPECT_EQ(Game.Ammo[0], 99);
        EXPECT_EQ(Game.Ammo[3], 10);
        EXPECT_EQ(Game.Health, 500);
        EXPECT_EQ(LevelState.FadeAlpha, 0) << "the level fades in from black";
        EXPECT_FALSE(Game.CursorShown);
        EXPECT_FALSE(Visible("wnd_menu") || Visible("wnd_shop"));
        VXT_MouseButton(1, false);
        frame();
    }
}

TEST_F(Flow, AShopContinueBeyondTheFinalLevelDoesNothing) {
    ToShop();
    // The first number past the limit, as 21 still starts from the shop. It is set once the shop
    // is open, so only the click on Continue meets it.
    Game.Level = 22;
    clickElement("btn_s_cont");
    // No level starts; past the final level the win window takes the shop's place.
    EXPECT_EQ(Modes.GameTimer->Enabled, 0);
    EXPECT_EQ(Modes.MenuTimer->Enabled, 1);
    EXPECT_TRUE(Visible("wnd_win"));
    EXPECT_EQ(Game.Level, 22);
}

// Lets the sound effects (the buttons' clicks) end, then mixes a little more:
// silent unless some music plays.
bool Audible() {
    std::vector<int16_t> out(4096 * 2);
    // The cap of 200 blocks ends the wait even if an effect loops and never finishes.
    for (int i = 0; i < 200 && VXT_ActiveVoices(-1) > 0; ++i) VXT_MixAudio(out.data(), 4096);
    // Overwrites the effects' last block, so that only what still plays now is judged.
    VXT_MixAudio(out.data(), 4096);
    for (int16_t s : out)
        if (s != 0) return true;
    return false;
}

TEST_F(Flow, LevelMusicFollowsTheSettingAtTheStartAndStopsInTheMenu) {
    // Music on from the start. The menu theme and the level module are separate sources, so the
    // theme is asked directly and the module is detected through the mixed sound.
    StartFresh(1, 0, 1);
    frame(2);
    EXPECT_TRUE(Music.MenuMusic->isPlaying()) << "the menu theme plays while music is on";
    ToPlaying();
    EXPECT_FALSE(Music.MenuMusic->isPlaying()) << "the game tick silenced the theme";
    EXPECT_TRUE(Audible()) << "the level module plays";
    // Shows that the setting is read when music starts and not while it plays.
    Settings.MusicOn = 0; // changed during the level: the module plays on
    EXPECT_TRUE(Audible());
    GuiShow("wnd_pause", true);
    clickElement("btn_go_back2");
    EXPECT_FALSE(Music.MenuMusic->isPlaying()) << "music off: the theme stays off";
    EXPECT_FALSE(Audible()) << "the module stopped on the way back";

    // The same path with music off from the beginning, so the silence cannot come from stopping a
    // module.
    StartFresh(1, 0, 0);
    ToPlaying();
    EXPECT_FALSE(Audible()) << "music off at the start: no module";
}

TEST_F(Flow, BackToMenuResetsTheRunButKeepsTheBlasterStockAndProgress) {
    StartFresh(1, 5);
    ToShop();
    // The two purchases cost 35 of the 50 money, leaving 15, so finding 50 again later proves a
    // reset. The stock of slot 0 rises from 99 to 114 and is the one that has to survive.
    clickElement("limg_gun1"); // Blaster +15 for 10
    clickElement("limg_gun3"); // Pump Gun +20 for 25
    ASSERT_EQ(Game.CarriedAmmo[0], 114);
    clickElement("btn_s_cont");
    // From here on each value is moved away from its starting value, since a reset that was left
    // out would otherwise go unnoticed.
    Game.ShieldLevel = Game.SlowLevel = Game.BoostLevel = 2;
    LevelState.WellAlpha = 200;
    LevelState.LevelDone = LevelState.GoSign = Game.ShieldOn = Game.SlowTime = true;
    Game.Weapon = 3;
    Game.ViewMode = 1;
    Game.BoostFactor = 2;
    World.LightColour = 0xFFFFFF;
    // Health and Ammo are the counterexample: the way back leaves them alone, and the checks below
    // expect 120 and 7 unchanged.
    Game.Health = 120;
    Game.Ammo[2] = 7;
    // Puts something into the world, so that the later count of 0 means it was cleared.
    AddEffect("part", 0, 0, 0, 0, 0, 0, 1, 0);
    // Finds the sound's number for the voice check. If the game's sounds lack "off", the result is
    // -1 and both the playing and the check are skipped.
    const int32_t off = [] {
        for (int32_t i = 0; i < Sounds.Count; ++i)
            if (Sounds.Items[i].Name == "off") return Sounds.Items[i].Sound;
        return -1;
    }();
    if (off >= 0) PlaySound(Sounds, "off", 1);
    holdKey(VK_ESCAPE);
    ASSERT_EQ(State(), "Paused");
    const double before = U_GetTime();
    clickElement("btn_go_back2");
    // Like the start of a level, the way back blocks for 300 ms.
    EXPECT_GE(U_GetTime() - before, 300);
    EXPECT_EQ(State(), "Menu");
    EXPECT_EQ(Game.CarriedAmmo[0], 114) << "the Blaster stock is kept";
    for (int k = 1; k < 6; ++k) EXPECT_EQ(Game.CarriedAmmo[k], 0) << k;
    EXPECT_EQ(Game.ShieldLevel + Game.SlowLevel + Game.BoostLevel, 0);
    EXPECT_EQ(Game.Money, 50);
    EXPECT_EQ(LevelState.WellAlpha, 0);
    EXPECT_FALSE(LevelState.LevelDone || LevelState.GoSign || Game.ShieldOn || Game.SlowTime);
    EXPECT_EQ(Game.Weapon, 0);
    EXPECT_EQ(Game.ViewMode, 0);
    EXPECT_EQ(Game.BoostFactor, 1);
    EXPECT_EQ(Game.Level, 0);
    EXPECT_EQ(World.LightColour, 1);
    // Counts are not negative, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(World.ObjectCount + World.EffectCount + World.PolyCount, 0);
    EXPECT_EQ(Settings.Progress, 5) << "the saved progress is not touched";
    EXPECT_EQ(Game.Health, 120);
    EXPECT_EQ(Game.Ammo[2], 7);
    EXPECT_TRUE(Game.CursorShown);
    if (off >= 0) {
        EXPECT_EQ(VXT_ActiveVoices(off), 0) << "the looping \"off\" stopped";
    }
    for (const char* hidden : {"chk_gui", "btn_backtomenu", "wnd_shop", "wnd_main", "wnd_win",
                               "wnd_sm", "wnd_fam", "wnd_go", "wnd_pause"})
        EXPECT_FALSE(Visible(hidden)) << hidden;

    // A new game starts at level 0 with 50 money and the kept Blaster stock.
    clickElement("btn_m_newgame");
    frame();
    // 114 is the kept stock, while the 20 bought for the third gun are gone.
    EXPECT_EQ(GuiElement("timg_gun1").Caption, "x114");
    EXPECT_EQ(GuiElement("timg_gun3").Caption, "x0");
    EXPECT_EQ(GuiElement("btn_tot_money").Caption, "Total 50$");
    EXPECT_EQ(Game.Level, 0);
}

TEST_F(Flow, GameTickKeysAndTheMessagePause) {
    ToPlaying();
    ASSERT_EQ(Game.Running, 1);
    // The enemies stand before and after the wall in the list, so the removal has to cope with the
    // first entry, with the last one and with the indices shifting in between.
    AddObject("fam", "enemy1.walk", 0, 0, 0, 0, 0, 0);
    AddObject("sm", "wall1", 0, 0, 0, 0, 0, 0);
    AddObject("fam", "enemy6.top", 0, 0, 0, 0, 0, 0);
    holdKey(VK_F1);
    ASSERT_EQ(World.ObjectCount, 1) << "F1 removes every enemy";
    EXPECT_EQ(World.Objects[0].Name, "wall1");
    // Without health the same Esc that pauses a running level must do nothing; the window check
    // would fail if the tick ignored health.
    Game.Health = 0;
    holdKey(VK_ESCAPE);
    EXPECT_FALSE(Visible("wnd_pause")) << "no pause once dead";
    // Restored so that the pause tested next comes from the message and not from the player being
    // dead.
    Game.Health = 500;
    GuiShow("wnd_intro", true);
    frame();
    EXPECT_EQ(Game.Running, 0) << "a message shown mid-step pauses from the next tick";
    EXPECT_TRUE(Game.CursorShown);
}

// With both windows up State can only answer "?", so the steps in between are checked through
// Visible; the name "Playing" is asked for once both are closed.
TEST_F(Flow, PauseOverAMessageClosesEachWindowOnItsOwn) {
    ToMessage();
    GuiShow("wnd_pause", true); // Esc held while the message is up
    clickElement("btn_go_resume");
    EXPECT_FALSE(Visible("wnd_pause"));
    EXPECT_TRUE(Visible("wnd_intro")) << "Resume hides only the pause window";
    clickElement("btn_mesok");
    EXPECT_FALSE(Visible("wnd_intro"));
    EXPECT_EQ(State(), "Playing");
}

// A message left open would show beside the menu, and State would then return "?" instead of
// "Menu".
TEST_F(Flow, BackToMenuFromAPauseOverAMessageLeavesNoMessageInTheMenu) {
    ToMessage();
    GuiShow("wnd_pause", true);
    Game.CursorShown = true;
    clickElement("btn_go_back2");
    EXPECT_EQ(State(), "Menu");
    EXPECT_FALSE(Visible("wnd_intro"));
    EXPECT_TRUE(Game.CursorShown);
}

TEST_F(Flow, PreferencesBackKeepsTheChangedRowButAppliesNothing) {
    // The whole file is kept for comparison, so a change to any setting is noticed and not just
    // one to Vsync.
    const std::string settings = ReadFile("config.ini");
    clickElement("btn_m_pref");
    const ielement& vsync = GuiElement("lst_m_vsync");
    // The middle of row 0 lies 30 below the top of the list and a row is 20 high, so row 1 is at
    // 30 + 20 = 50.
    clickAt(vsync.ScreenX() + 30, vsync.ScreenY() + 50); // row 1, "Enabled"
    EXPECT_EQ(GuiElementAs<Ilist>("lst_m_vsync")->Selected, 1);
    clickElement("btn_m_p_back", "Back");
    clickElement("btn_m_pref");
    // The list keeps its own selection: opening the window again does not set it back from the
    // settings, although Vsync is still 0.
    EXPECT_EQ(GuiElementAs<Ilist>("lst_m_vsync")->Selected, 1);
    EXPECT_EQ(Settings.Vsync, 0);
    EXPECT_EQ(ReadFile("config.ini"), settings);
}

TEST_F(Flow, ApplySavesTheSettingsAndRebuildsEveryWindowForTheNewSize) {
    StartFresh(1, 9);
    // This and the typed name below are marks on the old widgets. After Apply they must be gone,
    // which tells a rebuild from a mere move of the windows.
    GuiElement("wnd_main").X = 123; // dragged in the editor
    GuiElement("edt_fname").Caption = "mylevel";
    clickElement("btn_m_pref");
    struct Row {
        const char* list;
        int32_t row;
    };
    // The list lst_m_blur switches the music: its row 1 ends up as MusicOn 1 and "Music=1". The
    // key Blur in the file holds the progress instead, so it must still read 9.
    for (const Row r :
         {Row{"lst_m_scr", 0}, Row{"lst_m_vsync", 1}, Row{"lst_m_blur", 1}, Row{"lst_m_fps", 1}}) {
        const ielement& list = GuiElement(r.list);
        // Row 0 is hit at 30 + 0 = 30 and row 1 at 30 + 20 = 50.
        clickAt(list.ScreenX() + 30, list.ScreenY() + 30 + 20 * r.row);
    }
    // Replaces the widgets, so those checked afterwards are looked up again by name; a reference
    // taken before this click must not be used.
    clickElement("btn_m_p_back", "Apply");
    EXPECT_EQ(Settings.ScreenWidth, 1024);
    // The size has to reach the open window as well as the settings.
    EXPECT_EQ(VX_GetOptions()->Width, 1024);
    EXPECT_EQ(Settings.Vsync, 1);
    EXPECT_EQ(Settings.MusicOn, 1);
    EXPECT_EQ(Settings.ShowFps, 1);
    const std::string saved = ReadFile("config.ini");
    // Searched line by line because the order in the file does not matter. Resolution, Boost and
    // the progress have no list among those clicked and must come through the save unchanged.
    for (const char* line :
         {"Screen=0", "Vsync=1", "Music=1", "Show FPS=1", "Blur=9", "Resolution=0", "Boost=0"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
    EXPECT_EQ(State(), "Menu");
    EXPECT_EQ(GuiElement("wnd_menu").X, 362);
    EXPECT_EQ(GuiElement("wnd_main").X, 0) << "rebuilt at its place";
    EXPECT_EQ(GuiElement("wnd_main").Y, 608);
    EXPECT_EQ(GuiElement("edt_fname").Caption, "world") << "typed text is lost";
    EXPECT_EQ(GuiElementAs<Ilist>("lst_m_scr")->Selected, 0);
    EXPECT_EQ(GuiElementAs<Ilist>("lst_m_vsync")->Selected, 1);
    EXPECT_EQ(GuiElementAs<Ilist>("lst_m_blur")->Selected, 1);
    EXPECT_EQ(GuiElementAs<Ilist>("lst_m_fps")->Selected, 1);
    EXPECT_EQ(Gui.WindowTexture, TextureOf("g_bk")) << "the skin stays";
    frame(2);
    EXPECT_EQ(State(), "Menu") << "the rebuilt screens keep working";
}

TEST_F(Flow, F12OpensTheEditorOnce) {
    // Health, Running, the camera and the world all start from values the editor must replace, so
    // the checks below cannot pass by chance.
    Game.Health = 0;
    Game.Running = 1;
    View.Camera->Pos = {5, 5, 5};
    AddObject("sm", "wall1", 0, 0, 0, 0, 0, 0);
    // Pressed without holdKey, which would release it: the second half of the test needs the key
    // to stay down.
    VXT_KeyDown(VK_F12);
    frame(3);
    EXPECT_EQ(Modes.EditorTimer->Enabled, 1);
    EXPECT_EQ(Modes.MenuTimer->Enabled, 0);
    EXPECT_EQ(Modes.GameTimer->Enabled, 0);
    EXPECT_EQ(Game.Health, 500);
    EXPECT_EQ(Game.Running, 0);
    EXPECT_EQ(World.ObjectCount, 0);
    EXPECT_FLOAT_EQ(View.Camera->Pos.Y, 25);
    EXPECT_FLOAT_EQ(View.Camera->View.Y, 3);
    EXPECT_FALSE(Visible("wnd_menu"));
    EXPECT_TRUE(Visible("chk_gui") && Visible("btn_backtomenu"));
    EXPECT_EQ(GuiElement("chk_gui").Checked, 1);
    // Serves as a probe. Opening the editor ticks this box, so if the held key opened it again,
    // the box would be ticked after the next frames.
    GuiElement("chk_gui").Checked = 0;
    frame(3);
    EXPECT_EQ(GuiElement("chk_gui").Checked, 0) << "held F12 does not open it again";
    VXT_KeyUp(VK_F12);
    frame();
}

TEST_F(Flow, TheWindowsTheFlowNeverShowsStillWork) {
    WriteLevel(3);
    WriteLevel(8);
    // Builds the list again so that it contains the two files just written.
    BuildScreens();
    // The menu is hidden by hand, so the state "Menu" at the end proves that the button brought it
    // back.
    GuiShow("wnd_menu", false);
    GuiShow("wnd_sw", true);
    const ielement& worlds = GuiElement("lst_sw");
    clickAt(worlds.ScreenX() + 30, worlds.ScreenY() + 50); // row 1: level8.wld
    clickElement("btn_go_back", "Apply");
    EXPECT_EQ(Game.Level, 1) << "the row index, not the file's number";
    EXPECT_EQ(State(), "Menu");
    EXPECT_FALSE(Visible("wnd_sw"));
    GuiShow("wnd_menu", false);
    GuiShow("wnd_cred", true);
    // The credits' button has to do both: close its own window and show the menu again.
    clickElement("btn_m_c_back");
    EXPECT_EQ(State(), "Menu");
    EXPECT_FALSE(Visible("wnd_cred"));
}

} // namespace
