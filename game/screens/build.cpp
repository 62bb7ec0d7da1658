// BuildScreens: every window of the game in its fixed order, placed for the
// current screen size, with the widgets of the menus and dialogs.
#include "build.h"

#include "audio/sounds.h"
#include "config/settings.h"
#include "render/render.h"
#include "world/base.h"
#include "world/world.h"

namespace screens {

// Rebuilds the whole GUI from nothing and places it for the current screen size. BuildScreens
// clears the elements and then runs the builders in a fixed order; each opens a window with
// AddWindow and then adds its widgets, which become children of the window opened last. The
// helpers turn table rows into typed elements, and handlers and lookups later find these by name.
// A rebuild loses selections and visibility, so callers restore what they need afterwards, as
// SelectPreferenceLists does.
Iwindow& AddWindow(const char* name, const char* caption, int32_t x, int32_t y, int32_t w,
                   int32_t h, bool visible, bool locked) {
    Iwindow& window = GuiAdd<Iwindow>(name, x, y, w, h, caption, visible);
    window.Locked = locked ? 1 : 0;
    // Has to follow the window's own GuiAdd: widgets added from here on belong to it and take
    // their positions from its corner.
    GuiBeginWindow();
    return window;
}

namespace {

// The handler is copied from the row as it stands, so a row that names none gets a null OnClick.
template <typename T> T& Add(const WidgetRow& row, bool visible) {
    T& added = GuiAdd<T>(row.name, row.x, row.y, row.w, row.h, row.caption, visible);
    added.OnClick = row.handler;
    return added;
}

} // namespace

ielement& AddWidget(const WidgetRow& row, bool visible) {
    switch (row.kind) {
    case Kind::Button:
        return Add<Ibutton>(row, visible);
    case Kind::Image:
        return Add<Iimage>(row, visible);
    case Kind::Label:
        return Add<Ilabel>(row, visible);
    case Kind::Text:
        return Add<Itext>(row, visible);
    case Kind::Check:
        return Add<Icheckbox>(row, visible);
    case Kind::Edit:
        return Add<Iedit>(row, visible);
    // Lists leave the switch for the return below it, which gives the function a value on every
    // path.
    case Kind::List:
        break;
    }
    return Add<Ilist>(row, visible);
}

// The element type is fixed here, so row.kind is not read. A caller that needs a field of one type
// uses a typed helper like this one, because AddWidget returns only the base type.
Iimage& AddImage(const WidgetRow& row, const char* texture) {
    Iimage& image = Add<Iimage>(row, true);
    image.Texture = TextureOf(texture);
    return image;
}

void AddWidgets(std::initializer_list<WidgetRow> rows) {
    for (const WidgetRow& row : rows) AddWidget(row);
}

// An empty item list is allowed: the world, message and model lists start that way and get their
// rows elsewhere. Rows keep the order given, and that order matters wherever Selected is used as a
// value.
Ilist& AddList(const char* name, const char* caption, int32_t x, int32_t y, int32_t w, int32_t h,
               bool noArrows, std::initializer_list<const char*> items) {
    Ilist& list = GuiAdd<Ilist>(name, x, y, w, h, caption, true);
    list.NoArrows = noArrows ? 1 : 0;
    for (const char* item : items) ListAdd(list.Rows, item);
    return list;
}

} // namespace screens

