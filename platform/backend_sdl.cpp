// Windowed back end: an SDL2 window with an OpenGL compatibility context. The
// game draws into the offscreen frame (window_frame.cpp), which the swap scales
// into the window; the window's own size is the player's business.
#include "sdl_internal.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

// Puts an SDL2 window and its OpenGL context behind the function table g_backend, which
// sdl_backend() hands out. open() creates the window, then the context, then the offscreen frame,
// and the other functions work on the shared g_window and g_context, which stay null while no
// window is open. Each swap() presents the frame into the window, while poll_events() drains SDL's
// queue and passes keys, text and mouse input on in the game's numbering and pixel coordinates.
// close() undoes open() but leaves SDL's video subsystem running.
SDL_Window* g_window = nullptr;
SDL_GLContext g_context = nullptr;

// SDL key codes to Windows virtual-key numbers, which the game speaks.
int32_t virtual_key(const SDL_Keysym& key) {
    // The three ranges are contiguous in both numberings, so an offset is enough: SDLK_d is SDLK_a
    // + 3 and gives 'A' + 3 = 'D'.
    const SDL_Keycode code = key.sym;
    if (code >= SDLK_a && code <= SDLK_z) return 'A' + (code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9) return '0' + (code - SDLK_0);
    if (code >= SDLK_F1 && code <= SDLK_F12) return VK_F1 + (code - SDLK_F1);
    // Matched by position on the keyboard, not by symbol, because the symbol of this key changes
    // with the layout. The console opens on VK_OEM_3.
    if (key.scancode == SDL_SCANCODE_GRAVE) return VK_OEM_3;
    switch (code) {
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_PAGEUP:
        return VK_PRIOR;
    case SDLK_PAGEDOWN:
        return VK_NEXT;
    case SDLK_END:
        return VK_END;
    case SDLK_HOME:
        return VK_HOME;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_DELETE:
        return VK_DELETE;
    // Zero marks a key with no mapping; poll_events() drops it.
    default:
        return 0;
    }
}

