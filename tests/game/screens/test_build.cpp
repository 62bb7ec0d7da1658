// BuildScreens: where every window sits at both screen sizes, what the builder
// gives the widgets (handlers of same-named buttons, list rows, pictures), and
// the skin textures it takes from the game's data.
#include "support_game.h"

#include "config/settings.h"
#include "screens/screens.h"
#include "world/base.h"

#include <vector>

namespace {

using Screens = GameTest;

// Expected corner of a window at both screen widths. Windows centred on the screen move by half
// the growth: wnd_pref goes from 190 to 302 (224 / 2 = 112) and from 200 to 284 (168 / 2 = 84).
// The menu and the shop move 112 across but the full 168 down. The unlocked windows keep their
// distance from the bottom edge, and wnd_sm and wnd_fam also from the right one, 640 + 224 = 864.
struct Placement {
    const char* window;
    int32_t x800, y800, x1024, y1024;
    bool locked;
};

// In creation order.
const Placement kWindows[] = {
    {"wnd_main", 0, 440, 0, 608, false},     {"wnd_sm", 640, 240, 864, 408, false},
    {"wnd_fam", 640, 240, 864, 408, false},  {"wnd_menu", 250, 180, 362, 348, true},
    {"wnd_pref", 190, 200, 302, 284, true},  {"wnd_go", 300, 300, 412, 384, true},
    {"wnd_pause", 290, 200, 402, 284, true}, {"wnd_sw", 300, 200, 412, 284, true},
    {"wnd_cred", 300, 200, 412, 284, true},  {"wnd_win", 300, 200, 412, 284, true},
    {"wnd_intro", 160, 150, 272, 234, true}, {"wnd_shop", 50, 70, 162, 238, true},
};

TEST_F(Screens, WindowsSitWhereTheScreenSizePutsThem) {
    // Mode 1 is 800 wide and mode 0 is 1024, the same numbers as the rows of the screen list.
    for (const int32_t mode : {1, 0}) {
        StartFresh(mode);
        ASSERT_EQ(Settings.ScreenWidth, mode == 0 ? 1024 : 800);
        // Below every valid index, so the first window passes the order check.
        int32_t previous = -1;
        for (const Placement& p : kWindows) {
            SCOPED_TRACE(std::string(p.window) + " at " + std::to_string(Settings.ScreenWidth));
            const int32_t index = GuiFind(p.window);
            const auto* window = dynamic_cast<const Iwindow*>(Gui.Elements[index].get());
            ASSERT_NE(window, nullptr);
            // Only the relative order is fixed; buttons and other widgets may lie between two
            // windows.
            EXPECT_GT(index, previous) << "creation order";
            previous = index;
            EXPECT_EQ(window->X, mode == 0 ? p.x1024 : p.x800);
            EXPECT_EQ(window->Y, mode == 0 ? p.y1024 : p.y800);
            EXPECT_EQ(window->Locked, p.locked ? 1 : 0);
            // After a build the menu is the one window on screen, which is the state the flow
            // starts from.
            EXPECT_EQ(window->Visible, std::string(p.window) == "wnd_menu" ? 1 : 0);
        }
    }
}

TEST_F(Screens, TheEditorCornerWidgetsHangOnTheFirstOne) {
    // Index 0 means it is created before every other element.
    EXPECT_EQ(GuiFind("chk_gui"), 0);
    const ielement& menu = GuiElement("btn_backtomenu");
    // These are screen coordinates, the ones clickElement aims at, and not the element's own X and
    // Y.
    EXPECT_EQ(menu.ScreenX(), 20);
    EXPECT_EQ(menu.ScreenY(), 45);
    EXPECT_EQ(menu.OnClick, BackToMenu);
    EXPECT_EQ(menu.Visible, 0);
}

// A lookup by name alone yields the element created last, so the earlier twin can be reached only
// through its caption. The test pins both halves: which twin the plain name finds, and that each
// twin has its own handler.
TEST_F(Screens, SameNamedButtonsKeepTheirOwnHandlers) {
    const ielement& laterBack = GuiElement("btn_go_back");
    EXPECT_EQ(laterBack.Caption, "Apply") << "the select-world button was created last";
    EXPECT_EQ(laterBack.OnClick, SelectWorld);
    EXPECT_EQ(Gui.Elements[IndexOf("btn_go_back", "Back to menu")]->OnClick, BackToMenu);
    const ielement& laterPref = GuiElement("btn_m_p_back");
    EXPECT_EQ(laterPref.Caption, "Back");
    EXPECT_EQ(laterPref.OnClick, ClosePreferences);
    EXPECT_EQ(Gui.Elements[IndexOf("btn_m_p_back", "Apply")]->OnClick, ApplyPreferences);
    // The three quit buttons of windows the harness cannot end the program from.
    for (const char* quit : {"btn_m_quit", "btn_go_quit", "btn_go_quit2", "btn_win_quit"})
        EXPECT_EQ(GuiElement(quit).OnClick, QuitGame) << quit;
}

// Copies the rows into a vector so that a whole list compares in one step. An element of another
// type gives the single row "not a list", which fails the comparison readably instead of
// dereferencing null.
std::vector<std::string> RowsOf(const char* list) {
    const Ilist* l = GuiElementAs<Ilist>(list);
    if (!l) return {"not a list"};
    return {l->Rows.Items, l->Rows.Items + l->Rows.Count};
}

TEST_F(Screens, ListsGetTheirRowsAndFlags) {
    using Rows = std::vector<std::string>;
    // The row order matters because the row number is the stored setting: row 0 is Screen=0, which
    // is 1024 wide.
    EXPECT_EQ(RowsOf("lst_m_scr"), (Rows{"1024x768", "800x600"}));
    for (const char* list : {"lst_m_vsync", "lst_m_blur", "lst_m_fps"}) {
        // Row 0 is off and row 1 is on, matching the 0 and 1 of the settings.
        EXPECT_EQ(RowsOf(list), (Rows{"Disabled", "Enabled"})) << list;
        EXPECT_EQ(GuiElementAs<Ilist>(list)->NoArrows, 1);
    }
    const Rows credits = RowsOf("lst_m_cr");
    // Has to stop the test on a mismatch, since rows up to index 4 are read next.
    ASSERT_EQ(credits.size(), 5u);
    EXPECT_EQ(credits[0], "Programming:");
    EXPECT_EQ(credits[2], "3D & Animation:");
    for (int i : {1, 3, 4}) EXPECT_EQ(credits[i][0], ' ') << "credit lines are indented";
    // Expected rows come from the loaded meshes, so the test follows whatever the data holds but
    // still fixes the order.
    Rows statics, anims;
    for (int32_t i = 0; i < Base.StaticCount; ++i) statics.push_back(Base.StaticMeshes[i].Name);
    for (int32_t i = 0; i < Base.AnimCount; ++i) anims.push_back(Base.AnimMeshes[i].Name);
    EXPECT_EQ(RowsOf("lst_sm"), statics);
    EXPECT_EQ(RowsOf("lst_fam"), anims);
    const Ilist* message = GuiElementAs<Ilist>("lst_mes");
    EXPECT_EQ(message->NoArrows, 1);
    EXPECT_EQ(message->NoSelectionBar, 1);
    EXPECT_EQ(GuiElementAs<Ilist>("lst_sw")->NoArrows, 0);

    // The list is filled while the screens are built, so the new files show up only after another
    // BuildScreens. The exact comparison also relies on no other level being in the folder.
    WriteLevel(2);
    WriteLevel(7);
    BuildScreens();
    EXPECT_EQ(RowsOf("lst_sw"), (Rows{"level2.wld", "level7.wld"}));
}

TEST_F(Screens, PicturesAndSkinComeFromTheGamesTextures) {
    struct Picture {
        const char* element;
        const char* texture;
    };
    // The gun pictures count from 1 and their textures from 0, so gun1 has pow_0 and gun6 has
    // pow_5; the two ends of the range are checked.
    for (const Picture p :
         {Picture{"img_logo", "logo2"}, Picture{"img_bot", "shp_bot"}, Picture{"img_gun1", "pow_0"},
          Picture{"img_gun6", "pow_5"}, Picture{"img_shd", "shd"}, Picture{"img_spd", "spd"},
          Picture{"img_slm", "slm"}, Picture{"img_mon", "mon"}})
        EXPECT_EQ(GuiElementAs<Iimage>(p.element)->Texture, TextureOf(p.texture)) << p.element;
    // Equality alone cannot reveal a missing texture, because both sides would fall back to the
    // same number. The name search at the end of the test closes that gap.
    EXPECT_EQ(Gui.WindowTexture, TextureOf("g_bk"));
    EXPECT_EQ(Gui.DecorTexture, TextureOf("g_dec"));
    EXPECT_EQ(Gui.ButtonTexture, TextureOf("g_but"));
    EXPECT_EQ(Gui.TextColor, 0x00FF00u);
    EXPECT_EQ(Gui.HighlightColor, 0x000000u);
    EXPECT_EQ(Gui.ButtonTextColor, 0x000000u);
    // Every name must be in the data: a missing one would fall back to texture 0.
    for (const char* name :
         {"g_bk", "g_dec", "g_but", "logo2", "shp_bot", "pow_0", "pow_1", "pow_2", "pow_3", "pow_4",
          "pow_5", "shd", "spd", "slm", "mon", "menu", "cross", "light"}) {
        bool found = false;
        for (int32_t i = 0; i < Base.TextureCount; ++i) found |= Base.Textures[i].Name == name;
        EXPECT_TRUE(found) << name << " is not in data/tex";
    }
}

} // namespace
