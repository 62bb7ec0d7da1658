// Command-line flags of duskport.
#include "shell.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Turns the command line into ShellOptions in one pass from left to right, stopping at the first
// bad argument with a message that main prints above the usage text. Numeric values go through
// read_number, which takes a whole decimal number within inclusive limits and leaves its output
// untouched on failure.
bool read_number(const char* text, long long low, long long high, long long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    // The end check refuses trailing text: "12x" stops at the x. Text with no digits fails too,
    // since the end then stays at its start.
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

} // namespace

const char* ShellUsage() {
    return "Usage: duskport [options]\n"
           "  --help             show this text and exit\n"
           "  --headless         run without a window (offscreen GL, virtual clock)\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot FILE  write the last frame to FILE (PNG) when the game ends\n"
           "  --log FILE         write the engine's log to FILE (also NAVRO_LOG=FILE)\n"
           "  --seed N           fix the random seed, so every run plays the same\n"
           "  --replay FILE      feed scripted input from FILE (see docs/formats/replay.md);\n"
           "                     the seed it carries is used unless --seed is given\n"
           "  --record FILE      write the run's input and seed to FILE as a replay, to play\n"
           "                     back with --headless --replay FILE\n";
}

// Fields whose flags are absent keep the caller's values, and on failure those already set stay
// set. "--help" does not end the pass, so a bad option after it is still an error.
bool ParseShellOptions(int argc, char** argv, ShellOptions& options, bool& help,
                       std::string& error) {
    help = false;
    for (int i = 1; i < argc; ++i) {
        const char* flag = argv[i];
        // Null when the flag is the last argument; both read_number and the file name check refuse
        // that.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long long number = 0;
        if (!std::strcmp(flag, "--help")) {
            help = true;
        } else if (!std::strcmp(flag, "--headless")) {
            options.headless = true;
        } else if (!std::strcmp(flag, "--frames")) {
            if (!read_number(value, 1, 1LL << 40, number)) {
                error = "--frames needs a whole number of frames above 0";
                return false;
            }
            options.frames = number;
            // Steps over the value just used, which would otherwise be read as an unknown option.
            ++i;
        } else if (!std::strcmp(flag, "--seed")) {
            if (!read_number(value, 0, 0xFFFFFFFFLL, number)) {
                error = "--seed needs a whole number from 0 to 4294967295";
                return false;
            }
            // Kept apart from the seed because 0 is itself a valid seed. The upper limit above
            // makes the cast to 32 bits lossless.
            options.seedFixed = true;
            options.seed = static_cast<uint32_t>(number);
            ++i;
        } else if (!std::strcmp(flag, "--screenshot") || !std::strcmp(flag, "--log") ||
                   !std::strcmp(flag, "--replay") || !std::strcmp(flag, "--record")) {
            if (!value || !*value) {
                error = std::string(flag) + " needs a file name";
                return false;
            }
            // The last case takes whatever is left, so a new file flag must be added both to the
            // condition above and to this chain, or its name would land in options.record.
            std::string& target = !std::strcmp(flag, "--screenshot") ? options.screenshot
                                  : !std::strcmp(flag, "--log")      ? options.log
                                  : !std::strcmp(flag, "--replay")   ? options.replay
                                                                     : options.record;
            target = value;
            ++i;
        } else {
            error = std::string("unknown option: ") + flag;
            return false;
        }
    }
    return true;
}
