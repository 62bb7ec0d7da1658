// libFuzzer target: any bytes as a music module through the player the game uses,
// from memory and from a file, each mixed (by hand, no device) for a while, then
// stopped.
#include "fuzz_file.h"

#include <navro_test.h>
#include <xmplayer.h>

namespace {

void mix() {
    static int16_t out[2 * 4096];
    for (int block = 0; block < 4; ++block) VXT_MixAudio(out, 4096);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    VXT_SetManualMixing(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0 && size <= INT32_MAX && XM_PlaySong(data, int32_t(size), XM_MEMORY | XM_NOLOOP))
        mix();
    const std::string input = fuzzfile::write("input.xm", data, size);
    if (XM_PlaySong(input.c_str(), 0, XM_FILE)) mix();
    XM_PlaySong(nullptr, 0, 0);
    return 0;
}
