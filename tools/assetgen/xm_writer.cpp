#include "xm_writer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace xm {

uint8_t note_of_midi(int midi) {
    return static_cast<uint8_t>(std::clamp(midi - 11, 1, 96));
}

Pattern::Pattern(int rows_, int channels_)
    : rows(rows_), channels(channels_), cells(static_cast<size_t>(rows_ * channels_)) {}
Cell& Pattern::at(int row, int channel) {
    return cells.at(static_cast<size_t>(row * channels + channel));
}

Tuning tuning_of(const Sample& s) {
    // C-4 with relative note 0 and finetune 0 plays a sample at 8363 Hz.
    const double semitones = 12.0 * std::log2(s.rate / 8363.0) - (s.root_midi - 60.0);
    const int sixteenths = static_cast<int>(std::lround(semitones * 128.0));
    const int relative = static_cast<int>(std::floor(sixteenths / 128.0 + 0.5));
    const int fine = sixteenths - relative * 128; // within -64 .. 64
    return {std::clamp(relative, -96, 95), std::clamp(fine, -128, 127)};
}

namespace {

struct Bytes {
    std::vector<uint8_t> out;
    void u8(int v) { out.push_back(static_cast<uint8_t>(v & 0xFF)); }
    void u16(int v) { u8(v), u8(v >> 8); }
    void u32(uint32_t v) { u16(static_cast<int>(v & 0xFFFF)), u16(static_cast<int>(v >> 16)); }
    // Fixed-width text field, padded with `pad`.
    void text(const std::string& s, size_t width, char pad = '\0') {
        for (size_t i = 0; i < width; ++i) u8(i < s.size() ? s[i] : pad);
    }
    void zeros(size_t n) { out.insert(out.end(), n, 0); }
};

void put_pattern(Bytes& b, const Pattern& p) {
    Bytes data;
    for (const Cell& c : p.cells) {
        // Packed form: a mask byte says which of the five fields follow.
        const uint8_t fields[5] = {c.note, c.instrument, c.volume, c.effect, c.param};
        int mask = 0x80;
        for (int i = 0; i < 5; ++i)
            if (fields[i]) mask |= 1 << i;
        data.u8(mask);
        for (int i = 0; i < 5; ++i)
            if (fields[i]) data.u8(fields[i]);
    }
    if (data.out.size() > 0xFFFF) throw std::length_error("pattern too large");
    b.u32(9); // header length
    b.u8(0);  // packing type
    b.u16(p.rows);
    b.u16(static_cast<int>(data.out.size()));
    b.out.insert(b.out.end(), data.out.begin(), data.out.end());
}

void put_instrument(Bytes& b, const Instrument& ins) {
    constexpr uint32_t kHeaderSize = 263; // what FastTracker II writes, reserved bytes included
    b.u32(kHeaderSize);
    b.text(ins.name, 22);
    b.u8(0);     // type
    b.u16(1);    // one sample
    b.u32(40);   // sample header size
    b.zeros(96); // every note maps to sample 0
    const auto& pts = ins.volume.points;
    for (size_t i = 0; i < 12; ++i) {
        b.u16(i < pts.size() ? pts[i].tick : 0);
        b.u16(i < pts.size() ? pts[i].value : 0);
    }
    b.zeros(48); // panning envelope
    b.u8(static_cast<int>(std::min<size_t>(pts.size(), 12)));
    b.u8(0);
    b.u8(std::max(0, ins.volume.sustain));
    b.u8(0), b.u8(0);          // volume loop
    b.u8(0), b.u8(0), b.u8(0); // panning sustain and loop
    int type = pts.empty() ? 0 : 1;
    if (!pts.empty() && ins.volume.sustain >= 0) type |= 2;
    b.u8(type);
    b.u8(0); // panning type
    b.u8(0); // vibrato waveform: sine
    b.u8(ins.vibrato_sweep);
    b.u8(ins.vibrato_depth);
    b.u8(ins.vibrato_rate);
    b.u16(ins.fadeout);
    b.zeros(kHeaderSize - 241);

    const Sample& s = ins.sample;
    const Tuning tune = tuning_of(s);
    b.u32(static_cast<uint32_t>(s.data.size() * 2));
    b.u32(s.loop ? s.loop_start * 2 : 0);
    b.u32(s.loop ? s.loop_length * 2 : 0);
    b.u8(s.volume);
    b.u8(tune.finetune);
    b.u8((s.loop ? 1 : 0) | 0x10); // forward loop, 16-bit
    b.u8(s.panning);
    b.u8(tune.relative_note);
    b.u8(0); // delta-coded
    b.text(ins.name, 22);
    // Sample data is stored as differences from the previous sample.
    int16_t previous = 0;
    for (int16_t v : s.data) {
        b.u16(static_cast<uint16_t>(v - previous));
        previous = v;
    }
}

} // namespace

std::vector<uint8_t> encode(const Module& m) {
    Bytes b;
    b.text("Extended Module: ", 17);
    b.text(m.name, 20);
    b.u8(0x1A);
    b.text("Moonrise assetgen", 20);
    b.u16(0x0104);
    b.u32(276); // header size from here: 20 bytes of fields and the order table
    b.u16(static_cast<int>(m.order.size()));
    b.u16(m.restart);
    b.u16(m.channels);
    b.u16(static_cast<int>(m.patterns.size()));
    b.u16(static_cast<int>(m.instruments.size()));
    b.u16(1); // linear frequency table
    b.u16(m.speed);
    b.u16(m.bpm);
    for (size_t i = 0; i < 256; ++i) b.u8(i < m.order.size() ? m.order[i] : 0);
    for (const Pattern& p : m.patterns) put_pattern(b, p);
    for (const Instrument& ins : m.instruments) put_instrument(b, ins);
    return b.out;
}

} // namespace xm