// The game counts right as 0 and left as 1, unlike SDL's order. A negative result marks a button
// that poll_events() ignores.
int32_t engine_button(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 0;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// A point of the window (SDL's window coordinates) in game pixels: through the
// letterbox, and onto the frame's edge over a black bar.
void game_point(int32_t x, int32_t y, int32_t& gameX, int32_t& gameY) {
    // The unscaled window point is the answer when there is no usable frame or the box is empty.
    gameX = x;
    gameY = y;
    if (!nv::frame_usable()) return;
    const int32_t w = nv::screen_width(), h = nv::screen_height();
    int32_t windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(g_window, &windowWidth, &windowHeight);
    const nv::Box box = nv::letterbox(w, h, windowWidth, windowHeight);
    // Keeps the divisions below from dividing by zero.
    if (box.w <= 0 || box.h <= 0) return;
    // The product is taken in 64 bits so it cannot overflow before the division. With a box 1440
    // wide at x 240 and a game 800 wide, window x 960 gives 720 * 800 / 1440 = 400, while x 100
    // gives -77 and is clamped to 0.
    gameX = std::clamp(int32_t(int64_t(x - box.x) * w / box.w), 0, w - 1);
    gameY = std::clamp(int32_t(int64_t(y - box.y) * h / box.h), 0, h - 1);
}

void toggle_full_screen() {
    // The state is read back from the window instead of being kept here.
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this one test
    // covers it.
    const bool on = (SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN) == 0;
    if (SDL_SetWindowFullscreen(g_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        nv::log_error("window: cannot %s full screen: %s", on ? "enter" : "leave", SDL_GetError());
        return;
    }
    nv::window_full_screen_changed(on);
}

// Alt+Enter is the window's, like a title bar button: the game never sees it.
bool window_key(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    if ((code != SDLK_RETURN && code != SDLK_KP_ENTER) || !(key.keysym.mod & KMOD_ALT))
        return false;
    // Key repeats and the release are consumed without toggling, so holding the keys does not flip
    // the window back and forth.
    if (key.type == SDL_KEYDOWN && !key.repeat) toggle_full_screen();
    return true;
}

bool open(int32_t width, int32_t height, int32_t depthBits, int32_t samples) {
    // Video stays up once started, like the headless display: closing the X
    // connection unloads the GL driver, whose allocations outlive it.
    const uint32_t video = SDL_WasInit(SDL_INIT_VIDEO) ? 0 : SDL_INIT_VIDEO;
    if (!nv::sdl_init(video | SDL_INIT_GAMECONTROLLER)) {
        nv::log_error("window: %s", SDL_GetError());
        return false;
    }
    // SDL applies these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits > 0 ? depthBits : 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (samples > 1) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    }
    // Hidden until the guard watches it: showing it may already raise X errors.
    g_window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!g_window) {
        nv::log_error("window: %s", SDL_GetError());
        return false;
    }
    nv::guard_window(g_window);
    g_context = SDL_GL_CreateContext(g_window);
    if (!g_context) {
        nv::log_error("window: no GL context: %s", SDL_GetError());
        // Same order as in close(): the window goes before its guard. Clearing g_window lets the
        // functions that test it see that nothing is open.
        SDL_DestroyWindow(g_window);
        nv::release_window_guard();
        g_window = nullptr;
        return false;
    }
    // frame_open() receives the GL function loader and needs this context current.
    SDL_GL_MakeCurrent(g_window, g_context);
    // Without an offscreen frame the window cannot scale, so it keeps its size.
    if (!nv::frame_open(SDL_GL_GetProcAddress, width, height, depthBits, samples))
        SDL_SetWindowResizable(g_window, SDL_FALSE);
    glViewport(0, 0, width, height);
    SDL_ShowWindow(g_window);
    return true;
}

// The width and height are the game's. In full screen the window takes the desktop's size and just
// the offscreen frame changes, which swap() then scales.
void resize(int32_t width, int32_t height, int32_t fullScreen, int32_t centred) {
    if (!g_window) return;
    nv::frame_resize(width, height);
    SDL_SetWindowFullscreen(g_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen) SDL_SetWindowSize(g_window, width, height);
    if (centred) SDL_SetWindowPosition(g_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    glViewport(0, 0, width, height);
}

void swap() {
    int32_t w = 0, h = 0;
    // Drawable size is in pixels and can differ from the window size on high-density displays;
    // game_point() uses the window size because mouse events do.
    SDL_GL_GetDrawableSize(g_window, &w, &h);
    nv::frame_present(w, h);
    SDL_GL_SwapWindow(g_window);
    // Must follow the buffer swap, so that the game's next drawing goes to the offscreen frame
    // again.
    nv::frame_resume();
}

bool poll_events() {
    SDL_Event event;
    // A quit request does not stop the loop: the rest of the queue is still delivered, and the
    // result is false afterwards.
    bool open = true;
    while (SDL_PollEvent(&event)) {
        nv::watch_window_event(event);
        nv::pad_event(event);
        switch (event.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (window_key(event.key)) break;
            if (int32_t vk = virtual_key(event.key.keysym); vk != 0)
                nv::input_key(vk, event.type == SDL_KEYDOWN, event.key.repeat != 0);
            break;
        case SDL_TEXTINPUT:
            nv::input_text(event.text.text);
            break;
        case SDL_MOUSEMOTION: {
            int32_t x = 0, y = 0;
            game_point(event.motion.x, event.motion.y, x, y);
            // The position is mapped to game pixels, but the relative motion is passed on in SDL's
            // own units.
            nv::input_mouse_motion(x, y, event.motion.xrel, event.motion.yrel);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (int32_t b = engine_button(event.button.button); b >= 0)
                nv::input_mouse_button(b, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL:
            // SDL reports a flipped wheel with its sign reversed; negating it restores the usual
            // direction.
            nv::input_wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                            : event.wheel.y);
            break;
        default:
            break;
        }
    }
    return open && !nv::window_lost();
}

void close() {
    nv::pad_close();
    // The frame goes first, while the context that owns its GL objects still exists.
    nv::frame_close();
    if (g_context) SDL_GL_DeleteContext(g_context);
    if (g_window) SDL_DestroyWindow(g_window);
    nv::release_window_guard();
    g_context = nullptr;
    g_window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void* get_proc(const char* name) {
    return SDL_GL_GetProcAddress(name);
}
void set_title(const char* title) {
    if (g_window) SDL_SetWindowTitle(g_window, title);
}
void set_on_top(bool on) {
    if (g_window) SDL_SetWindowAlwaysOnTop(g_window, on ? SDL_TRUE : SDL_FALSE);
}
void set_vsync(bool on) {
    // The swap interval belongs to the current context, so a call before open() has no effect and
    // must be repeated after it.
    if (g_context) SDL_GL_SetSwapInterval(on ? 1 : 0);
}
void show_cursor(bool on) {
    SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
}
void set_relative_mouse(bool on) {
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}
void* window_handle() {
    return g_window;
}

// Filled by position: the order must match the fields of nv::Backend, where a swap of two entries
// with the same signature would still compile.
const nv::Backend g_backend = {
    open,       resize,    swap,        poll_events,        close,         get_proc,      set_title,
    set_on_top, set_vsync, show_cursor, set_relative_mouse, window_handle, nv::frame_read};

} // namespace

const nv::Backend& nv::sdl_backend() {
    return g_backend;
}

bool nv::sdl_init(uint32_t subsystems) {
    // Set before the subsystems start, because SDL reads it then; it keeps SDL from installing its
    // own handlers for SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL counts the starts of each subsystem, so each successful call needs a matching
    // SDL_QuitSubSystem, as close() does for the game controllers.
    return SDL_InitSubSystem(subsystems) == 0;
}
