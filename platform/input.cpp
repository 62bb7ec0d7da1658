// Keyboard and mouse state with edges stamped by pass, and text capture. The engine's
// own keys (F9) are taken here, before the console and the game see them. Every
// event is handed to the recording first, as it arrived.
#include "internal.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace {

// Turns keyboard, mouse and text events into state the game can poll. Each input_ function first
// records its event, then updates the held state and stamps any edge with the current pass number;
// the Key_ and Mouse_ queries compare those stamps with a floor through edge_seen.
// input_begin_frame has to run before a pass's events, since it advances the pass and moves the
// floor to just below it. The console gets keys and text before the game does. Mouse movement adds
// up until it is read, and the mouse lock lapses unless it is renewed.
constexpr int32_t kKeys = 256;
constexpr int32_t kButtons = 3;
constexpr double kDoubleClickMs = 400.0;
// The game locks the mouse from a 20 ms timer that is not due in every pass; the
// lock holds while it was asked for this recently.
constexpr double kLockHoldMs = 100.0;

using nv::EdgeStamp;
using nv::kNoEdge;

EdgeStamp g_pass = 0;
// Starts below pass 0, so edges that arrive before the first input_begin_frame are seen.
EdgeStamp g_edgeFloor = -1; // edges stamped after this pass are seen

bool g_keyDown[kKeys] = {};
std::array<EdgeStamp, kKeys> g_keyPressed = nv::no_edges<kKeys>();

int32_t g_mouseX = 0, g_mouseY = 0;
int32_t g_deltaX = 0, g_deltaY = 0;
bool g_buttonDown[kButtons] = {};
std::array<EdgeStamp, kButtons> g_buttonClicked = nv::no_edges<kButtons>();
std::array<EdgeStamp, kButtons> g_buttonReleased = nv::no_edges<kButtons>();
// A release that came in its click's own pass and waits for input_begin_frame.
bool g_releaseDeferred[kButtons] = {};
std::array<EdgeStamp, kButtons> g_doubleClicked = nv::no_edges<kButtons>();
// So far in the past that a first click can't count as the second of a pair.
double g_lastClick[kButtons] = {-1e18, -1e18, -1e18};
EdgeStamp g_wheelUp = kNoEdge, g_wheelDown = kNoEdge;
double g_lockRequested = -1e18; // the clock when Mouse_Lock was called last
bool g_locked = false;

// Drops the edges but leaves held keys and buttons as they are.
void forget_edges() {
    g_keyPressed = nv::no_edges<kKeys>();
    g_buttonClicked = g_buttonReleased = g_doubleClicked = nv::no_edges<kButtons>();
    g_wheelUp = g_wheelDown = kNoEdge;
}

bool g_capturing = false;
std::string g_captured;
std::string g_capturedCopy; // what Key_EndReadText hands out

// The sum is made in 64 bits, where two int32 values can't overflow, and then clamped.
int32_t saturated_sum(int64_t a, int64_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX));
}

// Typed text arrives as UTF-8; the engine's strings are Windows-1251 bytes.
void append_as_1251(std::string& out, const char* utf8) {
    // The lead byte gives the top bits and the number of continuation bytes. D0 96 gives 0x10,
    // then 0x416, which is written as 0xC6. Characters outside the ranges below, control codes
    // included, are dropped.
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    while (*s) {
        uint32_t code = 0;
        int extra = 0;
        if (*s < 0x80)
            code = *s;
        else if ((*s & 0xE0) == 0xC0)
            code = *s & 0x1F, extra = 1;
        else if ((*s & 0xF0) == 0xE0)
            code = *s & 0x0F, extra = 2;
        else if ((*s & 0xF8) == 0xF0)
            code = *s & 0x07, extra = 3;
        else
            code = 0xFFFFFFFF;
        ++s;
        // Stops at a byte that isn't a continuation, so a cut-off sequence neither swallows the
        // next character nor runs past the terminator.
        for (int i = 0; i < extra && (*s & 0xC0) == 0x80; ++i, ++s)
            code = (code << 6) | (*s & 0x3F);
        if (code >= 32 && code < 127)
            out += static_cast<char>(code);
        else if (code >= 0x410 && code <= 0x44F)
            out += static_cast<char>(0xC0 + (code - 0x410));
        else if (code == 0x401)
            out += static_cast<char>(0xA8);
        else if (code == 0x451)
            out += static_cast<char>(0xB8);
    }
}

