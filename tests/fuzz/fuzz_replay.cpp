// libFuzzer target: any bytes as a replay file. Loads it into the script queue of
// a headless engine, then takes each frame's clock and applies its events as the
// loop does, so the events reach the keyboard, mouse, text and pad state.
#include "fuzz_file.h"

#include <internal.h>
#include <navro.h>
#include <navro_test.h>

#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The screenshot key writes into the working folder.
    if (chdir(fuzzfile::folder().c_str()) != 0) std::abort();
    if (!VXT_Open(16, 16)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzzfile::write("input.rpl", data, size);
    if (!VXT_LoadReplay(input.c_str())) fuzzfile::fail("an existing replay did not load");
    Key_BeginReadText("");
    double clock = 0;
    for (int64_t frame = 0; frame < 4; ++frame) {
        nv::script_clock(frame, clock);
        nv::input_begin_frame();
        nv::script_apply(frame);
    }
    nv::script_clock(INT64_MAX, clock);
    nv::input_begin_frame();
    nv::script_apply(INT64_MAX);
    Key_EndReadText();
    nv::script_reset();
    nv::input_reset();
    nv::pad_reset();
    nv::console_reset();
    VXT_ClearLog();
    // The screenshot key's files go, or every later shot would look further for a
    // free number.
    for (const auto& entry : std::filesystem::directory_iterator(fuzzfile::folder()))
        if (entry.path().filename().string().starts_with("shot")) std::filesystem::remove(entry);
    return 0;
}
