// What the engine's modules tell each other. Each group is owned by the module
// named above it; nothing here leaves libnavro.so.
#pragma once

#include "navro.h"

#include <cstdarg>
#include <string>

namespace nv {

// ---- engine.cpp: parameter cells, option flags, log, GL lookup -------------
int32_t screen_width();
int32_t screen_height();
void set_screen_size(int32_t width, int32_t height);
int32_t option_flags();
bool logging_on();
// printf-style log line of kind LOG_ERROR; the engine's answer to every bad file.
void log_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
void log_info(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The driver's extension string, read once the context exists.
void capture_extensions();
void engine_reset();

// ---- loop.cpp: the loop and the clock ---------------------------------------
bool headless();
// Loads the engine's default 2D projection: origin top-left, one unit a pixel.
void apply_2d_projection();

// ---- backend_sdl.cpp / backend_egl.cpp: one of them owns the context --------
struct Backend {
    bool (*open)(int32_t width, int32_t height, int32_t depthBits, int32_t samples);
    void (*resize)(int32_t width, int32_t height, int32_t fullScreen, int32_t centred);
    void (*swap)();
    // Feeds the window's events to the input module; false when the window closed.
    bool (*poll_events)();
    void (*close)();
    void* (*get_proc)(const char* name);
    void (*set_title)(const char* title);
    void (*set_on_top)(bool on);
    void (*set_vsync)(bool on);
    void (*show_cursor)(bool on);
    void (*set_relative_mouse)(bool on);
    void* (*window_handle)();
};
const Backend& sdl_backend();
const Backend& egl_backend();
// The back end in use (loop.cpp chooses it).
const Backend& backend();

// ---- input.cpp: keyboard and mouse -----------------------------------------
// Called once a pass before events arrive: ends the previous frame's edges.
void input_begin_frame();
// Applies the scripted events queued for this frame (tests, replays).
void input_apply_script(int64_t frame);
// repeat: a held key's auto-repeat, which only the console's line editor uses.
void input_key(int32_t vk, bool down, bool repeat);
void input_text(const char* utf8);
void input_mouse_motion(int32_t x, int32_t y, int32_t dx, int32_t dy);
void input_mouse_button(int32_t button, bool down);
void input_wheel(int32_t steps);
void input_reset();

// ---- console.cpp ------------------------------------------------------------
// While the console is open it takes every key and typed character.
bool console_takes_input();
// The toggle key and the line editor's keys; returns true when consumed. A
// repeat of the toggle key is consumed without toggling again.
bool console_key(int32_t vk, bool repeat);
void console_text(const char* text);
void console_reset();

// ---- state2d.cpp ------------------------------------------------------------
// Ends a batch that the draw callback left open (with one log line), so that the
// next frame starts in the caller's state.
void close_open_batch();

// ---- texture.cpp / state2d.cpp / draw2d.cpp / font.cpp / sound.cpp / mixer.cpp / ini.cpp
// Back to the state at load, for VXT_Close.
void textures_reset();
// Normal blending, no batch open.
void state2d_reset();
// White tint, lines 1 pixel wide, the 2D view not in screen space.
void draw2d_reset();
void fonts_reset();
void sound_reset();
// Manual mixing off.
void mixer_reset();
void ini_reset();

// ---- files.cpp --------------------------------------------------------------
// Reads a whole file; false when it cannot be opened.
bool read_file(const char* path, std::string& out);

} // namespace nv
