// The player's input: the keyboard and mouse, and a gamepad beside them (left
// stick walks, right stick looks, right trigger fires, shoulders switch guns).
#include "player.h"

#include "config/settings.h"
#include "sim/state.h"

#include <navro.h>

#include <cmath>

namespace {

constexpr double kPixelsPerDegree = 5.0;
constexpr double kPitchPixels = 80.0;
constexpr double kPadTurnDegrees = 4.0; // per step at full deflection: 200 degrees a second
constexpr float kPadPitch = 0.1f;       // per step: the camera's whole range in 0.6 s
constexpr float kTriggerFires = 0.5f;

double Sensitivity() {
    return Settings.MouseSensitivity / 100.0;
}

} // namespace

int32_t LookTurn() {
    const double turn = Mouse_DeltaX() / kPixelsPerDegree * Sensitivity() +
                        Pad_Axis(PAD_AXIS_RIGHT_X) * kPadTurnDegrees;
    // Ties to even, as the mouse look always rounded.
    return static_cast<int32_t>(std::nearbyint(turn));
}

float LookPitch() {
    return static_cast<float>(Mouse_DeltaY() / kPitchPixels * Sensitivity()) +
           Pad_Axis(PAD_AXIS_RIGHT_Y) * kPadPitch;
}

void WalkInput(float& right, float& forward, bool& held) {
    right = forward = 0;
    held = false;
    struct Key {
        int32_t vk;
        float right, forward;
    };
    for (const Key key : {Key{'D', 1, 0}, Key{'A', -1, 0}, Key{'W', 0, 1}, Key{'S', 0, -1}}) {
        if (!Key_Down(key.vk)) continue;
        right += key.right;
        forward += key.forward;
        held = true;
    }
    const float stickRight = Pad_Axis(PAD_AXIS_LEFT_X), stickForward = -Pad_Axis(PAD_AXIS_LEFT_Y);
    if (stickRight != 0 || stickForward != 0) {
        right += stickRight;
        forward += stickForward;
        held = true;
    }
}

bool WeaponUpPressed() {
    return Mouse_WheelUp() || Key_Press('E') || Pad_Press(PAD_RIGHT_SHOULDER);
}
bool WeaponDownPressed() {
    return Mouse_WheelDown() || Key_Press('Q') || Pad_Press(PAD_LEFT_SHOULDER);
}
bool FireHeld() {
    return Mouse_Down(1) || Pad_Axis(PAD_AXIS_TRIGGER_RIGHT) > kTriggerFires;
}
bool ViewTogglePressed() {
    return Key_Press(VK_TAB) || Pad_Press(PAD_BACK);
}

void RestLook() {
    Mouse_DeltaX();
    Mouse_DeltaY();
}
