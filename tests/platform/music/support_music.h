// Writers for the music tests' own files and helpers to read the mixer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A sine of frequency Hz in an OGG Vorbis file, its amplitude (0-1) left and
// right (a mono file takes the left one).
bool write_ogg(const std::string& path, int rate, int channels, double seconds, double frequency,
               double leftAmplitude, double rightAmplitude);

// A tiny XM module: two channels, one pattern of four rows at speed 3 and 125 BPM
// (so 240 ms a pass): a looping square-wave note starts on row 0 and row 2 sets its
// volume to 0, so the first half of every pass sounds and the second is silent.
std::string make_xm();
constexpr int kXmPassFrames = 4 * 3 * 882; // rows * ticks * frames per tick at 44100 Hz

// Mixes frames and returns the stereo samples.
std::vector<int16_t> mix_frames(int frames);
// One channel (0 left, 1 right) of interleaved stereo samples.
std::vector<int16_t> channel(const std::vector<int16_t>& stereo, int which);
// Root mean square of a stretch of samples.
double rms(const std::vector<int16_t>& samples, size_t first = 0, size_t count = SIZE_MAX);
