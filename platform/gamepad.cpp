// The gamepad's state: the raw stick and trigger positions and the buttons with
// their per-frame edges. The window back end feeds it from SDL's game controller;
// headless runs feed it from the script (VXT_Pad*, replay verbs).
#include "internal.h"
#include "navro_test.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A resting stick rarely reads exactly 0, and a trigger spring leaves a little
// pull: below these the axis reads 0. The values are the common console ones.
constexpr float kStickDeadZone = 0.24f;
constexpr float kTriggerDeadZone = 0.12f;

struct Pad {
    bool connected = false;
    float raw[PAD_AXIS_COUNT] = {}; // as the device reports, -1 ... 1 (triggers 0 ... 1)
    bool down[PAD_BUTTON_COUNT] = {};
    std::array<nv::EdgeStamp, PAD_BUTTON_COUNT> pressed = nv::no_edges<PAD_BUTTON_COUNT>();
};

Pad g_pad;

bool valid_axis(int32_t axis) {
    return axis >= 0 && axis < PAD_AXIS_COUNT;
}
bool valid_button(int32_t button) {
    return button >= 0 && button < PAD_BUTTON_COUNT;
}

// Past the dead zone the value rises from 0 again, so there is no jump at its edge.
float beyond_dead_zone(float amount, float deadZone) {
    if (amount <= deadZone) return 0.0f;
    return std::min(1.0f, (amount - deadZone) / (1.0f - deadZone));
}

// The stick's dead zone is round, on both axes together: a stick pushed straight
// forward gives no sideways drift, and diagonals are not cut short.
float stick_axis(int32_t axis) {
    const int32_t first = axis - axis % 2; // the stick's X axis
    const float x = g_pad.raw[first], y = g_pad.raw[first + 1];
    const float length = std::sqrt(x * x + y * y);
    if (length <= kStickDeadZone) return 0.0f;
    const float scaled = g_pad.raw[axis] * beyond_dead_zone(length, kStickDeadZone) / length;
    return std::clamp(scaled, -1.0f, 1.0f);
}

} // namespace

namespace nv {

void pad_forget_presses() {
    record_pad_settle();
    g_pad.pressed = no_edges<PAD_BUTTON_COUNT>();
}

void pad_connect(bool on) {
    record_pad_connect(on);
    if (on == g_pad.connected) return;
    g_pad = Pad{};
    g_pad.connected = on;
}

void pad_axis(int32_t axis, float value) {
    record_pad_axis(axis, value);
    if (!g_pad.connected || !valid_axis(axis) || std::isnan(value)) return;
    g_pad.raw[axis] = std::clamp(value, -1.0f, 1.0f);
}

void pad_button(int32_t button, bool down) {
    record_pad_button(button, down);
    if (!g_pad.connected || !valid_button(button)) return;
    if (down && !g_pad.down[button]) g_pad.pressed[button] = input_pass();
    g_pad.down[button] = down;
}

void pad_reset() {
    g_pad = Pad{};
}

} // namespace nv

extern "C" {

NAVRO_API bool Pad_Connected(void) {
    return g_pad.connected;
}

NAVRO_API float Pad_Axis(int32_t axis) {
    if (!valid_axis(axis)) return 0.0f;
    if (axis >= PAD_AXIS_TRIGGER_LEFT) return beyond_dead_zone(g_pad.raw[axis], kTriggerDeadZone);
    return stick_axis(axis);
}

NAVRO_API bool Pad_Down(int32_t button) {
    return valid_button(button) && g_pad.down[button];
}

NAVRO_API bool Pad_Press(int32_t button) {
    return valid_button(button) && nv::edge_seen(g_pad.pressed[button]);
}

} // extern "C"
