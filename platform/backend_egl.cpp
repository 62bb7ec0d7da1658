// Headless back end: an OpenGL context on Mesa's surfaceless EGL platform drawing
// into a pbuffer, so the whole engine runs without a display.
#include "internal.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

namespace {

// Doubles as the open flag: resize and close return at once while it is EGL_NO_DISPLAY.
EGLDisplay g_display = EGL_NO_DISPLAY;
// Kept after open so that resize makes its surfaces from the config the context was created with;
// eglMakeCurrent needs the two to be compatible.
EGLConfig g_config = nullptr;
EGLContext g_context = EGL_NO_CONTEXT;
EGLSurface g_surface = EGL_NO_SURFACE;

EGLSurface make_surface(int32_t width, int32_t height) {
    const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    return eglCreatePbufferSurface(g_display, g_config, attributes);
}

bool open(int32_t width, int32_t height, int32_t depthBits, int32_t samples) {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        nv::log_error("headless: EGL has no eglGetPlatformDisplayEXT");
        return false;
    }
    g_display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (g_display == EGL_NO_DISPLAY || !eglInitialize(g_display, nullptr, nullptr)) {
        nv::log_error("headless: cannot open the surfaceless EGL display");
        return false;
    }
    // The sizes are minimums, not exact values. A depthBits of 16 asks for at least 16 bits; 0 or
    // less asks for 24.
    const EGLint wanted[] = {EGL_SURFACE_TYPE,
                             EGL_PBUFFER_BIT,
                             EGL_RED_SIZE,
                             8,
                             EGL_GREEN_SIZE,
                             8,
                             EGL_BLUE_SIZE,
                             8,
                             EGL_ALPHA_SIZE,
                             8,
                             EGL_DEPTH_SIZE,
                             depthBits > 0 ? depthBits : 24,
                             EGL_STENCIL_SIZE,
                             8,
                             EGL_RENDERABLE_TYPE,
                             EGL_OPENGL_BIT,
                             EGL_NONE};
    EGLint found = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count is tested as well.
    if (!eglChooseConfig(g_display, wanted, &g_config, 1, &found) || found < 1) {
        nv::log_error("headless: no EGL config with depth and stencil");
        eglTerminate(g_display);
        g_display = EGL_NO_DISPLAY;
        return false;
    }
    // Must precede eglCreateContext: EGL's default API is OpenGL ES, and the context would be made
    // for that.
    eglBindAPI(EGL_OPENGL_API);
    g_context = eglCreateContext(g_display, g_config, EGL_NO_CONTEXT, nullptr);
    g_surface = make_surface(width, height);
    // One test covers context, surface and binding. The error code is logged before eglTerminate,
    // which would overwrite it.
    if (g_context == EGL_NO_CONTEXT || g_surface == EGL_NO_SURFACE ||
        !eglMakeCurrent(g_display, g_surface, g_surface, g_context)) {
        nv::log_error("headless: cannot create the GL context (EGL error 0x%x)", eglGetError());
        eglTerminate(g_display);
        g_display = EGL_NO_DISPLAY;
        return false;
    }
    glViewport(0, 0, width, height);
    return true;
}

// Depth bits and samples are ignored, because the config stays the same. The new surface is made
// first, so a failure leaves the old one in use, and the context with its textures and lists
// survives.
void resize(int32_t width, int32_t height, int32_t, int32_t) {
    if (g_display == EGL_NO_DISPLAY) return;
    EGLSurface next = make_surface(width, height);
    if (next == EGL_NO_SURFACE) {
        nv::log_error("headless: cannot resize the surface to %dx%d", width, height);
        return;
    }
    eglMakeCurrent(g_display, next, next, g_context);
    eglDestroySurface(g_display, g_surface);
    g_surface = next;
    // GL sets the viewport by itself only when a context is first made current, so it must follow
    // the new size here.
    glViewport(0, 0, width, height);
}

// A pbuffer has one buffer; finishing makes the frame readable like a swap would.
void swap() {
    glFinish();
}
// With no window there are no events to collect, so the answer is true each time.
bool poll_events() {
    return true;
}

void close() {
    if (g_display == EGL_NO_DISPLAY) return;
    // Unbinding comes first, because EGL puts off destroying a surface or context that is still
    // current.
    eglMakeCurrent(g_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroySurface(g_display, g_surface);
    eglDestroyContext(g_display, g_context);
    // The display stays initialised for the life of the process: terminating it
    // unloads the driver, whose caches outlive it, and a later open would pay for
    // loading it again.
    g_display = EGL_NO_DISPLAY;
    g_surface = EGL_NO_SURFACE;
    g_context = EGL_NO_CONTEXT;
}

void* get_proc(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}
void set_title(const char*) {}
void set_on_top(bool) {}
void set_vsync(bool) {}
void show_cursor(bool) {}
void set_relative_mouse(bool) {}
void* window_handle() {
    return nullptr;
}
// Rows come bottom first, as GL stores them. The buffer needs w * h * 4 bytes, 1228800 for 640 by
// 480; four-byte pixels leave no row padding at GL's default pack alignment.
void read_pixels(int32_t x, int32_t y, int32_t w, int32_t h, void* rgba) {
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

// Filled by position, so the order must match the fields of nv::Backend. Four neighbours from
// set_on_top to set_relative_mouse share one signature, and swapping them would still compile.
const nv::Backend g_backend = {
    open,       resize,    swap,        poll_events,        close,         get_proc,   set_title,
    set_on_top, set_vsync, show_cursor, set_relative_mouse, window_handle, read_pixels};

} // namespace

const nv::Backend& nv::egl_backend() {
    return g_backend;
}