namespace {

using namespace screens;

void BuildMenu(int32_t W, int32_t H) {
    // At 800x600 the window stands at 250,180 and ends at y 520. The notice rows at 340 to 380
    // therefore land at 520 to 560, and the last ends at 590, just inside the screen.
    AddWindow("wnd_menu", "Main Menu", W / 2 - 150, H - 420, 300, 340, true, true);
    AddWidgets({
        {Kind::Button, "btn_m_newgame", "New game", 50, 50, 200, 30, NewGame},
        {Kind::Button, "btn_m_sw", "Continue", 50, 85, 200, 30, ContinueSaved},
        {Kind::Button, "btn_m_pref", "Preferences", 50, 120, 200, 30, OpenPreferences},
        {Kind::Button, "btn_m_more", "MORE GAMES", 50, 155, 200, 30, OpenMoreGames},
        {Kind::Button, "btn_m_friend", "TELL A FRIEND", 50, 190, 200, 30, OpenTellAFriend},
        {Kind::Button, "btn_m_subscribe", "Subscribe", 50, 225, 200, 35, OpenSubscribe},
        // The second line of "Subscribe", over the lower part of its button.
        {Kind::Text, "txttxt", "New games announcements", 50, 240, 200, 30},
        // The notice sits under the window's lower edge.
        {Kind::Text, "txttxt2", "Moonrise Trail", 50, 340, 200, 30},
        {Kind::Text, "txttxt3", "Made by the Moonrise Trail team", 50, 360, 200, 30},
        {Kind::Text, "txttxt4", "All rights reserved", 50, 380, 200, 30},
    });
    // Lies outside the window, to the right of its lower corner: at 800x600 it covers x 570 to 785
    // and y 520 to 584.
    AddImage({Kind::Image, "img_logo", "", 320, 340, 215, 64, OpenWebsite}, "logo2");
    AddWidget({Kind::Button, "btn_m_quit", "Quit", 50, 270, 200, 30, QuitGame});
}

void BuildPreferences(int32_t W, int32_t H) {
    AddWindow("wnd_pref", "Preferences", W / 2 - 210, H / 2 - 100, 420, 340, false, true);
    // The row number is the stored setting: ApplyPreferences copies Selected straight into
    // Settings, so row 0 must stay 1024x768 and row 1 800x600. Reordering rows would change the
    // meaning of settings already saved.
    AddList("lst_m_scr", "Screen", 75, 50, 120, 80, true, {"1024x768", "800x600"});
    AddList("lst_m_vsync", "Vsync", 225, 50, 120, 80, true, {"Disabled", "Enabled"});
    // Holds the music switch despite its name; ApplyPreferences and SelectPreferenceLists look it
    // up as "lst_m_blur", so a rename has to reach all three places.
    AddList("lst_m_blur", "Music", 225, 150, 120, 80, true, {"Disabled", "Enabled"});
    AddList("lst_m_fps", "Show FPS", 75, 150, 120, 80, true, {"Disabled", "Enabled"});
    // Both buttons carry one name; later lookups of it find "Back".
    AddWidgets({
        {Kind::Button, "btn_m_p_back", "Apply", 70, 250, 130, 40, ApplyPreferences},
        {Kind::Button, "btn_m_p_back", "Back", 220, 250, 130, 40, ClosePreferences},
    });
}

void BuildGameOverAndPause(int32_t W, int32_t H) {
    AddWindow("wnd_go", "Game Over", W / 2 - 100, H / 2, 200, 150, false, true);
    AddWidgets({
        {Kind::Button, "btn_go_quit", "Quit", 40, 85, 120, 40, QuitGame},
        {Kind::Button, "btn_go_back", "Back to menu", 40, 35, 120, 40, BackToMenu},
    });
    AddWindow("wnd_pause", "Pause", W / 2 - 110, H / 2 - 100, 220, 200, false, true);
    AddWidgets({
        {Kind::Button, "btn_go_quit2", "Quit", 40, 135, 140, 40, QuitGame},
        {Kind::Button, "btn_go_resume", "Resume", 40, 35, 140, 40, Resume},
        {Kind::Button, "btn_go_back2", "Back to menu", 40, 85, 140, 40, BackToMenu},
    });
}

void BuildUnusedDialogs(int32_t W, int32_t H) {
    AddWindow("wnd_sw", "Select world", W / 2 - 100, H / 2 - 100, 200, 240, false, true);
    Ilist& worlds = AddList("lst_sw", "Select", 40, 40, 120, 140, false, {});
    // Replaces the rows with the world files found at this moment; files added later appear only
    // after another build.
    worlds.Rows = ListFiles("data/world/*.wld");
    // A second "btn_go_back": from here on that name finds this one.
    AddWidget({Kind::Button, "btn_go_back", "Apply", 40, 185, 120, 20, SelectWorld});

    AddWindow("wnd_cred", "Credits", W / 2 - 100, H / 2 - 100, 200, 250, false, true);
    AddList("lst_m_cr", "Authors", 40, 40, 120, 140, true,
            {"Programming:", " the Moonrise Trail team",
             "3D & Animation:", " the Moonrise Trail team", " models made in code"});
    AddWidget({Kind::Button, "btn_m_c_back", "Back", 40, 200, 120, 20, CloseCredits});

    // Unlike the two windows above, this one is used: ShowJourneyEnd shows it in place of the shop
    // and writes the caption of "btn_win_res", which starts empty and has no handler.
    AddWindow("wnd_win", "YOU WIN!!!", W / 2 - 100, H / 2 - 100, 200, 200, false, true);
    AddWidgets({
        {Kind::Button, "btn_win_res", "", 40, 60, 120, 40},
        {Kind::Button, "btn_win_quit", "Quit", 40, 165, 120, 20, QuitGame},
        {Kind::Button, "btn_win_back", "Back to menu", 40, 135, 120, 20, BackToMenu},
    });
}

void BuildMessage(int32_t W, int32_t H) {
    AddWindow("wnd_intro", "Message", W / 2 - 240, H / 2 - 150, 480, 360, false, true);
    // Seven rows of text under the message's title.
    Ilist& text = AddList("lst_mes", "", 80, 60, 320, 180, true, {});
    text.NoSelectionBar = 1;
    AddWidget({Kind::Button, "btn_mesok", "Accept", 160, 260, 160, 40, AcceptMessage});
}

// Fits the sound player to the one-argument callback the GUI takes, by adding the game's sound
// bank.
void PlayGuiSound(const char* name) {
    PlaySound(Sounds, name, 0);
}

void ApplySkin() {
    GuiSetHighlightColor(0x000000);
    GuiSetTextColor(0x00FF00);
    GuiSetButtonTextColor(0x000000);
    GuiSetWindowTexture(TextureOf("g_bk"));
    GuiSetDecorTexture(TextureOf("g_dec"));
    GuiSetButtonTexture(TextureOf("g_but"));
}

} // namespace

