// What the window back end's modules tell each other: backend_sdl.cpp owns the
// window and its events, window_frame.cpp the offscreen frame it shows,
// window_guard.cpp the watch over the X11 window, sdl_pad.cpp the game
// controller. Nothing here leaves libnavro.so.
#pragma once

#include "internal.h"

#include <SDL2/SDL.h>

namespace nv {

// ---- window_frame.cpp ---------------------------------------------------------
// A rectangle counted from the top-left.
struct Box {
    int32_t x, y, w, h;
};
// Where a frame of frameWidth x frameHeight shows in an area of areaWidth x
// areaHeight: as large as fits with its aspect kept, centred.
Box letterbox(int32_t frameWidth, int32_t frameHeight, int32_t areaWidth, int32_t areaHeight);
// Makes the offscreen frame and binds it for drawing; false (and one log line)
// when the driver has no framebuffer objects: the game then draws straight into
// the window, unscaled.
bool frame_open(void* (*get_proc)(const char*), int32_t width, int32_t height, int32_t depthBits,
                int32_t samples);
bool frame_usable();
void frame_resize(int32_t width, int32_t height);
// Draws the frame into the window's back buffer, letterboxed; frame_resume binds
// the frame for drawing again after the swap.
void frame_present(int32_t drawableWidth, int32_t drawableHeight);
void frame_resume();
// glReadPixels of the finished frame (GL's rows, from the bottom).
void frame_read(int32_t x, int32_t y, int32_t w, int32_t h, void* rgba);
void frame_close();

// ---- window_guard.cpp ---------------------------------------------------------
// Watches the window for its destruction by another X client, which would
// otherwise end the process with an X error at the next draw. No-op off X11.
void guard_window(SDL_Window* window);
// Looks for the window's DestroyNotify among the raw X events.
void watch_window_event(const SDL_Event& event);
// True once the window is known gone: its DestroyNotify or an X error about it.
bool window_lost();
// After the window is destroyed: collects the last errors and puts back the
// previous X error handler.
void release_window_guard();

// ---- sdl_pad.cpp --------------------------------------------------------------
// Controller events to the pad state; the first controller plugged in is used.
void pad_event(const SDL_Event& event);
void pad_close();

} // namespace nv
