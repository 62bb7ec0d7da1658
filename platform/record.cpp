// Recording of a run's input as a replay file: every event the back end (or the
// script) hands to the input modules, the clock at the start of every pass and the
// game's random seed, so that the run plays back to the same world headless. The
// text grows in memory and is written whole, through the crash-safe save, when the
// recording stops.
#include "internal.h"
#include "navro_test.h"

#include <sys/stat.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

// Far more than hours of play; past it the save's size would not fit, so the
// recording stops there and keeps what it has, which replays as far as it goes.
constexpr size_t kMaxBytes = size_t(1) << 30;

struct Recording {
    bool on = false;
    std::string file;
    std::string text;
    int64_t frame = 0; // the pass the events belong to
};

Recording g_record;

void append(const char* format, ...) __attribute__((format(printf, 1, 2)));
void append(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    g_record.text += line;
}

// One event line of the current pass.
void event(const char* format, ...) __attribute__((format(printf, 1, 2)));
void event(const char* format, ...) {
    if (!g_record.on) return;
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    append("%lld %s\n", static_cast<long long>(g_record.frame), line);
    if (g_record.text.size() < kMaxBytes) return;
    nv::log_error("record: %s reached %zu bytes; the rest of the run is not recorded",
                  g_record.file.c_str(), kMaxBytes);
    VXT_StopRecording();
}

bool save() {
    return U_SaveFile(g_record.file.c_str(), g_record.text.data(),
                      static_cast<int32_t>(g_record.text.size()));
}

// Why file cannot take a recording, or nullptr when it looks writable; the save
// itself has the last word.
const char* unwritable(const std::string& file) {
    const size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
    struct stat info;
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return "no such folder";
    if (stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return "it is not a file";
    return nullptr;
}

void refuse(const char* file, const char* why) {
    char text[512];
    std::snprintf(text, sizeof text, "record: cannot record to \"%s\": %s; the run is not recorded",
                  file, why);
    nv::log_error("%s", text);
    Console_Print(text);
}

} // namespace

namespace nv {

bool recording() {
    return g_record.on;
}

void record_pass(int64_t frame, double clock) {
    g_record.frame = frame;
    // Doubles in 17 digits read back to the same bits, so timers fall due alike.
    event("clock %.17g", clock);
}

void record_key(int32_t vk, bool down, bool repeat) {
    event("%s %d", repeat ? "key_repeat" : down ? "key_down" : "key_up", vk);
}

void record_text(const char* utf8) {
    if (!g_record.on || !utf8) return;
    // Control characters never reach the game as text; dropping them keeps the
    // event on its line.
    std::string kept;
    for (const char* c = utf8; *c; ++c)
        if (static_cast<unsigned char>(*c) >= 32) kept += *c;
    if (!kept.empty()) event("text %s", kept.c_str());
}

void record_mouse_motion(int32_t x, int32_t y, int32_t dx, int32_t dy) {
    event("mouse_move %d %d %d %d", x, y, dx, dy);
}

void record_mouse_button(int32_t button, bool down) {
    event("%s %d", down ? "mouse_down" : "mouse_up", button);
}

void record_wheel(int32_t steps) {
    event("wheel %d", steps);
}

void record_pad_connect(bool on) {
    event("pad_connect %d", on ? 1 : 0);
}

void record_pad_axis(int32_t axis, float value) {
    event("pad_axis %d %.9g", axis, static_cast<double>(value));
}

void record_pad_button(int32_t button, bool down) {
    event("%s %d", down ? "pad_down" : "pad_up", button);
}

void record_pad_settle() {
    event("pad_settle");
}

} // namespace nv

extern "C" {

NAVRO_API bool VXT_StartRecording(const char* file) {
    if (!file || !*file) {
        refuse("", "no file name");
        return false;
    }
    if (const char* why = unwritable(file)) {
        refuse(file, why);
        return false;
    }
    VXT_StopRecording();
    g_record.file = file;
    g_record.frame = VXT_FrameCount();
    g_record.text.clear();
    append("# Input recorded by the engine; replay it with --headless --replay\n");
    // The clock from here to the first pass is frozen; the replay starts from it.
    nv::freeze_clock(true);
    append("clock %.17g\n", U_GetTime());
    // Writing the header now shows a path that cannot be written at once, while
    // the player can still choose another.
    if (!save()) {
        nv::freeze_clock(false);
        refuse(file, "the file cannot be written");
        return false;
    }
    g_record.on = true;
    nv::log_info("record: recording the input to %s", file);
    return true;
}

NAVRO_API void VXT_RecordSeed(uint32_t seed) {
    if (g_record.on) append("seed %u\n", seed);
}

NAVRO_API bool VXT_StopRecording(void) {
    if (!g_record.on) return true;
    g_record.on = false;
    nv::freeze_clock(false);
    const bool saved = save();
    if (!saved) nv::log_error("record: the recording to %s was lost", g_record.file.c_str());
    g_record.text.clear();
    g_record.text.shrink_to_fit();
    return saved;
}

NAVRO_API bool VXT_Recording(void) {
    return g_record.on;
}

} // extern "C"
