// The editor's elements: its two corner widgets, the panel "wnd_main" and the two
// model lists. Their handlers are the editor's (editor/editor.h); "Menu" is the
// flow's BackToMenu.
#include "build.h"

#include "editor/editor.h"
#include "world/base.h"

namespace screens {

// Creates the editor's controls, all hidden until the editor needs them. The corner widgets come
// first, before any window exists; the panel and the two model windows follow in a second call.
// The model lists are filled from the tables in Base, so those must be loaded before the windows
// are built.
void BuildEditorWidgets() {
    // Created with no window open: their parent is element 0, "chk_gui" itself,
    // so both sit 10 pixels further in and show only while "chk_gui" does.
    AddWidget({Kind::Check, "chk_gui", "GUI", 10, 10, 50, 15}, false);
    // OpenEditor shows this button together with the checkbox, and BackToMenu, its own handler,
    // hides both again.
    AddWidget({Kind::Button, "btn_backtomenu", "Menu", 10, 35, 50, 15, BackToMenu}, false);
}

void BuildEditorWindows(int32_t W, int32_t H) {
    // Sits flush with the lower left corner: at a height of 600 it covers y 440 to 600. Its right
    // edge at 500 stays clear of the model windows, which begin at 640 on a screen 800 wide.
    AddWindow("wnd_main", "VARA Editor", 0, H - 160, 500, 160, false, false);
    // The Kind decides what is created, not the name's prefix: "chk_vis" is a button. The edit
    // fields have no handlers of their own, and the four buttons with empty captions have none
    // either, so clicking those calls nothing.
    AddWidgets({
        {Kind::Button, "btn_save", "Save", 380, 50, 50, 15, SaveClicked},
        {Kind::Button, "btn_load", "Load", 440, 50, 50, 15, LoadClicked},
        {Kind::Edit, "edt_fname", "world", 380, 30, 110, 15},
        {Kind::Button, "chk_vis", "Sort", 380, 70, 50, 15, EditorSort},
        {Kind::Check, "chk_fog", "Fog", 440, 70, 50, 15, FogClicked},
        {Kind::Edit, "edt_fcol", "$000000", 380, 110, 110, 15},
        {Kind::Button, "btn_fcol", "Apply fog", 380, 130, 110, 15, ApplyLightColour},
        {Kind::Button, "btn_cam", "RC", 380, 90, 15, 15, EditorResetCamera},
        {Kind::Edit, "edt_fdist", "60", 400, 90, 50, 15},
        {Kind::Button, "btn_fdist", "Apply", 460, 90, 30, 15, ApplyViewDistance},
        {Kind::Button, "btn_start_poly", "FLAG DIV", 10, 30, 100, 15, SnapOn},
        {Kind::Button, "btn_line_undo", "NO DIV", 10, 50, 100, 15, SnapOff},
        {Kind::Button, "btn_end_poly", "End Poly", 10, 90, 100, 15, EndPoly},
        {Kind::Button, "btn_mes", "", 10, 110, 210, 20},
        {Kind::Button, "btn_fps", "", 10, 135, 210, 20},
        {Kind::Button, "btn_noway", "Name NoWay", 120, 30, 100, 15, NameNoWay},
        {Kind::Edit, "edt_name", "", 120, 50, 100, 15},
        {Kind::Button, "btn_nameselect", "Apply Name", 120, 70, 100, 15, ApplyPolyName},
        {Kind::Check, "chk_extents", "Show Extents", 120, 90, 100, 15},
        {Kind::Check, "chk_poly_del", "Delete Poly", 10, 70, 100, 15},
        {Kind::Check, "chk_set_actor", "Set A", 250, 30, 45, 15, SetActorClicked},
        {Kind::Check, "chk_del_actor", "Del A", 305, 30, 45, 15, DeleteActorClicked},
        {Kind::Button, "btn_sm", "SM", 250, 50, 45, 15, ShowStaticModels},
        {Kind::Button, "btn_fam", "FAM", 305, 50, 45, 15, ShowAnimModels},
        {Kind::Check, "chk_shaded", "Shad", 250, 70, 30, 15},
        {Kind::Check, "chk_blend", "Blend", 285, 70, 30, 15},
        {Kind::Check, "chk_alpha", "Alpha", 320, 70, 30, 15},
        {Kind::Button, "btn_actmodel", "", 250, 90, 100, 15},
        {Kind::Edit, "edt_angle", "0", 250, 110, 50, 15},
        {Kind::Button, "btn_angle", "O", 300, 110, 20, 15, ApplyAngle},
        {Kind::Check, "chk_rnd", "RND", 325, 110, 25, 15},
        {Kind::Button, "btn_mes2", "", 250, 130, 100, 20},
    });

    // Shares its rectangle with "wnd_fam" below, at 640,240 on an 800x600 screen, so the two would
    // cover each other if shown together.
    AddWindow("wnd_sm", "Static Objects", W - 160, H - 360, 160, 360, false, false);
    Ilist& statics = AddList("lst_sm", "SM", 10, 30, 140, 320, false, {});
    // AddList takes no handler, so it is attached to the finished list here.
    statics.OnClick = ChooseStaticModel;
    // Row i is StaticMeshes[i]. Skipping or sorting entries here would break that match between
    // row number and model; a count of 0 leaves the list empty.
    for (int32_t i = 0; i < Base.StaticCount; ++i) ListAdd(statics.Rows, Base.StaticMeshes[i].Name);

    AddWindow("wnd_fam", "Animated Objects", W - 160, H - 360, 160, 360, false, false);
    Ilist& anims = AddList("lst_fam", "FAM", 10, 30, 140, 320, false, {});
    anims.OnClick = ChooseAnimModel;
    // Same one-to-one order as the static list, here with AnimMeshes. Names are read at build
    // time, so models added to the base later need a rebuild to be listed.
    for (int32_t i = 0; i < Base.AnimCount; ++i) ListAdd(anims.Rows, Base.AnimMeshes[i].Name);
}

} // namespace screens
