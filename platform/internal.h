// What the engine's modules tell each other. Each group is owned by the module
// named above it; nothing here leaves libnavro.so.
#pragma once

#include "navro.h"

#include <array>
#include <cstdarg>
#include <cstdint>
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
// The window went into or out of full screen by the player's Alt+Enter.
void window_full_screen_changed(bool on);
// While a run is recorded the clock of a window run reads the same within a pass,
// as the replay's virtual clock does: it takes the real time at the start of each
// pass and otherwise moves only by U_Sleep.
void freeze_clock(bool on);
// The virtual clock (headless) now reads ms.
void set_virtual_clock(double ms);

// ---- quit_signals.cpp: SIGTERM and SIGINT end the loop ------------------------
// For the run of VX_Init: a signal that would end the process asks the loop to
// end instead (once; a second one acts as usual).
void catch_quit_signals();
void release_quit_signals();
bool quit_signalled();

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
    // glReadPixels of the game's finished frame, in GL's rows (from the bottom).
    void (*read_pixels)(int32_t x, int32_t y, int32_t w, int32_t h, void* rgba);
};
const Backend& sdl_backend();
const Backend& egl_backend();
// SDL_InitSubSystem without SDL's own SIGINT and SIGTERM handlers (the loop has
// its own); the other modules start their SDL parts through it.
bool sdl_init(uint32_t subsystems);
// The back end in use (loop.cpp chooses it).
const Backend& backend();

// ---- input.cpp: keyboard and mouse -----------------------------------------
// Input edges (a key or pad button pressed, a click, a release, a double click, a
// wheel step) carry the number of the pass that saw them. The draw callback sees
// the edges of its own pass; a timer sees every edge since it last ran, so a press
// in a pass where the timer was not due still reaches it once.
using EdgeStamp = int64_t;
constexpr EdgeStamp kNoEdge = INT64_MIN;
template <size_t N> constexpr std::array<EdgeStamp, N> no_edges() {
    std::array<EdgeStamp, N> stamps{};
    stamps.fill(kNoEdge);
    return stamps;
}
// The pass begun last.
EdgeStamp input_pass();
// While a timer runs: it sees the edges after the pass it last ran in.
void input_edges_after(EdgeStamp pass);
// Back to the edges of the current pass, for the draw callback.
void input_edges_of_pass();
bool edge_seen(EdgeStamp stamp);
// Called once a pass before events arrive: starts a new pass number.
void input_begin_frame();
// repeat: a held key's auto-repeat, which only the console's line editor uses.
void input_key(int32_t vk, bool down, bool repeat);
void input_text(const char* utf8);
void input_mouse_motion(int32_t x, int32_t y, int32_t dx, int32_t dy);
void input_mouse_button(int32_t button, bool down);
void input_wheel(int32_t steps);
void input_reset();

// ---- gamepad.cpp: the pad's state ------------------------------------------
// Forgets the presses seen so far: a pad plugged in is at rest.
void pad_forget_presses();
// Plugging in or out starts from a pad at rest.
void pad_connect(bool on);
// The device's raw position, -1 ... 1 (triggers 0 ... 1); ignored without a pad.
void pad_axis(int32_t axis, float value);
void pad_button(int32_t button, bool down);
void pad_reset();

// ---- script.cpp: scripted input of tests and replays -------------------------
// The clock a replay gives for the start of this pass, taken out of the queue;
// false when it gives none.
bool script_clock(int64_t frame, double& ms);
// Applies the events queued for this frame.
void script_apply(int64_t frame);
void script_reset();

// ---- record.cpp: the input of a run written as a replay file ------------------
bool recording();
// A pass begins: its events follow the clock it starts at.
void record_pass(int64_t frame, double clock);
// What the back end or the script delivers, before the input modules act on it.
void record_key(int32_t vk, bool down, bool repeat);
void record_text(const char* utf8);
void record_mouse_motion(int32_t x, int32_t y, int32_t dx, int32_t dy);
void record_mouse_button(int32_t button, bool down);
void record_wheel(int32_t steps);
void record_pad_connect(bool on);
void record_pad_axis(int32_t axis, float value);
void record_pad_button(int32_t button, bool down);
void record_pad_settle();

// ---- screenshot.cpp -----------------------------------------------------------
// The screenshot key: the last frame to the next free "shotNNNN.png", reported on
// the console.
void save_numbered_screenshot();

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
// The line of text that starts at start, without its "\n" or "\r\n"; start moves to
// the next line. false past the end.
bool next_line(const std::string& text, size_t& start, std::string& line);

} // namespace nv
