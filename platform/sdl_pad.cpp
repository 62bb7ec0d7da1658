// SDL's game controllers to the engine's one pad. SDL reports the controllers that
// are plugged in at start as added too, so start and hot-plug are one path.
#include "sdl_internal.h"

namespace {

// The pad's numbers are SDL's, so events pass through unchanged.
static_assert(int(PAD_AXIS_LEFT_X) == int(SDL_CONTROLLER_AXIS_LEFTX) &&
              int(PAD_AXIS_TRIGGER_RIGHT) == int(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) &&
              int(PAD_AXIS_COUNT) == int(SDL_CONTROLLER_AXIS_MAX));
static_assert(int(PAD_A) == int(SDL_CONTROLLER_BUTTON_A) &&
              int(PAD_START) == int(SDL_CONTROLLER_BUTTON_START) &&
              int(PAD_DPAD_RIGHT) == int(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));

SDL_GameController* g_controller = nullptr;
SDL_JoystickID g_id = -1;

float axis_value(Sint16 value) {
    return value < -32767 ? -1.0f : float(value) / 32767.0f;
}

// The first controller that opens becomes the pad as it is now: its sticks where
// they are, its held buttons held (but not just pressed: the player pressed them
// before, on a pad that was not in use).
void take_first_controller() {
    for (int i = 0; i < SDL_NumJoysticks() && !g_controller; ++i)
        if (SDL_IsGameController(i)) g_controller = SDL_GameControllerOpen(i);
    if (!g_controller) return;
    g_id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(g_controller));
    nv::pad_connect(true);
    for (int32_t axis = 0; axis < PAD_AXIS_COUNT; ++axis)
        nv::pad_axis(axis, axis_value(SDL_GameControllerGetAxis(
                               g_controller, static_cast<SDL_GameControllerAxis>(axis))));
    for (int32_t button = 0; button < PAD_BUTTON_COUNT; ++button)
        nv::pad_button(button, SDL_GameControllerGetButton(
                                   g_controller, static_cast<SDL_GameControllerButton>(button)));
    nv::pad_forget_presses();
}

} // namespace

namespace nv {

void pad_event(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        if (!g_controller) take_first_controller();
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (event.cdevice.which != g_id) break;
        pad_close();
        take_first_controller();
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.which == g_id) pad_axis(event.caxis.axis, axis_value(event.caxis.value));
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (event.cbutton.which == g_id)
            pad_button(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    default:
        break;
    }
}

void pad_close() {
    if (g_controller) SDL_GameControllerClose(g_controller);
    g_controller = nullptr;
    g_id = -1;
    pad_connect(false);
}

} // namespace nv
