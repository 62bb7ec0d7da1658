/*
 * Builds complete sound files in memory and returns their bytes. The WAV path rounds the samples
 * to integers and puts a fixed header before them. The Ogg path sets up a VorbisEncoder, writes
 * the header pages, then alternates between feeding a chunk and draining finished pages, until an
 * end mark releases the rest. If the encoder cannot be set up, the result is an empty vector.
 */
#include "synth_wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <vorbis/vorbisenc.h>

namespace synth {

namespace {

int16_t to_pcm16(float v) {
    // Clamping comes before the cast because converting an out-of-range float to an integer is
    // undefined. Full scale is symmetric: -1 gives -32767, and 0.5 gives 16384.
    const float scaled = std::round(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    return static_cast<int16_t>(scaled);
}

// Shifting the bytes out gives little-endian order on any host: 0x12345678 is written as 78 56 34
// 12.
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
void put_u16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put_text(std::vector<uint8_t>& out, const char* text) {
    out.insert(out.end(), text, text + std::strlen(text));
}

// Expects samples interleaved by channel. Sizes are in bytes, so mono at 22050 Hz has a byte rate
// of 44100.
std::vector<uint8_t> encode_pcm(const std::vector<int16_t>& samples, int channels, int rate) {
    const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + data_bytes);
    put_text(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 plus the data.
    put_u32(out, 36 + data_bytes);
    put_text(out, "WAVEfmt ");
    put_u32(out, 16);
    put_u16(out, 1); // PCM
    put_u16(out, static_cast<uint16_t>(channels));
    put_u32(out, static_cast<uint32_t>(rate));
    put_u32(out, static_cast<uint32_t>(rate * channels * 2));
    put_u16(out, static_cast<uint16_t>(channels * 2));
    put_u16(out, 16);
    put_text(out, "data");
    put_u32(out, data_bytes);
    for (int16_t s : samples) put_u16(out, static_cast<uint16_t>(s));
    return out;
}

} // namespace

std::vector<uint8_t> encode_wav(const Buffer& mono, int rate) {
    std::vector<int16_t> pcm(mono.size());
    std::transform(mono.begin(), mono.end(), pcm.begin(), to_pcm16);
    return encode_pcm(pcm, 1, rate);
}

namespace {

// Owns the encoder's structures so every exit path frees them.
struct VorbisEncoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // These flags record which structures have been initialised; the destructor must not clear the
    // others, which still hold indeterminate values after an early return.
    bool analysing = false;
    bool streaming = false;
    VorbisEncoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~VorbisEncoder() {
        // Teardown runs opposite to setup: the block goes before the dsp state it belongs to, and
        // info goes last because dsp points to it.
        if (streaming) ogg_stream_clear(&stream);
        if (analysing) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

// The page points into buffers owned by the stream, so its bytes are copied before the next call
// on that stream.
void put_page(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Pulls finished packets out of the encoder and appends every page they complete.
void drain(VorbisEncoder& enc, std::vector<uint8_t>& out) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
        // With a null packet the result goes through the bitrate manager, and the flush loop below
        // collects it.
        vorbis_analysis(&enc.block, nullptr);
        vorbis_bitrate_addblock(&enc.block);
        while (vorbis_bitrate_flushpacket(&enc.dsp, &packet)) {
            ogg_stream_packetin(&enc.stream, &packet);
            while (ogg_stream_pageout(&enc.stream, &page)) put_page(out, page);
        }
    }
}

} // namespace

std::vector<uint8_t> encode_ogg(const Buffer& left, const Buffer& right, int rate, float quality,
                                const char* title) {
    VorbisEncoder enc;
    if (vorbis_encode_init_vbr(&enc.info, 2, rate, quality) != 0) return {};
    vorbis_comment_add_tag(&enc.comment, "TITLE", title);
    vorbis_comment_add_tag(&enc.comment, "ARTIST", "Moonrise Trail");
    if (vorbis_analysis_init(&enc.dsp, &enc.info) != 0) return {};
    vorbis_block_init(&enc.dsp, &enc.block);
    enc.analysing = true;
    ogg_stream_init(&enc.stream, 0x4D6F6F6E);
    enc.streaming = true;

    std::vector<uint8_t> out;
    ogg_packet header, header_comment, header_code;
    // The decoder needs these three packets in this order: identification, comments, codebooks.
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &header_comment, &header_code);
    ogg_stream_packetin(&enc.stream, &header);
    ogg_stream_packetin(&enc.stream, &header_comment);
    ogg_stream_packetin(&enc.stream, &header_code);
    ogg_page page;
    // The audio must start on a fresh page, after the three header packets.
    while (ogg_stream_flush(&enc.stream, &page)) put_page(out, page);

    const size_t n = std::min(left.size(), right.size());
    constexpr size_t kChunk = 4096;
    for (size_t pos = 0; pos < n; pos += kChunk) {
        // The count is at least 1 inside the loop, which matters because writing 0 samples marks
        // the end of the stream. For n = 10000 the chunks are 4096, 4096 and 1808.
        const size_t count = std::min(kChunk, n - pos);
        float** in = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(count));
        std::memcpy(in[0], left.data() + pos, count * sizeof(float));
        std::memcpy(in[1], right.data() + pos, count * sizeof(float));
        vorbis_analysis_wrote(&enc.dsp, static_cast<int>(count));
        drain(enc, out);
    }
    vorbis_analysis_wrote(&enc.dsp, 0); // end of stream
    // The end mark lets the encoder release the audio it was holding back for overlap, so another
    // drain is needed; the flush after it writes out the last, partly filled page.
    drain(enc, out);
    while (ogg_stream_flush(&enc.stream, &page)) put_page(out, page);
    return out;
}

} // namespace synth
