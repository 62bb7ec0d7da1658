// Readers for the game's sound and music files, independent of the generator that
// writes them, and level measurements on the decoded samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Pcm {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<int16_t> samples; // interleaved
    size_t frames() const { return channels ? samples.size() / channels : 0; }
    double seconds() const { return rate ? double(frames()) / rate : 0.0; }
    std::vector<int16_t> channel(int c) const;
};

// Parses a RIFF WAVE file strictly (PCM 16-bit only); on failure returns false and
// says why in `error`.
bool read_wav(const std::string& path, Pcm& out, std::string& error);
// Decodes a whole Ogg Vorbis file with vorbisfile.
bool decode_ogg(const std::string& path, Pcm& out, std::string& error);

double peak_dbfs(const std::vector<int16_t>& x, size_t from = 0, size_t to = SIZE_MAX);
double rms_dbfs(const std::vector<int16_t>& x, size_t from = 0, size_t to = SIZE_MAX);
// Loudest RMS over any `window` samples.
double loudest_rms_dbfs(const std::vector<int16_t>& x, size_t window);
// Frequency from the rate of upward zero crossings.
double zero_crossing_hz(const std::vector<int16_t>& x, int rate, size_t from, size_t to);
