// Engine variables handed out by P_GetParams, the log, the GL entry-point lookup
// and message boxes.
#include "internal.h"
#include "navro_test.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Holds the engine's settings and its log in file-level variables and gives the game direct access
// to several of them. P_GetParams mostly returns addresses, so a write through one changes the
// engine's own value with no further call. Messages from log_error, log_info and outside callers
// all meet in LOG_AddMessage, which adds them to a text in memory and, while logging is on, to a
// file. NAVRO_LOG is looked up lazily, at the first use of the log.
int32_t g_width = 800;
int32_t g_height = 600;
TCamera2D g_defaultCamera2D = {0, 0, 0};
TCamera2D* g_camera2D = &g_defaultCamera2D;
float g_scaleX = 1.0f;
float g_scaleY = 1.0f;
uint8_t g_logOn = 0;
int32_t g_optionFlags = VX_SYSTEM_CURSOR | VX_ERROR_BOXES;
std::string g_driverExtensions;
std::string g_overrideExtensions;
bool g_extensionsOverridden = false;
FILE* g_logFile = nullptr;
std::string g_logText; // kept for VXT_LogText
bool g_envChecked = false;

void check_log_environment() {
    if (g_envChecked) return;
    // Set before the call below and never cleared, so the environment is read at most once per
    // process, even across engine_reset.
    g_envChecked = true;
    if (const char* file = std::getenv("NAVRO_LOG"); file && *file) LOG_SetFile(file);
}

void vlog(int32_t kind, const char* format, va_list args) {
    char text[2048];
    // A longer message is cut to 2047 characters and still terminated.
    std::vsnprintf(text, sizeof text, format, args);
    LOG_AddMessage(kind, text);
}

} // namespace

namespace nv {

int32_t screen_width() {
    return g_width;
}
int32_t screen_height() {
    return g_height;
}
void set_screen_size(int32_t width, int32_t height) {
    g_width = width;
    g_height = height;
}
int32_t option_flags() {
    return g_optionFlags;
}
bool logging_on() {
    check_log_environment();
    return g_logOn == 1;
}

void log_error(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vlog(LOG_ERROR, format, args);
    va_end(args);
}

void log_info(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vlog(LOG_INFO, format, args);
    va_end(args);
}

void capture_extensions() {
    // Needs a current GL context. glGetString returns NULL on failure, and a std::string must not
    // be built from that.
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    g_driverExtensions = text ? text : "";
}

void engine_reset() {
    g_width = 800;
    g_height = 600;
    g_defaultCamera2D = {0, 0, 0};
    // The game can swap in a camera of its own through P_GetParams(5), so the pointer is put back
    // along with the values.
    g_camera2D = &g_defaultCamera2D;
    g_scaleX = g_scaleY = 1.0f;
    g_optionFlags = VX_SYSTEM_CURSOR | VX_ERROR_BOXES;
    g_extensionsOverridden = false;
    g_overrideExtensions.clear();
    g_logText.clear();
}

} // namespace nv

extern "C" {

NAVRO_API void VX_Enable(int32_t flags) {
    g_optionFlags |= flags;
    // The cursor bit takes effect at once through the back end; the other bits are just stored.
    if (flags & VX_SYSTEM_CURSOR) nv::backend().show_cursor(true);
}

NAVRO_API void VX_Disable(int32_t flags) {
    g_optionFlags &= ~flags;
    if (flags & VX_SYSTEM_CURSOR) nv::backend().show_cursor(false);
}

NAVRO_API void* P_GetParams(int32_t index) {
    switch (index) {
    case 1:
        return nv::backend().window_handle();
    case 3:
        return &g_width;
    case 4:
        return &g_height;
    case 5:
        return &g_camera2D;
    case 6:
        return &g_scaleX;
    case 7:
        return &g_scaleY;
    case 8:
        // NAVRO_LOG may switch logging on, so it is applied before the caller reads the flag.
        check_log_environment();
        return &g_logOn;
    case 9:
        // The pointer goes stale once the string behind it is changed, for instance by
        // VXT_SetExtensionString.
        return const_cast<char*>(g_extensionsOverridden ? g_overrideExtensions.c_str()
                                                        : g_driverExtensions.c_str());
    case 16:
        return &g_optionFlags;
    default:
        return nullptr;
    }
}

NAVRO_API void LOG_SetFile(const char* file) {
    // An explicit choice, even of no file, keeps a later lookup of NAVRO_LOG from overriding it.
    g_envChecked = true;
    if (g_logFile) std::fclose(g_logFile);
    g_logFile = file && *file ? std::fopen(file, "w") : nullptr;
    g_logOn = g_logFile ? 1 : 0;
}

NAVRO_API void LOG_AddMessage(int32_t kind, const char* text) {
    check_log_environment();
    const char* tag = kind == LOG_ERROR ? "error" : "info";
    g_logText += tag;
    g_logText += ": ";
    g_logText += text ? text : "";
    g_logText += '\n';
    // Only the recent messages are kept: a long session logs without end.
    constexpr size_t kKept = 1 << 20;
    if (g_logText.size() > kKept) {
        // Cuts at a line end so the text still starts with a whole message. At 1,048,600 bytes the
        // search starts at 524,312, which leaves at most 524,287 bytes.
        const size_t cut = g_logText.find('\n', g_logText.size() - kKept / 2);
        g_logText.erase(0, cut == std::string::npos ? g_logText.size() : cut + 1);
    }
    // The game can write the flag through P_GetParams(8), so the open file is checked too.
    if (g_logOn == 1 && g_logFile) {
        std::fprintf(g_logFile, "[%10.1f] %s: %s\n", U_GetTime(), tag, text ? text : "");
        std::fflush(g_logFile);
    }
}

NAVRO_API void* VX_GetGLProc(const char* name) {
    return nv::backend().get_proc(name);
}

NAVRO_API void VX_MessageBox(const char* caption, const char* text) {
    // Without a window nobody could dismiss a box, so the text goes to stderr and the log.
    if (nv::headless()) {
        std::fprintf(stderr, "%s: %s\n", caption, text);
        nv::log_error("%s: %s", caption, text);
        return;
    }
    auto* window = static_cast<SDL_Window*>(nv::sdl_backend().window_handle());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, window);
}

NAVRO_API void VXT_SetExtensionString(const char* extensions) {
    // NULL ends the override and brings the driver's list back.
    g_extensionsOverridden = extensions != nullptr;
    g_overrideExtensions = extensions ? extensions : "";
}

// The pointer holds until the next message, VXT_ClearLog or engine_reset.
NAVRO_API const char* VXT_LogText(void) {
    return g_logText.c_str();
}
NAVRO_API void VXT_ClearLog(void) {
    g_logText.clear();
}

} // extern "C"
