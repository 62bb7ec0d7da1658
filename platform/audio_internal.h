// What the engine's audio modules tell each other: wav.cpp decodes, sound.cpp owns
// the sounds and their voices, mixer.cpp owns the output device and the streams.
// Nothing here leaves libnavro.so.
#pragma once

#include "mixer_stream.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nv {

// ---- wav.cpp ------------------------------------------------------------------

// PCM converted to the mixer's sample format, still at the file's own rate.
struct DecodedWav {
    std::vector<int16_t> samples; // interleaved stereo s16
    int32_t frames = 0;
    int32_t rate = 0;
};

// PCM, 8 or 16 bit, mono or stereo, any rate up to 384 kHz. false with a short
// reason in error for anything else: a missing chunk, a header that promises more
// bytes than the file holds, an unsupported format.
bool decode_wav(const uint8_t* data, size_t size, DecodedWav& out, std::string& error);

// ---- mixer.cpp ------------------------------------------------------------------

constexpr int32_t kMixRate = MIX_RATE;
// Opens the output device unless it is open; false (and one log line) when there
// is none. The mixer works without it: VXT_MixAudio still runs.
bool open_audio_device();

// ---- sound.cpp ------------------------------------------------------------------

// Adds every sounding voice into mix (frames stereo frames) and advances them.
void mix_voices(int32_t* mix, int32_t frames);

} // namespace nv