void BuildScreens(bool applySkin) {
    // Read once per build, so new settings must be in force before the call; ApplyPreferences
    // saves and reloads them first.
    const int32_t W = Settings.ScreenWidth, H = Settings.ScreenHeight;
    GuiClear();
    GuiSetFont(Render.Font);
    GuiSetSoundPlayer(PlayGuiSound);
    // Must come before every window, because "chk_gui" has to become element 0, the parent of
    // elements created with no window open.
    BuildEditorWidgets();
    BuildEditorWindows(W, H);
    BuildMenu(W, H);
    BuildPreferences(W, H);
    BuildGameOverAndPause(W, H);
    BuildUnusedDialogs(W, H);
    BuildMessage(W, H);
    BuildShopWindow(W, H);
    // Closes the shop, the last window opened, so that it does not remain the parent of elements
    // added later.
    GuiEndWindow();
    if (applySkin) ApplySkin();
}

// Needed after each build, which leaves every selection at 0. The settings serve directly as row
// numbers, so ShowFps 1 selects "Enabled"; a lookup that returns null is skipped.
void SelectPreferenceLists() {
    if (Ilist* list = GuiElementAs<Ilist>("lst_m_scr")) list->Selected = Settings.ScreenMode;
    if (Ilist* list = GuiElementAs<Ilist>("lst_m_blur")) list->Selected = Settings.MusicOn;
    if (Ilist* list = GuiElementAs<Ilist>("lst_m_vsync")) list->Selected = Settings.Vsync;
    if (Ilist* list = GuiElementAs<Ilist>("lst_m_fps")) list->Selected = Settings.ShowFps;
}
