// A writer for FastTracker II extended modules (".xm", version 1.04): patterns of
// note cells on several channels, and instruments that each carry one 16-bit sample
// with a volume envelope. Only what our own tunes use is exposed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace xm {

// Note cell values: XM numbers notes 1..96 from C-0; C-4 (49) is MIDI note 60 here.
constexpr uint8_t kNoteOff = 97;
uint8_t note_of_midi(int midi);

// Cell volume column "set volume" (0..64).
inline uint8_t volume(int v) {
    return static_cast<uint8_t>(0x10 + (v < 0 ? 0 : v > 64 ? 64 : v));
}

struct Cell {
    uint8_t note = 0;       // 0 none, 1..96, or kNoteOff
    uint8_t instrument = 0; // 1-based, 0 keeps the channel's
    uint8_t volume = 0;     // 0 none, or xm::volume(v)
    uint8_t effect = 0;
    uint8_t param = 0;
};

struct Pattern {
    Pattern(int rows, int channels);
    Cell& at(int row, int channel);
    int rows, channels;
    std::vector<Cell> cells;
};

struct EnvelopePoint {
    uint16_t tick;  // time in ticks from the note's start
    uint16_t value; // 0..64
};

struct Envelope {
    std::vector<EnvelopePoint> points; // at most 12; empty: no envelope
    int sustain = -1;                  // point held until the note is released, or -1
};

struct Sample {
    std::vector<int16_t> data;
    double rate = 44100.0; // playback rate at which `data` sounds at `root_midi`
    double root_midi = 60.0;
    bool loop = false; // forward loop over [loop_start, loop_start + loop_length)
    uint32_t loop_start = 0, loop_length = 0; // in samples
    uint8_t volume = 64;
    uint8_t panning = 128;
};

struct Instrument {
    std::string name;
    Sample sample;
    Envelope volume;
    uint16_t fadeout = 0; // volume lost per tick after release (0..4095)
    uint8_t vibrato_depth = 0, vibrato_rate = 0, vibrato_sweep = 0; // automatic sine vibrato
};

struct Module {
    std::string name;
    int channels = 8;
    int speed = 6; // ticks per row
    int bpm = 125;
    int restart = 0; // order index the song loops back to
    std::vector<uint8_t> order;
    std::vector<Pattern> patterns;
    std::vector<Instrument> instruments;
};

// The sample's relative note and finetune (1/128 semitone) that make it sound at
// its root pitch: a sample played at `rate` for note `root_midi`.
struct Tuning {
    int relative_note;
    int finetune;
};
Tuning tuning_of(const Sample& sample);

// The bytes of the module's file.
std::vector<uint8_t> encode(const Module& module);

} // namespace xm