bool valid_button(int32_t b) {
    return b >= 0 && b < kButtons;
}

} // namespace

namespace nv {

EdgeStamp input_pass() {
    return g_pass;
}

// Widens what edge_seen reports: with pass 10 given during pass 13, edges of 11, 12 and 13 are
// seen. This lasts until input_edges_of_pass or the next input_begin_frame.
void input_edges_after(EdgeStamp pass) {
    g_edgeFloor = pass;
}

void input_edges_of_pass() {
    g_edgeFloor = g_pass - 1;
}

bool edge_seen(EdgeStamp stamp) {
    return stamp > g_edgeFloor;
}

void input_begin_frame() {
    ++g_pass;
    input_edges_of_pass();
    for (int32_t b = 0; b < kButtons; ++b) {
        if (!g_releaseDeferred[b]) continue;
        // Stamped with the new pass, so the game sees the click in one pass and the release in the
        // next.
        g_buttonReleased[b] = g_pass;
        g_buttonDown[b] = false;
        g_releaseDeferred[b] = false;
    }
    // The lock ends here when Mouse_Lock hasn't been called for more than 100 ms; there is no
    // unlock call.
    if (g_locked && U_GetTime() - g_lockRequested > kLockHoldMs) {
        g_locked = false;
        backend().set_relative_mouse(false);
    }
}

void input_key(int32_t vk, bool down, bool repeat) {
    record_key(vk, down, repeat);
    if (vk <= 0 || vk >= kKeys) return;
    if (vk == VK_F9) {
        if (down && !repeat) save_numbered_screenshot();
        return;
    }
    // The console is offered auto-repeats as well; the game never gets them.
    if (down && console_key(vk, repeat)) return;
    // Only presses are held back. Releases go through, so a key held while the console opens
    // doesn't stay down.
    if (down && (repeat || console_takes_input())) return;
    // A second press without a release between them makes no new edge.
    if (down && !g_keyDown[vk]) g_keyPressed[vk] = g_pass;
    g_keyDown[vk] = down;
}

void input_text(const char* utf8) {
    record_text(utf8);
    std::string bytes;
    append_as_1251(bytes, utf8);
    if (bytes.empty()) return;
    // An open console takes the text even while a capture is running.
    if (console_takes_input()) {
        console_text(bytes.c_str());
        return;
    }
    if (g_capturing) g_captured += bytes;
}

void input_mouse_motion(int32_t x, int32_t y, int32_t dx, int32_t dy) {
    record_mouse_motion(x, y, dx, dy);
    // Saturated: a replay may move by anything in the int32 range.
    g_deltaX = saturated_sum(g_deltaX, dx);
    g_deltaY = saturated_sum(g_deltaY, dy);
    // While locked the position stays at the centre that Mouse_Lock set, and only the deltas move.
    if (g_locked) return;
    g_mouseX = x;
    g_mouseY = y;
}

void input_mouse_button(int32_t button, bool down) {
    record_mouse_button(button, down);
    if (!valid_button(button)) return;
    if (down) {
        // A repeated press is ignored, unless a release is waiting from this same pass.
        if (g_buttonDown[button] && !g_releaseDeferred[button]) return;
        // Cancels the waiting release; otherwise input_begin_frame would let go of a button that
        // is held again.
        g_releaseDeferred[button] = false;
        g_buttonDown[button] = true;
        g_buttonClicked[button] = g_pass;
        const double now = U_GetTime();
        // With clicks at 0, 300 and 600 ms, the one at 300 is a double click and the one at 600
        // starts a new pair.
        if (now - g_lastClick[button] <= kDoubleClickMs) {
            g_doubleClicked[button] = g_pass;
            g_lastClick[button] = -1e18; // a third click starts a new pair
        } else {
            g_lastClick[button] = now;
        }
        return;
    }
    if (!g_buttonDown[button]) return;
    // A release in the click's own pass shows up in the next pass.
    if (g_buttonClicked[button] == g_pass) {
        // The button still counts as down, so even a very quick click shows in Mouse_Down for its
        // pass.
        g_releaseDeferred[button] = true;
        return;
    }
    g_buttonDown[button] = false;
    g_buttonReleased[button] = g_pass;
}

// Just the direction is kept; several steps in one pass make a single edge.
void input_wheel(int32_t steps) {
    record_wheel(steps);
    if (steps > 0) g_wheelUp = g_pass;
    if (steps < 0) g_wheelDown = g_pass;
}

// The pass counter and the floor run on; clearing the stamps is enough to hide old edges.
void input_reset() {
    std::memset(g_keyDown, 0, sizeof g_keyDown);
    forget_edges();
    g_mouseX = g_mouseY = g_deltaX = g_deltaY = 0;
    for (int32_t b = 0; b < kButtons; ++b) {
        g_buttonDown[b] = g_releaseDeferred[b] = false;
        g_lastClick[b] = -1e18;
    }
    g_lockRequested = -1e18;
    g_locked = false;
    g_capturing = false;
    g_captured.clear();
    pad_reset();
}

} // namespace nv

