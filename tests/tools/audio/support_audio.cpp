/*
 * Turns WAV and Ogg Vorbis files into interleaved 16-bit samples in a Pcm, then measures level and
 * pitch on plain sample vectors. The two readers report failure through a false return and a
 * message, and may leave the Pcm partly filled. Levels are in dB relative to 32768, and the range
 * arguments are clamped to the vector's end, so callers can pass SIZE_MAX for "to the end".
 */
#include "support_audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <vorbis/vorbisfile.h>

// Steps through the interleaved data one frame at a time: for stereo, channel 1 takes samples 1,
// 3, 5 and so on.
std::vector<int16_t> Pcm::channel(int c) const {
    std::vector<int16_t> out;
    out.reserve(frames());
    for (size_t i = c; i < samples.size(); i += channels) out.push_back(samples[i]);
    return out;
}

namespace {

// Little-endian whatever the host. The uint8_t casts stop a signed char such as 0xFF from
// sign-extending over the other bytes; the caller makes sure that four bytes exist at `at`.
uint32_t u32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
           uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t u16(const std::string& b, size_t at) {
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

} // namespace

bool read_wav(const std::string& path, Pcm& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return error = "cannot open " + path, false;
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE"))
        return error = "not RIFF/WAVE", false;
    // The size check above guarantees at least 12 bytes, so the subtraction cannot wrap.
    if (u32(b, 4) != b.size() - 8) return error = "RIFF size does not match the file", false;
    bool have_fmt = false, have_data = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const size_t size = u32(b, at + 4);
        if (at + 8 + size > b.size()) return error = "chunk " + id + " runs past the end", false;
        if (id == "fmt ") {
            if (size < 16) return error = "short fmt chunk", false;
            if (u16(b, at + 8) != 1) return error = "not PCM", false;
            out.channels = u16(b, at + 10);
            out.rate = static_cast<int>(u32(b, at + 12));
            out.bits = u16(b, at + 22);
            // For mono 16-bit at 22050 Hz this demands a byte rate of 44100 and a block align of
            // 2.
            if (u32(b, at + 16) != uint32_t(out.rate * out.channels * out.bits / 8) ||
                u16(b, at + 20) != out.channels * out.bits / 8)
                return error = "byte rate or block align inconsistent", false;
            have_fmt = true;
        } else if (id == "data") {
            // The checks below use the channel count and bit depth, which are only known once fmt
            // has been read.
            if (!have_fmt) return error = "data before fmt", false;
            if (out.bits != 16) return error = "not 16-bit", false;
            if (size % (2 * out.channels)) return error = "data is not whole frames", false;
            out.samples.resize(size / 2);
            std::memcpy(out.samples.data(), b.data() + at + 8, size);
            have_data = true;
        }
        // Chunks are padded to even length: a 5-byte chunk moves `at` on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (!have_fmt || !have_data) return error = "missing fmt or data chunk", false;
    return true;
}

bool decode_ogg(const std::string& path, Pcm& out, std::string& error) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return error = "vorbisfile cannot open " + path, false;
    const vorbis_info* info = ov_info(&vf, -1);
    out.channels = info->channels;
    out.rate = static_cast<int>(info->rate);
    out.bits = 16;
    char buffer[8192];
    int section = 0;
    for (;;) {
        // Asks for little-endian, 2-byte, signed samples; the result counts bytes, hence the
        // halving below.
        const long got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
        if (got == 0) break;
        if (got < 0) {
            ov_clear(&vf);
            return error = "decode error", false;
        }
        const size_t old = out.samples.size();
        out.samples.resize(old + got / 2);
        std::memcpy(out.samples.data() + old, buffer, got);
    }
    ov_clear(&vf);
    return true;
}

double peak_dbfs(const std::vector<int16_t>& x, size_t from, size_t to) {
    to = std::min(to, x.size());
    int peak = 0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int(x[i])));
    // The floor of 1 keeps the logarithm finite: digital silence reads about -90.3 dBFS.
    return 20.0 * std::log10(std::max(peak, 1) / 32768.0);
}

double rms_dbfs(const std::vector<int16_t>& x, size_t from, size_t to) {
    to = std::min(to, x.size());
    // An empty range reads lower than real silence, which the 1e-3 floor below puts at about
    // -120.3.
    if (to <= from) return -200.0;
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += double(x[i]) * x[i];
    return 10.0 * std::log10(std::max(sum / (to - from), 1e-3) / (32768.0 * 32768.0));
}

double loudest_rms_dbfs(const std::vector<int16_t>& x, size_t window) {
    window = std::max<size_t>(1, std::min(window, x.size()));
    double sum = 0.0, best = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
        sum += double(x[i]) * x[i];
        // Dropping the sample that leaves the window keeps this linear in the length. Until the
        // window has filled, the sum is still divided by the full window, so a partial one never
        // reads too loud.
        if (i >= window) sum -= double(x[i - window]) * x[i - window];
        best = std::max(best, sum);
    }
    return 10.0 * std::log10(std::max(best / window, 1e-3) / (32768.0 * 32768.0));
}

double zero_crossing_hz(const std::vector<int16_t>& x, int rate, size_t from, size_t to) {
    to = std::min(to, x.size());
    size_t first = 0, last = 0, count = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (x[i - 1] < 0 && x[i] >= 0) {
            if (count == 0) first = i;
            last = i;
            ++count;
        }
    // n crossings span n - 1 periods: crossings at 100, 200 and 300 at 44100 Hz give 2 * 44100 /
    // 200 = 441 Hz.
    return count < 2 ? 0.0 : double(count - 1) * rate / double(last - first);
}
