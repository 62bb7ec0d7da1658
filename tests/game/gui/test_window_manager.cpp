// The element list and the per-frame pass: lookups by name, the hit test, parent
// offsets and hidden parents, focus, window dragging and drawing, and handlers
// that rebuild the whole list in the middle of the pass.
#include "support_gui.h"

#include <functional>

namespace {

using WindowManager = GuiScene;

// The window takes index 0 and the two buttons 1 and 2. A miss also gives 0, so the result alone
// does not tell a miss from element 0.
TEST_F(WindowManager, FindGivesTheLastMatchAndZeroForAMiss) {
    GuiAdd<Iwindow>("wnd", 0, 0, 100, 100, "W", true);
    GuiBeginWindow();
    GuiAdd<Ibutton>("dup", 0, 0, 10, 10, "first", true);
    EXPECT_EQ(GuiFind("dup"), 1) << "a lookup right after appending finds the first";
    GuiAdd<Ibutton>("dup", 0, 0, 10, 10, "second", true);
    EXPECT_EQ(GuiFind("dup"), 2);
    EXPECT_EQ(GuiElement("dup").Caption, "second");
    EXPECT_EQ(GuiFind("none"), 0);
    EXPECT_EQ(GuiFind("DUP"), 0) << "names are case-sensitive";
    // The last "dup" is a button, so asking for it as a list gives null.
    EXPECT_EQ(GuiElementAs<Ilist>("dup"), nullptr);
}

TEST_F(WindowManager, MouseInRectIsStrictOnAllFourEdges) {
    struct Case {
        int32_t x, y;
        bool inside;
    };
    // The rectangle (10, 20, 30, 40) spans 10 < x < 40 and 20 < y < 60.
    for (const Case c :
         {Case{10, 30, false}, Case{11, 30, true}, Case{39, 30, true}, Case{40, 30, false},
          Case{20, 20, false}, Case{20, 21, true}, Case{20, 59, true}, Case{20, 60, false}}) {
        // Each case keeps one axis well inside and puts the other on an edge or one pixel within
        // it, so a failure points at a single edge. The frame inside moveTo lets the new position
        // arrive before the check.
        moveTo(c.x, c.y);
        EXPECT_EQ(MouseInRect(10, 20, 30, 40), c.inside) << c.x << ", " << c.y;
    }
}

TEST_F(WindowManager, WidgetsSitInTheirParentAndPauseWhileItIsHidden) {
    // With this text at index 0 the window gets index 1, so the Parent checks below can tell the
    // open window from the fallback to element 0.
    GuiAdd<Itext>("first", 0, 0, 10, 10, "", true); // the window is not element 0
    GuiAdd<Iwindow>("wnd", 100, 50, 300, 200, "W", true);
    GuiBeginWindow();
    Ibutton& button = GuiAdd<Ibutton>("btn", 10, 40, 80, 30, "", true);
    button.OnClick = CountCall;
    GuiEndWindow();
    Ibutton& loose = GuiAdd<Ibutton>("loose", 5, 5, 10, 10, "", true);
    EXPECT_EQ(button.Parent, 1);
    EXPECT_EQ(loose.Parent, 0) << "no window open: element 0 is the parent";
    // The offset of the parent is added: 100 + 10 across and 50 + 40 down.
    EXPECT_EQ(button.ScreenX(), 110);
    EXPECT_EQ(button.ScreenY(), 90);

    moveTo(150, 100);
    EXPECT_EQ(button.Hover, 1);
    EXPECT_EQ(selectVoices(), 1);
    GuiShow("wnd", false);
    // The pointer leaves the button while its window is hidden. A processed button would drop
    // Hover here, so the old value of 1 shows that the pass skipped it.
    moveTo(500, 400);
    press();
    release();
    EXPECT_EQ(button.Hover, 1) << "a widget of a hidden window is not processed";
    EXPECT_EQ(pixel(150, 100).b, 0) << "nor drawn";
    // Now the click lands right where the hidden button would be, and its handler must still stay
    // quiet.
    moveTo(150, 100);
    press();
    release();
    EXPECT_EQ(HandlerCalls, 0);
    GuiShow("wnd", true);
    // The pointer is over the button again, but Hover is still 1 from before the window was
    // hidden, so the pass sees no entry.
    frame();
    EXPECT_EQ(selectVoices(), 1) << "Hover kept its value, so no second select";
}

TEST_F(WindowManager, HoldingTheButtonOutsideTakesTheFocusAway) {
    GuiAdd<Iwindow>("wnd", 0, 0, 640, 480, "W", true).Locked = 1;
    GuiBeginWindow();
    Ibutton& button = GuiAdd<Ibutton>("btn", 100, 100, 80, 30, "", true);
    click(140, 115);
    EXPECT_EQ(button.Focused, 1);
    frame(3);
    EXPECT_EQ(button.Focused, 1) << "focus stays while nothing is pressed";
    moveTo(400, 400);
    press();
    EXPECT_EQ(button.Focused, 0);
    // Focus is set by hand with the button already down. If only the moment of the press cleared
    // it, it would survive the next frame.
    button.Focused = 1;
    frame();
    EXPECT_EQ(button.Focused, 0) << "cleared again on every frame it is held outside";
    // The button has to go up first, or the click below would bring no new press.
    release();
    click(140, 115);
    EXPECT_EQ(button.Focused, 1);
}

// A title-bar click starts a drag that follows the mouse until the release; a
// locked window stays put and never shows the focus frame.
TEST_F(WindowManager, OnlyAnUnlockedWindowFollowsADrag) {
    for (const bool locked : {false, true}) {
        GuiClear();
        Iwindow& window = GuiAdd<Iwindow>("wnd", 100, 100, 200, 150, "W", true);
        window.Locked = locked;
        // The grab point lies 50 right of and 10 below the window's corner. A drag keeps that
        // distance, so the pointer at (260, 200) puts the window at (210, 190).
        moveTo(150, 110);
        press();
        EXPECT_EQ(window.Focused, 1);
        EXPECT_EQ(window.Dragging, 1);
        // Read before the window moves; y = 99 is one pixel above its top, outside the skin.
        const Rgb frameLine = pixel(200, 99); // the frame's top edge, between the corners
        moveTo(200, 160);
        moveTo(260, 200);
        const int32_t expectedX = locked ? 100 : 210, expectedY = locked ? 100 : 190;
        EXPECT_EQ(window.X, expectedX) << "locked " << locked;
        EXPECT_EQ(window.Y, expectedY) << "locked " << locked;
        release();
        // Dragging stays 1 on a locked window even after the release, so this flag alone does not
        // mean that the window moves.
        EXPECT_EQ(window.Dragging, locked ? 1 : 0);
        moveTo(300, 300);
        EXPECT_EQ(window.X, expectedX) << "the drag ended at the release";
        if (locked)
            EXPECT_LT(frameLine.r + frameLine.g + frameLine.b, 30) << frameLine;
        else
            EXPECT_GT(frameLine.r, 100) << "the white focus frame " << frameLine;
    }
}

TEST_F(WindowManager, WindowDrawsItsSkinTitleCaptionAndTurningCorners) {
    Iwindow& window = GuiAdd<Iwindow>("wnd", 100, 100, 200, 150, "AB", true);
    window.Locked = 1;
    // Takes the pointer well away from the window before its pixels are read.
    moveTo(600, 450);
    const Rgb body = pixel(150, 200);
    // Blue 255 at alpha 200 over the black screen gives 255 * 200 / 255 = 200.
    EXPECT_NEAR(body.b, 200, 3) << "the blue skin at alpha 200 " << body;
    EXPECT_EQ(body.r, 0);
    // The bar lies over the skin: black at alpha 128 leaves 127 / 255 of the blue 200, about 100.
    const Rgb title = pixel(160, 110);
    EXPECT_NEAR(title.b, 100, 4) << "black title bar at alpha 128 " << title;
    // "AB" is 16 pixels wide: centred at 100 + 100 - 8, four pixels under the top.
    EXPECT_GT(pixel(193, 105).g, 200);
    // The text covers x from 192 to 207 and y from 104 to 119. This point and the one above lie
    // just inside opposite corners, and the next two lie just outside the left and top edges.
    EXPECT_GT(pixel(206, 118).g, 200);
    EXPECT_LT(pixel(191, 110).g, 50);
    EXPECT_LT(pixel(193, 103).g, 50);
    // The decorations: 64 x 64 from (76, 76) and from (260, 76), additive red.
    EXPECT_GT(pixel(108, 80).r, 200);
    // Both points are 28 pixels above the centre of their 64 x 64 square. That is less than its
    // half side of 32, so they stay covered at whatever angle the square has turned to.
    EXPECT_GT(pixel(292, 80).r, 200);
    // The squares end at x = 140 and begin again at x = 260, so nothing is drawn above the window
    // here.
    EXPECT_EQ(pixel(200, 80).r, 0);
    const int32_t spin = window.Spin;
    frame(5);
    EXPECT_EQ(window.Spin, spin + 5);
    window.Visible = 0;
    frame(5);
    EXPECT_EQ(window.Spin, spin + 5) << "a hidden window does not turn";
}

// Rebuilding: every kind that calls a handler may destroy itself in it; the pass
// goes on with the next index of the new list in the same frame.
int32_t Rebuilds = 0;
// RebuildScene takes no arguments, so the kind under test reaches it through this function, which
// is set anew for each kind.
std::function<void()> BuildScene;

void RebuildScene() {
    ++Rebuilds;
    GuiClear();
    // The new trigger gets RebuildScene as its handler too, so a second call during the same click
    // would show in Rebuilds.
    BuildScene();
}

TEST_F(WindowManager, AHandlerMayRebuildTheListInTheMiddleOfThePass) {
    enum class Kind { Window, Button, Image, Label, Check, Edit, List };
    for (const Kind kind : {Kind::Window, Kind::Button, Kind::Image, Kind::Label, Kind::Check,
                            Kind::Edit, Kind::List}) {
        // The list is the window at 0, the trigger at 1 and "after" at 2; when the window is
        // itself the trigger, "after" is at 1. Either way "after" is the next index once the
        // handler returns.
        BuildScene = [kind] {
            Iwindow& window = GuiAdd<Iwindow>("wnd", 0, 0, 400, 300, "W", true);
            window.Locked = 1;
            GuiBeginWindow();
            ielement* trigger = &window;
            switch (kind) {
            case Kind::Window:
                break;
            case Kind::Button:
                trigger = &GuiAdd<Ibutton>("t", 10, 2, 100, 15, "", true);
                break;
            case Kind::Image:
                trigger = &GuiAdd<Iimage>("t", 10, 2, 100, 15, "", true);
                break;
            case Kind::Label:
                trigger = &GuiAdd<Ilabel>("t", 10, 2, 100, 15, "", true);
                break;
            case Kind::Check:
                trigger = &GuiAdd<Icheckbox>("t", 10, 2, 100, 15, "", true);
                break;
            case Kind::Edit:
                trigger = &GuiAdd<Iedit>("t", 10, 2, 100, 15, "", true);
                break;
            case Kind::List:
                trigger = &GuiAdd<Ilist>("t", 10, 2, 100, 15, "", true);
                break;
            }
            trigger->OnClick = RebuildScene;
            // Has the same rectangle as the trigger, so the click at (50, 8) lies on both and the
            // new box can answer the press that caused the rebuild.
            GuiAdd<Icheckbox>("after", 10, 2, 100, 15, "", true);
        };
        Rebuilds = 0;
        GuiClear();
        BuildScene();
        click(50, 8);
        if (kind == Kind::Window) click(50, 8); // a window's handler runs on a double click
        EXPECT_EQ(Rebuilds, 1) << int(kind);
        EXPECT_EQ(GuiElement("after").Checked, 1)
            << "the new list's next element saw the click " << int(kind);
        // One more frame runs over the rebuilt list. The size then shows that the old elements
        // were replaced and not added to.
        frame();
        EXPECT_EQ(Gui.Elements.size(), kind == Kind::Window ? 2u : 3u);
    }
}

} // namespace
