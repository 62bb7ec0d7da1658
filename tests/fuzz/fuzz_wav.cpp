// libFuzzer target: any bytes as a WAV sound. Loads it as the game does, then
// plays it through the mixer (by hand, no device) at its own rate and at another,
// so every sample the decoder promised is read.
#include "fuzz_file.h"

#include <internal.h>
#include <navro.h>
#include <navro_test.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VXT_SetManualMixing(true);
    const std::string input = fuzzfile::write("input.wav", data, size);
    const int32_t sound = Snd_LoadFromFile(input.c_str(), 2);
    if (sound < 0) fuzzfile::fail("no handle for a sound");
    static int16_t out[2 * 8192];
    Snd_Play(sound, 0, 0, 0, 0);
    Snd_Play(sound, 100, 50, 96000, 0);
    VXT_MixAudio(out, 8192);
    nv::sound_reset();
    return 0;
}