extern "C" {

NAVRO_API bool Key_Down(int32_t vk) {
    return vk > 0 && vk < kKeys && g_keyDown[vk];
}
NAVRO_API bool Key_Press(int32_t vk) {
    return vk > 0 && vk < kKeys && nv::edge_seen(g_keyPressed[vk]);
}

NAVRO_API void Key_BeginReadText(const char* text) {
    g_capturing = true;
    g_captured = text ? text : "";
}

NAVRO_API const char* Key_EndReadText(void) {
    // Capturing stays on, so later text is still added. The copy keeps the returned pointer valid
    // while that happens, until the next call here.
    g_capturedCopy = g_captured;
    return g_capturedCopy.c_str();
}

NAVRO_API int32_t Mouse_X(void) {
    return g_mouseX;
}
NAVRO_API int32_t Mouse_Y(void) {
    return g_mouseY;
}

// Reading empties the total, so a second read before the mouse moves again gives 0. The Y total is
// separate.
NAVRO_API int32_t Mouse_DeltaX(void) {
    const int32_t d = g_deltaX;
    g_deltaX = 0;
    return d;
}

NAVRO_API int32_t Mouse_DeltaY(void) {
    const int32_t d = g_deltaY;
    g_deltaY = 0;
    return d;
}

// Meant to be called again and again: each call renews the hold time and recentres the position,
// but the back end is switched only when the lock begins.
NAVRO_API void Mouse_Lock(void) {
    g_lockRequested = U_GetTime();
    g_mouseX = nv::screen_width() / 2;
    g_mouseY = nv::screen_height() / 2;
    if (!g_locked) {
        g_locked = true;
        nv::backend().set_relative_mouse(true);
    }
}

NAVRO_API bool Mouse_Down(int32_t b) {
    return valid_button(b) && g_buttonDown[b];
}
NAVRO_API bool Mouse_Click(int32_t b) {
    return valid_button(b) && nv::edge_seen(g_buttonClicked[b]);
}
// True on the release of the button; Mouse_Click reports the push.
NAVRO_API bool Mouse_Press(int32_t b) {
    return valid_button(b) && nv::edge_seen(g_buttonReleased[b]);
}
NAVRO_API bool Mouse_DblClick(int32_t b) {
    return valid_button(b) && nv::edge_seen(g_doubleClicked[b]);
}
NAVRO_API bool Mouse_WheelUp(void) {
    return nv::edge_seen(g_wheelUp);
}
NAVRO_API bool Mouse_WheelDown(void) {
    return nv::edge_seen(g_wheelDown);
}

} // extern "C"
