// Keyboard and mouse state with per-frame edges, text capture, and the scripted
// input of tests and replays.
#include "internal.h"
#include "navro_test.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

namespace {

constexpr int32_t kKeys = 256;
constexpr int32_t kButtons = 3;
constexpr double kDoubleClickMs = 400.0;

bool g_keyDown[kKeys] = {};
bool g_keyPressed[kKeys] = {};

int32_t g_mouseX = 0, g_mouseY = 0;
int32_t g_deltaX = 0, g_deltaY = 0;
bool g_buttonDown[kButtons] = {};
bool g_buttonClicked[kButtons] = {};
bool g_buttonReleased[kButtons] = {};
bool g_releaseDeferred[kButtons] = {};
bool g_doubleClicked[kButtons] = {};
double g_lastClick[kButtons] = {-1e18, -1e18, -1e18};
bool g_wheelUp = false, g_wheelDown = false;
bool g_lockRequested = false; // Mouse_Lock called since the last frame began
bool g_locked = false;

bool g_capturing = false;
std::string g_captured;
std::string g_capturedCopy; // what Key_EndReadText hands out

enum class Verb { KeyDown, KeyRepeat, KeyUp, MouseMove, MouseDown, MouseUp, Wheel, Text };
struct ScriptEvent {
    int64_t frame; // -1: the next frame
    Verb verb;
    int32_t a, b;
    std::string text;
};
std::deque<ScriptEvent> g_script;

// Typed text arrives as UTF-8; the engine's strings are Windows-1251 bytes.
void append_as_1251(std::string& out, const char* utf8) {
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

void apply(const ScriptEvent& e) {
    switch (e.verb) {
    case Verb::KeyDown:
        nv::input_key(e.a, true, false);
        break;
    case Verb::KeyRepeat:
        nv::input_key(e.a, true, true);
        break;
    case Verb::KeyUp:
        nv::input_key(e.a, false, false);
        break;
    case Verb::MouseMove:
        nv::input_mouse_motion(e.a, e.b, e.a - g_mouseX, e.b - g_mouseY);
        break;
    case Verb::MouseDown:
        nv::input_mouse_button(e.a, true);
        break;
    case Verb::MouseUp:
        nv::input_mouse_button(e.a, false);
        break;
    case Verb::Wheel:
        nv::input_wheel(e.a);
        break;
    case Verb::Text:
        nv::input_text(e.text.c_str());
        break;
    }
}

void queue(Verb verb, int32_t a = 0, int32_t b = 0, const char* text = "") {
    g_script.push_back({-1, verb, a, b, text ? text : ""});
}

bool valid_button(int32_t b) {
    return b >= 0 && b < kButtons;
}

} // namespace

namespace nv {

void input_begin_frame() {
    std::memset(g_keyPressed, 0, sizeof g_keyPressed);
    for (int32_t b = 0; b < kButtons; ++b) {
        g_buttonClicked[b] = false;
        g_doubleClicked[b] = false;
        g_buttonReleased[b] = g_releaseDeferred[b];
        if (g_releaseDeferred[b]) g_buttonDown[b] = false;
        g_releaseDeferred[b] = false;
    }
    g_wheelUp = g_wheelDown = false;
    if (g_locked && !g_lockRequested) {
        g_locked = false;
        backend().set_relative_mouse(false);
    }
    g_lockRequested = false;
}

void input_apply_script(int64_t frame) {
    while (!g_script.empty() && (g_script.front().frame < 0 || g_script.front().frame <= frame)) {
        const ScriptEvent e = g_script.front();
        g_script.pop_front();
        apply(e);
    }
}

void input_key(int32_t vk, bool down, bool repeat) {
    if (vk <= 0 || vk >= kKeys) return;
    if (down && console_key(vk, repeat)) return;
    if (down && (repeat || console_takes_input())) return;
    if (down && !g_keyDown[vk]) g_keyPressed[vk] = true;
    g_keyDown[vk] = down;
}

void input_text(const char* utf8) {
    std::string bytes;
    append_as_1251(bytes, utf8);
    if (bytes.empty()) return;
    if (console_takes_input()) {
        console_text(bytes.c_str());
        return;
    }
    if (g_capturing) g_captured += bytes;
}

void input_mouse_motion(int32_t x, int32_t y, int32_t dx, int32_t dy) {
    g_deltaX += dx;
    g_deltaY += dy;
    if (g_locked) return;
    g_mouseX = x;
    g_mouseY = y;
}

void input_mouse_button(int32_t button, bool down) {
    if (!valid_button(button)) return;
    if (down) {
        if (g_buttonDown[button] && !g_releaseDeferred[button]) return;
        g_releaseDeferred[button] = false;
        g_buttonDown[button] = true;
        g_buttonClicked[button] = true;
        const double now = U_GetTime();
        if (now - g_lastClick[button] <= kDoubleClickMs) {
            g_doubleClicked[button] = true;
            g_lastClick[button] = -1e18; // a third click starts a new pair
        } else {
            g_lastClick[button] = now;
        }
        return;
    }
    if (!g_buttonDown[button]) return;
    // A release in the click's own frame shows up in the next frame.
    if (g_buttonClicked[button]) {
        g_releaseDeferred[button] = true;
        return;
    }
    g_buttonDown[button] = false;
    g_buttonReleased[button] = true;
}

void input_wheel(int32_t steps) {
    if (steps > 0) g_wheelUp = true;
    if (steps < 0) g_wheelDown = true;
}

void input_reset() {
    std::memset(g_keyDown, 0, sizeof g_keyDown);
    std::memset(g_keyPressed, 0, sizeof g_keyPressed);
    g_mouseX = g_mouseY = g_deltaX = g_deltaY = 0;
    for (int32_t b = 0; b < kButtons; ++b) {
        g_buttonDown[b] = g_buttonClicked[b] = g_buttonReleased[b] = false;
        g_releaseDeferred[b] = g_doubleClicked[b] = false;
        g_lastClick[b] = -1e18;
    }
    g_wheelUp = g_wheelDown = false;
    g_lockRequested = g_locked = false;
    g_capturing = false;
    g_captured.clear();
    g_script.clear();
}

} // namespace nv

extern "C" {

NAVRO_API bool Key_Down(int32_t vk) {
    return vk > 0 && vk < kKeys && g_keyDown[vk];
}
NAVRO_API bool Key_Press(int32_t vk) {
    return vk > 0 && vk < kKeys && g_keyPressed[vk];
}

NAVRO_API void Key_BeginReadText(const char* text) {
    g_capturing = true;
    g_captured = text ? text : "";
}

NAVRO_API const char* Key_EndReadText(void) {
    g_capturedCopy = g_captured;
    return g_capturedCopy.c_str();
}

NAVRO_API int32_t Mouse_X(void) {
    return g_mouseX;
}
NAVRO_API int32_t Mouse_Y(void) {
    return g_mouseY;
}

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

NAVRO_API void Mouse_Lock(void) {
    g_lockRequested = true;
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
    return valid_button(b) && g_buttonClicked[b];
}
NAVRO_API bool Mouse_Press(int32_t b) {
    return valid_button(b) && g_buttonReleased[b];
}
NAVRO_API bool Mouse_DblClick(int32_t b) {
    return valid_button(b) && g_doubleClicked[b];
}
NAVRO_API bool Mouse_WheelUp(void) {
    return g_wheelUp;
}
NAVRO_API bool Mouse_WheelDown(void) {
    return g_wheelDown;
}

NAVRO_API void VXT_KeyDown(int32_t vk) {
    queue(Verb::KeyDown, vk);
}
NAVRO_API void VXT_KeyRepeat(int32_t vk) {
    queue(Verb::KeyRepeat, vk);
}
NAVRO_API void VXT_KeyUp(int32_t vk) {
    queue(Verb::KeyUp, vk);
}
NAVRO_API void VXT_MouseMove(int32_t x, int32_t y) {
    queue(Verb::MouseMove, x, y);
}
NAVRO_API void VXT_MouseButton(int32_t button, bool down) {
    queue(down ? Verb::MouseDown : Verb::MouseUp, button);
}
NAVRO_API void VXT_Wheel(int32_t steps) {
    queue(Verb::Wheel, steps);
}
NAVRO_API void VXT_TypeText(const char* text) {
    queue(Verb::Text, 0, 0, text);
}

NAVRO_API bool VXT_LoadReplay(const char* file) {
    std::string content;
    if (!nv::read_file(file, content)) {
        nv::log_error("replay: cannot read %s", file);
        return false;
    }
    size_t start = 0;
    int32_t lineNumber = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        long long frame = 0;
        char verb[32] = {};
        int consumed = 0;
        if (std::sscanf(line.c_str(), "%lld %31s %n", &frame, verb, &consumed) < 2 || frame < 0) {
            nv::log_error("replay %s:%d: expected \"frame verb args\"", file, lineNumber);
            continue;
        }
        const char* args = line.c_str() + consumed;
        ScriptEvent e{frame, Verb::KeyDown, 0, 0, {}};
        const std::string v = verb;
        int fields = std::sscanf(args, "%d %d", &e.a, &e.b);
        bool ok = true;
        if (v == "key_down")
            e.verb = Verb::KeyDown, ok = fields >= 1;
        else if (v == "key_repeat")
            e.verb = Verb::KeyRepeat, ok = fields >= 1;
        else if (v == "key_up")
            e.verb = Verb::KeyUp, ok = fields >= 1;
        else if (v == "mouse_move")
            e.verb = Verb::MouseMove, ok = fields >= 2;
        else if (v == "mouse_down")
            e.verb = Verb::MouseDown, ok = fields >= 1;
        else if (v == "mouse_up")
            e.verb = Verb::MouseUp, ok = fields >= 1;
        else if (v == "wheel")
            e.verb = Verb::Wheel, ok = fields >= 1;
        else if (v == "text")
            e.verb = Verb::Text, e.text = args;
        else
            ok = false;
        if (!ok) {
            nv::log_error("replay %s:%d: cannot read \"%s\"", file, lineNumber, line.c_str());
            continue;
        }
        // Keep the queue in frame order; events of one frame keep the file's order.
        auto at = g_script.end();
        while (at != g_script.begin() && std::prev(at)->frame > frame) --at;
        g_script.insert(at, e);
    }
    return true;
}

} // extern "C"
