// libFuzzer target: any bytes as an OGG Vorbis music file through the stream
// layer the game plays music with: the source's probe, a stream decoding while it
// plays and one decoded whole, each mixed (by hand, no device) for a while, reset
// and mixed again.
#include "fuzz_file.h"

#include <adr.h>
#include <navro_test.h>

namespace {

void play(AdrAudioDevice* device, AdrSampleSource* source, bool streaming) {
    static int16_t out[2 * 4096];
    AdrOutputStream* stream = AdrOpenSound(device, source, streaming);
    stream->ref();
    stream->play();
    for (int block = 0; block < 4 && stream->isPlaying(); ++block) VXT_MixAudio(out, 4096);
    stream->reset();
    VXT_MixAudio(out, 1024);
    stream->stop();
    stream->unref();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    VXT_SetManualMixing(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzzfile::write("input.ogg", data, size);
    AdrAudioDevice* device = AdrOpenDevice("", nullptr);
    device->ref();
    if (AdrSampleSource* source = AdrOpenSampleSource(input.c_str(), ADR_FF_AUTODETECT)) {
        source->ref();
        play(device, source, true);
        play(device, source, false);
        source->unref();
    }
    device->unref();
    return 0;
}
