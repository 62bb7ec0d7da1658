/*
 * Makes the music tests' input files in code and measures what the mixer plays. write_ogg encodes
 * a sine chunk by chunk: each chunk goes into the Vorbis analysis buffer, drain turns finished
 * blocks into packets, and write_pages moves the resulting Ogg pages to disk. make_xm builds a
 * module in memory from fixed-width fields, so the order of its appends is the file layout. On the
 * reading side, mix_frames pulls interleaved stereo, which channel splits and rms reduces to one
 * level.
 */
#include "support_music.h"

#include <navro_test.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Without flush only pages that libogg considers full come out; with it the remainder is forced
// out too. A short write ends the loop with false.
bool write_pages(ogg_stream_state& stream, FILE* out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        if (std::fwrite(page.header, 1, size_t(page.header_len), out) != size_t(page.header_len) ||
            std::fwrite(page.body, 1, size_t(page.body_len), out) != size_t(page.body_len))
            return false;
    }
    return true;
}

bool drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, FILE* out) {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        // The null packet leaves output to the bitrate manager, which hands the packets over in
        // the inner loop.
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            if (!write_pages(stream, out, false)) return false;
        }
    }
    return true;
}

// Low byte first: 276 in four bytes becomes 14 01 00 00 in hex.
void put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
}

// Cuts or zero-pads to exactly width bytes, so the fields after it keep their offsets.
void put_text(std::string& out, const std::string& text, size_t width) {
    std::string field = text.substr(0, width);
    field.resize(width, '\0');
    out += field;
}

} // namespace

bool write_ogg(const std::string& path, int rate, int channels, double seconds, double frequency,
               double leftAmplitude, double rightAmplitude) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    bool ok = vorbis_encode_init_vbr(&info, channels, rate, 0.5f) == 0;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    if (ok) {
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, 1);
        ogg_packet header, commentPacket, codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentPacket);
        ogg_stream_packetin(&stream, &codebooks);
        // Flushing ends the header pages here, because Vorbis audio must begin on a fresh page.
        ok = write_pages(stream, out, true);
        const long frames = std::lround(seconds * rate);
        for (long done = 0; ok && done < frames;) {
            const int n = int(std::min(1024L, frames - done));
            float** buffer = vorbis_analysis_buffer(&dsp, n);
            for (int i = 0; i < n; ++i) {
                // The phase comes from the absolute frame, so the sine runs on unbroken across
                // chunks.
                const double wave = std::sin(2 * M_PI * frequency * double(done + i) / rate);
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = float((c == 0 ? leftAmplitude : rightAmplitude) * wave);
            }
            vorbis_analysis_wrote(&dsp, n);
            done += n;
            ok = drain(dsp, block, stream, out);
        }
        // Zero frames marks the end of the stream; without it the encoder would hold back its last
        // blocks.
        vorbis_analysis_wrote(&dsp, 0);
        ok = ok && drain(dsp, block, stream, out) && write_pages(stream, out, true);
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // fclose comes first so that the file is closed even after a failure, and its result catches
    // buffered data that could not be written.
    return std::fclose(out) == 0 && ok;
}

std::string make_xm() {
    std::string xm = "Extended Module: ";
    put_text(xm, "test", 20);
    xm += char(0x1A);
    put_text(xm, "navro tests", 20);
    put(xm, 0x0104, 2);    // version
    // 4 for this field, 8 * 2 for the two-byte fields and 256 for the order table.
    put(xm, 276, 4);       // header size from this field on
    put(xm, 1, 2);         // song length in orders
    put(xm, 0, 2);         // restart position
    put(xm, 2, 2);         // channels
    put(xm, 1, 2);         // patterns
    put(xm, 1, 2);         // instruments
    put(xm, 1, 2);         // linear frequency table
    put(xm, 3, 2);         // ticks per row
    put(xm, 125, 2);       // BPM
    put_text(xm, "", 256); // order table: pattern 0

    // Packed cells: 0x80 alone is an empty cell.
    std::string rows;
    // 0x83 is the packing bit 0x80 plus 1 (note follows) and 2 (instrument follows).
    rows += "\x83\x31\x01"; // row 0, channel 0: note C-4 (49), instrument 1
    rows += '\x80';
    rows += "\x80\x80";                     // row 1
    // 0x98 announces effect and parameter; the explicit length keeps the final zero byte, which
    // would otherwise end the literal.
    rows += std::string("\x98\x0C\x00", 3); // row 2: effect C (volume) 00
    rows += '\x80';
    rows += "\x80\x80"; // row 3
    put(xm, 9, 4);      // pattern header length
    xm += '\0';         // packing type
    put(xm, 4, 2);      // rows
    put(xm, uint32_t(rows.size()), 2);
    xm += rows;

    std::vector<int8_t> square;
    // Two whole periods of 32 samples, so the loop joins without a jump in the wave.
    for (int i = 0; i < 64; ++i) square.push_back(i % 32 < 16 ? 100 : -100);
    std::string instrument;
    put(instrument, 263, 4);
    put_text(instrument, "square", 22);
    instrument += '\0';
    put(instrument, 1, 2);        // samples
    put(instrument, 40, 4);       // sample header size
    instrument.resize(263, '\0'); // key map, envelopes and the rest: all zero
    xm += instrument;
    put(xm, uint32_t(square.size()), 4); // length in bytes
    put(xm, 0, 4);                       // loop start
    put(xm, uint32_t(square.size()), 4); // loop length
    xm += char(64);                      // volume
    xm += '\0';                          // finetune
    xm += char(1);                       // forward loop, 8 bit
    xm += char(128);                     // panning
    xm += '\0';                          // relative note
    xm += '\0';
    put_text(xm, "square", 22);
    int8_t previous = 0;
    for (int8_t s : square) {
        // The difference wraps to 8 bits: from 100 to -100 is -200, stored as 56, and a decoder's
        // 8-bit sum wraps back to -100.
        xm += char(int8_t(s - previous)); // sample data is delta coded
        previous = s;
    }
    return xm;
}

std::vector<int16_t> mix_frames(int frames) {
    std::vector<int16_t> out(size_t(frames) * 2);
    VXT_MixAudio(out.data(), frames);
    return out;
}

std::vector<int16_t> channel(const std::vector<int16_t>& stereo, int which) {
    std::vector<int16_t> out;
    for (size_t i = size_t(which); i < stereo.size(); i += 2) out.push_back(stereo[i]);
    return out;
}

double rms(const std::vector<int16_t>& samples, size_t first, size_t count) {
    // SIZE_MAX means up to the end and is tested apart, since adding it to a nonzero first would
    // wrap round. An empty stretch gives 0 instead of a division by zero.
    const size_t end = std::min(samples.size(), count == SIZE_MAX ? samples.size() : first + count);
    if (end <= first) return 0;
    double sum = 0;
    for (size_t i = first; i < end; ++i) sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(end - first));
}
