// Writing finished sounds to disk: 16-bit PCM WAV and Ogg Vorbis.
#pragma once

#include "synth_dsp.h"

#include <filesystem>

namespace synth {

// Rounds to 16 bits (clamped) and writes a canonical 44-byte-header mono WAV.
// Creates the folder; false if writing failed.
bool write_wav(const std::filesystem::path& path, const Buffer& mono, int rate);

// Encodes stereo at the given VBR quality (-0.1 .. 1.0). The stream serial number
// is fixed, so the same samples always give the same file.
bool write_ogg(const std::filesystem::path& path, const Buffer& left, const Buffer& right, int rate,
               float quality, const char* title);

} // namespace synth
