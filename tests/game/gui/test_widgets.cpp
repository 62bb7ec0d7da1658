// The widget kinds driven by scripted mouse and keys: sounds and handler calls,
// check boxes, edit-box typing, and list rows, selection and rotation.
#include "support_gui.h"

#include <string>
#include <vector>

namespace {

struct Widgets : GuiScene {
    // A locked full-screen window that parents the widgets under test.
    void SetUp() override {
        GuiScene::SetUp();
        // At (0, 0) the window adds no offset, so widget coordinates in these tests are also
        // screen coordinates.
        GuiAdd<Iwindow>("wnd", 0, 0, kWidth, kHeight, "", true).Locked = 1;
        GuiBeginWindow();
        // Parks the pointer in the corner, away from the widgets, so that the first move onto one
        // counts as an entry.
        moveTo(kWidth - 5, kHeight - 5);
    }
    static std::vector<std::string> rows(const Ilist& list) {
        return {list.Rows.Items, list.Rows.Items + list.Rows.Count};
    }
};

TEST_F(Widgets, PressablesPlaySelectOnEntryAndCallTheirHandlerOncePerClick) {
    enum class Kind { Button, Image, Label, Text };
    for (const Kind kind : {Kind::Button, Kind::Image, Kind::Label, Kind::Text}) {
        SCOPED_TRACE(int(kind));
        ielement* e = nullptr;
        // The kinds stay in the list together, so each gets its own band: buttons at y = 40,
        // images at 90, labels at 140 and texts at 190, each 30 high.
        const int32_t y = 40 + 50 * int(kind);
        switch (kind) {
        case Kind::Button:
            e = &GuiAdd<Ibutton>("w", 100, y, 80, 30, "", true);
            break;
        case Kind::Image:
            e = &GuiAdd<Iimage>("w", 100, y, 80, 30, "", true);
            break;
        case Kind::Label:
            e = &GuiAdd<Ilabel>("w", 100, y, 80, 30, "", true);
            break;
        case Kind::Text:
            e = &GuiAdd<Itext>("w", 100, y, 80, 30, "", true);
            break;
        }
        e->OnClick = CountCall;
        const bool reacts = kind != Kind::Text;
        // The mixer does not run by itself, so voices started for earlier kinds still count as
        // active. The checks therefore compare with these starting numbers and not with zero.
        const int32_t selects = selectVoices(), clicks = clickVoices();
        HandlerCalls = 0;
        moveTo(120, y + 10);
        EXPECT_EQ(selectVoices(), selects + (reacts ? 1 : 0));
        moveTo(150, y + 20);
        EXPECT_EQ(selectVoices(), selects + (reacts ? 1 : 0)) << "moving within plays nothing";
        moveTo(300, y + 10);
        moveTo(120, y + 10);
        EXPECT_EQ(selectVoices(), selects + (reacts ? 2 : 0)) << "re-entering plays it again";
        press();
        frame(3); // held
        release();
        EXPECT_EQ(HandlerCalls, reacts ? 1 : 0);
        EXPECT_EQ(clickVoices(), clicks + (reacts ? 1 : 0));
        EXPECT_EQ(e->Focused, reacts ? 1 : 0);
        // The pointer has not left the widget, so a second click needs no new entry to reach the
        // handler.
        press();
        release();
        EXPECT_EQ(HandlerCalls, reacts ? 2 : 0);
        moveTo(kWidth - 5, kHeight - 5);
    }
}

// Starts at 2, which is neither state of the box, so a handler that did not run cannot pass for
// one that saw 0 or 1.
uint8_t CheckedSeenByHandler = 2;

// Looks the box up by name during the call, so it records the state at that moment and not the one
// after the frame.
void RecordChecked() {
    CheckedSeenByHandler = GuiElement("chk").Checked;
}

TEST_F(Widgets, CheckBoxTogglesBeforeItsHandlerAndPlaysNoSound) {
    Icheckbox& box = GuiAdd<Icheckbox>("chk", 100, 100, 50, 15, "GUI", true);
    box.OnClick = RecordChecked;
    click(120, 105);
    EXPECT_EQ(box.Checked, 1);
    EXPECT_EQ(CheckedSeenByHandler, 1);
    click(120, 105);
    EXPECT_EQ(box.Checked, 0);
    EXPECT_EQ(CheckedSeenByHandler, 0);
    // The pointer has entered the box and clicked it twice by now, yet neither sound has a voice.
    EXPECT_EQ(selectVoices() + clickVoices(), 0);
}

TEST_F(Widgets, EditBoxTypesWhileFocusedUpToItsWidthAndBackspaceDeletes) {
    // 100 wide: text is taken while its width + 20 < 100, that is up to 9 cells.
    Iedit& edit = GuiAdd<Iedit>("edt", 100, 100, 100, 15, "", true);
    // Text typed without focus is lost, not kept for later: the caption after the click below
    // starts at "abcdefgh" with no "ab" before it.
    VXT_TypeText("ab");
    frame();
    EXPECT_EQ(edit.Caption, "") << "not focused";
    click(150, 105);
    VXT_TypeText("abcdefgh");
    frame();
    EXPECT_EQ(edit.Caption, "abcdefgh");
    // Eight cells are 64 wide and 64 + 20 = 84 is below 100, so this frame still takes text. The
    // width is tested before the typing is added, which lets both letters in and brings the
    // caption to ten cells.
    VXT_TypeText("ij");
    frame();
    EXPECT_EQ(edit.Caption, "abcdefghij") << "one frame's typing arrives whole";
    VXT_TypeText("k");
    frame();
    EXPECT_EQ(edit.Caption, "abcdefghij") << "80 + 20 is not below 100: dropped";
    VXT_KeyDown(VK_BACK);
    // Read before the frame, so the difference holds the frame's own 20 ms as well as the wait.
    const double before = U_GetTime();
    frame();
    EXPECT_EQ(edit.Caption, "abcdefghi");
    EXPECT_DOUBLE_EQ(U_GetTime() - before, 20 + 100) << "Backspace blocks 100 ms";
    // The key has to go up before the next frame, because a key still held costs another 100 ms
    // each frame, as the next test measures.
    VXT_KeyUp(VK_BACK);
    frame();
    EXPECT_EQ(edit.Caption, "abcdefghi") << "the dropped k does not come back";
    // Nine cells are 72 wide and 72 + 20 = 92 is below 100, so there is room again.
    VXT_TypeText("z");
    frame();
    EXPECT_EQ(edit.Caption, "abcdefghiz");
}

TEST_F(Widgets, BackspaceInAnEmptyEditBoxStillBlocks) {
    Iedit& edit = GuiAdd<Iedit>("edt", 100, 100, 100, 15, "x", true);
    click(150, 105);
    VXT_KeyDown(VK_BACK);
    // This frame deletes the "x". The clock is read after it, so the three timed frames all find
    // the box empty.
    frame();
    const double before = U_GetTime();
    frame(3);
    EXPECT_EQ(edit.Caption, "");
    EXPECT_DOUBLE_EQ(U_GetTime() - before, 3 * (20 + 100));
}

// The expected counts equal (height - 40) / 20: a height of 80 gives 2 rows, 140 gives 5, 180
// gives 7 and 320 gives 14.
TEST_F(Widgets, ListShowsTheRowsThatFitItsHeight) {
    struct Case {
        int32_t height, shown;
    };
    for (const Case c : {Case{80, 2}, Case{140, 5}, Case{180, 7}, Case{320, 14}}) {
        // Clearing also removes the window from SetUp, so each case adds its parent window again
        // before the list.
        GuiClear();
        GuiAdd<Iwindow>("wnd", 0, 0, kWidth, kHeight, "", true).Locked = 1;
        GuiBeginWindow();
        Ilist& list = GuiAdd<Ilist>("lst", 100, 40, 120, c.height, "", true);
        list.NoSelectionBar = 1;
        // Twenty rows are more than the tallest box shows, so each case has a first left-out row,
        // and the loop below checks that it is dark.
        for (int i = 0; i < 20; ++i) ListAdd(list.Rows, "XX");
        frame();
        // Row i is drawn at (110, 64 + 20 i); each "XX" is a 16 x 16 green block.
        for (int i = 0; i <= c.shown; ++i)
            EXPECT_EQ(pixel(114, 64 + 20 * i + 8).g > 200, i < c.shown)
                << "height " << c.height << " row " << i;
        EXPECT_EQ(list.Rows.Count, 20) << "rows that do not fit stay in the list";
    }
}

// The expected row is (dy - 20) / 20 with the fraction dropped. So dy = 119 gives row 4, and dy =
// 1 gives row 0, which means a click on the header strip selects the first row. From dy = 120
// down, and from dx = 100 to the right, the selection stays as it was, but focus and handler still
// respond.
TEST_F(Widgets, ListClickSelectsByRowAndLeavesTheHeaderAndEdges) {
    struct Case {
        int32_t dx, dy;
        bool noArrows;
        int32_t selected; // -1: unchanged
    };
    // The list's body spans 100 < x < 220, 40 < y < 180; rows start at y = 60.
    for (const Case c :
         {Case{10, 1, true, 0}, Case{10, 19, true, 0}, Case{10, 20, true, 0}, Case{10, 39, true, 0},
          Case{10, 40, true, 1}, Case{10, 119, true, 4}, Case{10, 120, true, -1},
          Case{10, 130, false, -1}, Case{100, 60, false, -1}, Case{105, 60, true, -1}}) {
        GuiClear();
        GuiAdd<Iwindow>("wnd", 0, 0, kWidth, kHeight, "", true).Locked = 1;
        GuiBeginWindow();
        Ilist& list = GuiAdd<Ilist>("lst", 100, 40, 120, 140, "", true);
        list.NoArrows = c.noArrows;
        // No case expects 3 as a new selection, so an untouched value can be told from a set one.
        // Only three rows are added, yet dy = 119 selects row 4: the result follows the position
        // and not Rows.Count.
        list.Selected = 3;
        list.OnClick = CountCall;
        for (const char* row : {"a", "b", "c"}) ListAdd(list.Rows, row);
        HandlerCalls = 0;
        click(100 + c.dx, 40 + c.dy);
        const std::string where = std::to_string(c.dx) + ", " + std::to_string(c.dy);
        EXPECT_EQ(list.Selected, c.selected < 0 ? 3 : c.selected) << where;
        EXPECT_EQ(list.Focused, 1) << where;
        EXPECT_EQ(HandlerCalls, 1) << where;
        EXPECT_EQ(rows(list), (std::vector<std::string>{"a", "b", "c"}))
            << "no scroll box under " << where;
    }
}

TEST_F(Widgets, SelectionBarFollowsSelectedEvenBelowTheBox) {
    Ilist& list = GuiAdd<Ilist>("lst", 100, 40, 120, 80, "", true);
    list.NoArrows = 1;
    list.Selected = 6; // the bar lies at y = 40 + 20 + 120, under the 80-pixel box
    frame();
    // The bar of row 6 starts at y = 180, so 190 lies inside it and 175 lies just above it. Red is
    // the channel to read because the window's blue skin has none.
    const Rgb bar = pixel(150, 190);
    EXPECT_NEAR(bar.r, 64, 4) << bar;
    EXPECT_LT(pixel(150, 175).r, 10);
}

TEST_F(Widgets, ScrollBoxesRotateTheRowsWhileHeld) {
    Ilist& list = GuiAdd<Ilist>("lst", 100, 40, 120, 140, "", true);
    for (const char* row : {"a", "b", "c"}) ListAdd(list.Rows, row);
    list.Selected = 1;
    moveTo(210, 50); // the up box (200, 40, 20, 20)
    const double before = U_GetTime();
    press();
    // The up box moves the last row to the front, so a, b, c becomes c, a, b.
    EXPECT_EQ(rows(list), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_DOUBLE_EQ(U_GetTime() - before, 20 + 50) << "each turn blocks 50 ms";
    frame();
    EXPECT_EQ(rows(list), (std::vector<std::string>{"b", "c", "a"})) << "held: once per frame";
    release();
    EXPECT_EQ(rows(list), (std::vector<std::string>{"b", "c", "a"}));
    moveTo(210, 170); // the down box (200, 160, 20, 20)
    press();
    release();
    // The down box moves the first row to the end, so b, c, a becomes c, a, b. The press turns the
    // rows once and the frame of the release does not turn them again.
    EXPECT_EQ(rows(list), (std::vector<std::string>{"c", "a", "b"}));
    // Selected is an index and does not travel with the text: row 1 held "b" at the start and
    // holds "a" now.
    EXPECT_EQ(list.Selected, 1) << "the selection keeps its row";

    // The pointer is still on the down box, so these presses try to rotate a list of one row and
    // then an empty one. Both must come out unchanged.
    ListClear(list.Rows);
    ListAdd(list.Rows, "only");
    press();
    release();
    EXPECT_EQ(rows(list), (std::vector<std::string>{"only"}));
    ListClear(list.Rows);
    press();
    release();
    EXPECT_EQ(list.Rows.Count, 0);

    for (const char* row : {"a", "b"}) ListAdd(list.Rows, row);
    list.NoArrows = 1;
    moveTo(210, 50);
    press();
    release();
    EXPECT_EQ(rows(list), (std::vector<std::string>{"a", "b"})) << "no arrows, no rotation";
}

} // namespace
