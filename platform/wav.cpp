// RIFF WAVE reader. Every length in the file is checked against the bytes that are
// really there before it is used, so a truncated or hostile file only fails.
#include "audio_internal.h"

#include <cstring>

namespace nv {
namespace {

// Turns a RIFF WAVE file held in memory into 16 bit stereo frames. decode_wav walks the chunks
// once: read_format checks and unpacks the format chunk, while the data chunk is only remembered,
// so the two may come in either order. The samples are converted after the walk, through
// sample_at. A failure returns false with the reason in error.
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr uint32_t kMaxRate = 384000;

uint16_t le16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}
uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

struct Format {
    uint16_t channels = 0;
    uint16_t bits = 0;
    uint32_t rate = 0;
};

// The caller has checked that size bytes are there, so size need only cover the fields read. An
// extensible header shorter than 40 bytes keeps its own tag and fails as not PCM.
bool read_format(const uint8_t* chunk, uint32_t size, Format& format, std::string& error) {
    if (size < 16) {
        error = "format chunk too short";
        return false;
    }
    uint16_t tag = le16(chunk);
    format.channels = le16(chunk + 2);
    format.rate = le32(chunk + 4);
    const uint16_t blockAlign = le16(chunk + 12);
    format.bits = le16(chunk + 14);
    // WAVE_FORMAT_EXTENSIBLE names its real format in the first two bytes of the
    // sub-format GUID.
    if (tag == kFormatExtensible && size >= 40) tag = le16(chunk + 24);
    if (tag != kFormatPcm) {
        error = "not PCM";
        return false;
    }
    if (format.channels < 1 || format.channels > 2 || (format.bits != 8 && format.bits != 16)) {
        error = "only 8 or 16 bit mono or stereo is supported";
        return false;
    }
    if (format.rate == 0 || format.rate > kMaxRate) {
        error = "bad sample rate";
        return false;
    }
    // decode_wav steps by channels * bits / 8, so the file must agree: 16 bit stereo needs 4.
    if (blockAlign != format.channels * format.bits / 8) {
        error = "bad block alignment";
        return false;
    }
    return true;
}

int16_t sample_at(const uint8_t* p, uint16_t bits) {
    // 8 bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512.
    if (bits == 8) return int16_t((int(p[0]) - 128) * 256);
    return int16_t(le16(p));
}

} // namespace

bool decode_wav(const uint8_t* data, size_t size, DecodedWav& out, std::string& error) {
    // Filled only after the last check, so a failure leaves it empty.
    out = DecodedWav{};
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 ||
        std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    Format format;
    bool haveFormat = false;
    const uint8_t* samples = nullptr;
    uint32_t sampleBytes = 0;
    size_t at = 12;
    // at never passes size, so the subtraction cannot wrap; a tail under 8 bytes is ignored.
    while (size - at >= 8) {
        const uint8_t* chunk = data + at;
        const uint32_t chunkSize = le32(chunk + 4);
        if (chunkSize > size - at - 8) {
            error = "truncated chunk";
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (!read_format(chunk + 8, chunkSize, format, error)) return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !samples) {
            // Only the first data chunk counts.
            samples = chunk + 8;
            sampleBytes = chunkSize;
        }
        // Chunks are padded to an even length; a missing pad byte at the very end
        // is tolerated.
        at += 8 + size_t(chunkSize) + (chunkSize & 1);
        if (at > size) at = size;
    }
    if (!haveFormat || !samples) {
        error = haveFormat ? "no data chunk" : "no format chunk";
        return false;
    }
    const uint32_t frameBytes = format.channels * format.bits / 8u;
    // read_format lets no zero frame size through. An incomplete last frame is dropped: 10 bytes
    // of 4 byte frames give 2.
    const uint32_t frames = sampleBytes / frameBytes;
    // Keeps the doubled sample count within int32_t as well.
    if (frames > uint32_t(INT32_MAX) / 2) {
        error = "too long";
        return false;
    }
    out.rate = int32_t(format.rate);
    out.frames = int32_t(frames);
    out.samples.resize(size_t(frames) * 2);
    const uint32_t step = format.bits / 8u;
    for (uint32_t i = 0; i < frames; ++i) {
        const uint8_t* frame = samples + size_t(i) * frameBytes;
        const int16_t left = sample_at(frame, format.bits);
        // Output is interleaved left and right; mono goes to both.
        out.samples[2 * size_t(i)] = left;
        out.samples[2 * size_t(i) + 1] =
            format.channels == 2 ? sample_at(frame + step, format.bits) : left;
    }
    return true;
}

} // namespace nv
