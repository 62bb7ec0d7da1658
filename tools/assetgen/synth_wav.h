// The file bytes of finished sounds: 16-bit PCM WAV and Ogg Vorbis.
#pragma once

#include "synth_dsp.h"

namespace synth {

// Rounds to 16 bits (clamped): a canonical 44-byte-header mono WAV.
std::vector<uint8_t> encode_wav(const Buffer& mono, int rate);

// Encodes stereo at the given VBR quality (-0.1 .. 1.0). The stream serial number
// is fixed, so the same samples always give the same file. Empty when the
// encoder refuses the settings.
std::vector<uint8_t> encode_ogg(const Buffer& left, const Buffer& right, int rate, float quality,
                                const char* title);

} // namespace synth
