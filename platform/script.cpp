// Scripted input of tests and replays: events queued by the VXT_ calls (for the
// next frame) or read from a replay file (for their frame), applied at the start
// of a loop pass as if the window system had sent them. A replay's clock lines set
// the virtual clock before its pass begins.
#include "internal.h"
#include "navro_test.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <string>

namespace {

enum class Verb {
    KeyDown,
    KeyRepeat,
    KeyUp,
    MouseMove,
    MouseDown,
    MouseUp,
    Wheel,
    Text,
    PadConnect,
    PadAxis,
    PadDown,
    PadUp,
    PadSettle,
    Clock,
};

struct ScriptEvent {
    int64_t frame; // -1: the next frame
    Verb verb;
    int32_t a, b;
    float value; // pad_axis
    std::string text;
    int32_t dx = 0, dy = 0; // mouse_move with the motion the window reported
    bool delta = false;
    double ms = 0; // clock
};

std::deque<ScriptEvent> g_script;
bool g_hasSeed = false; // the loaded replay's seed line
uint32_t g_seed = 0;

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
    case Verb::MouseMove: {
        // A replay's coordinates may be anywhere in the int32 range.
        auto delta = [](int32_t to, int32_t from) {
            return static_cast<int32_t>(
                std::clamp<int64_t>(int64_t(to) - from, INT32_MIN, INT32_MAX));
        };
        if (e.delta)
            nv::input_mouse_motion(e.a, e.b, e.dx, e.dy);
        else
            nv::input_mouse_motion(e.a, e.b, delta(e.a, Mouse_X()), delta(e.b, Mouse_Y()));
        break;
    }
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
    case Verb::PadConnect:
        nv::pad_connect(e.a != 0);
        break;
    case Verb::PadAxis:
        nv::pad_axis(e.a, e.value);
        break;
    case Verb::PadDown:
        nv::pad_button(e.a, true);
        break;
    case Verb::PadUp:
        nv::pad_button(e.a, false);
        break;
    case Verb::PadSettle:
        nv::pad_forget_presses();
        break;
    case Verb::Clock: // taken out by script_clock before the pass's events
        break;
    }
}

void queue(Verb verb, int32_t a = 0, int32_t b = 0, const char* text = "", float value = 0) {
    g_script.push_back({-1, verb, a, b, value, text ? text : ""});
}

struct VerbName {
    const char* name;
    Verb verb;
    int32_t integers; // whole-number arguments before the rest of the line
};
constexpr VerbName kVerbs[] = {
    {"key_down", Verb::KeyDown, 1},
    {"key_repeat", Verb::KeyRepeat, 1},
    {"key_up", Verb::KeyUp, 1},
    {"mouse_move", Verb::MouseMove, 2},
    {"mouse_down", Verb::MouseDown, 1},
    {"mouse_up", Verb::MouseUp, 1},
    {"wheel", Verb::Wheel, 1},
    {"text", Verb::Text, 0},
    {"pad_connect", Verb::PadConnect, 1},
    {"pad_axis", Verb::PadAxis, 1},
    {"pad_down", Verb::PadDown, 1},
    {"pad_up", Verb::PadUp, 1},
    {"pad_settle", Verb::PadSettle, 0},
    {"clock", Verb::Clock, 0},
};

// One replay line's verb and arguments into e; false when they cannot be read.
bool parse_event(const std::string& verb, const char* args, ScriptEvent& e) {
    for (const VerbName& v : kVerbs) {
        if (verb != v.name) continue;
        e.verb = v.verb;
        if (v.verb == Verb::Text) {
            e.text = args;
            return true;
        }
        if (v.verb == Verb::PadAxis) return std::sscanf(args, "%d %f", &e.a, &e.value) == 2;
        if (v.verb == Verb::Clock)
            return std::sscanf(args, "%lf", &e.ms) == 1 && std::isfinite(e.ms);
        if (v.verb == Verb::MouseMove) {
            const int read = std::sscanf(args, "%d %d %d %d", &e.a, &e.b, &e.dx, &e.dy);
            e.delta = read == 4;
            return read == 2 || read == 4;
        }
        return v.integers == 0 || std::sscanf(args, "%d %d", &e.a, &e.b) >= v.integers;
    }
    return false;
}

// A line of the whole file ("seed N", "clock MS"); false when line is none.
bool parse_file_line(const std::string& line) {
    unsigned long long seed = 0;
    double ms = 0;
    char end = 0;
    if (std::sscanf(line.c_str(), "seed %llu %c", &seed, &end) == 1 && seed <= 0xFFFFFFFFull) {
        g_hasSeed = true;
        g_seed = static_cast<uint32_t>(seed);
        return true;
    }
    if (std::sscanf(line.c_str(), "clock %lf %c", &ms, &end) == 1 && std::isfinite(ms)) {
        nv::set_virtual_clock(ms);
        return true;
    }
    return false;
}

} // namespace

namespace nv {

bool script_clock(int64_t frame, double& ms) {
    bool found = false;
    for (auto at = g_script.begin(); at != g_script.end() && at->frame <= frame;) {
        if (at->verb != Verb::Clock) {
            ++at;
            continue;
        }
        ms = at->ms;
        found = true;
        at = g_script.erase(at);
    }
    return found;
}

void script_apply(int64_t frame) {
    while (!g_script.empty() && (g_script.front().frame < 0 || g_script.front().frame <= frame)) {
        const ScriptEvent e = g_script.front();
        g_script.pop_front();
        apply(e);
    }
}

void script_reset() {
    g_script.clear();
    g_hasSeed = false;
}

} // namespace nv

extern "C" {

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
NAVRO_API void VXT_PadConnect(bool on) {
    queue(Verb::PadConnect, on ? 1 : 0);
}
NAVRO_API void VXT_PadAxis(int32_t axis, float value) {
    queue(Verb::PadAxis, axis, 0, "", value);
}
NAVRO_API void VXT_PadButton(int32_t button, bool down) {
    queue(down ? Verb::PadDown : Verb::PadUp, button);
}

NAVRO_API bool VXT_LoadReplay(const char* file) {
    std::string content;
    if (!nv::read_file(file, content)) {
        nv::log_error("replay: cannot read %s", file);
        return false;
    }
    size_t start = 0;
    int32_t lineNumber = 0;
    for (std::string line; nv::next_line(content, start, line);) {
        ++lineNumber;
        if (line.empty() || line[0] == '#' || parse_file_line(line)) continue;
        long long frame = 0;
        char verb[32] = {};
        int consumed = 0;
        if (std::sscanf(line.c_str(), "%lld %31s%n", &frame, verb, &consumed) < 2 || frame < 0) {
            nv::log_error("replay %s:%d: expected \"frame verb args\"", file, lineNumber);
            continue;
        }
        // One blank ends the verb; typed text keeps any further ones.
        const char* args = line.c_str() + consumed;
        if (*args == ' ' || *args == '\t') ++args;
        ScriptEvent e{frame, Verb::KeyDown, 0, 0, 0.0f, {}};
        if (!parse_event(verb, args, e)) {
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

NAVRO_API bool VXT_ReplaySeed(uint32_t* seed) {
    if (g_hasSeed && seed) *seed = g_seed;
    return g_hasSeed;
}

} // extern "C"
