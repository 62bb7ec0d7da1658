// The level tune: E minor at 140 BPM, four bars per pattern, a chord per bar
// (Em, C, Am, B). An intro, a driving groove, two lead sections, a breakdown and a
// climax; the song loops back to the groove.
#include "synth_music.h"

#include <string_view>

namespace synth {

namespace {

constexpr int kRows = 64, kRowsPerBar = 16;
enum Channel {
    kChKick,
    kChSnare,
    kChHat,
    kChBass,
    kChLead,
    kChPad1,
    kChPad2,
    kChPad3,
    kChArp,
    kChCrash,
    kChannels
};

struct Chord {
    int bass;     // root in the bass register
    int tones[3]; // pad voicing
};
constexpr Chord kChords[4] = {
    {28, {52, 55, 59}}, // Em: E G B
    {36, {52, 55, 60}}, // C: E G C
    {33, {52, 57, 60}}, // Am: E A C
    {35, {54, 59, 63}}, // B: F# B D#
};

void put(xm::Pattern& p, int row, int ch, int midi, uint8_t ins, int vol) {
    xm::Cell& c = p.at(row, ch);
    c.note = xm::note_of_midi(midi);
    c.instrument = ins;
    c.volume = xm::volume(vol);
}

void release(xm::Pattern& p, int row, int ch) {
    if (row < kRows && p.at(row, ch).note == 0) p.at(row, ch).note = xm::kNoteOff;
}

// One bar of a drum from a step string: 'x' hit, 'X' accent, 'o' ghost, '.' rest.
void drum_bar(xm::Pattern& p, int bar, int ch, uint8_t ins, std::string_view steps, int vol) {
    for (int i = 0; i < kRowsPerBar && i < int(steps.size()); ++i) {
        const char s = steps[i];
        if (s == '.') continue;
        const int v = s == 'X' ? vol : s == 'x' ? vol * 3 / 4 : vol * 2 / 5;
        put(p, bar * kRowsPerBar + i, ch, 60, ins, v);
    }
}

// Bass from a step string over the bar's root: 'r' root, 'o' octave up, 'f' fifth,
// '-' release, '.' let ring.
void bass_bar(xm::Pattern& p, int bar, std::string_view steps, int vol) {
    const int root = kChords[bar].bass;
    for (int i = 0; i < kRowsPerBar && i < int(steps.size()); ++i) {
        const int row = bar * kRowsPerBar + i;
        switch (steps[i]) {
        case 'r':
            put(p, row, kChBass, root, kBass, vol);
            break;
        case 'o':
            put(p, row, kChBass, root + 12, kBass, vol * 4 / 5);
            break;
        case 'f':
            put(p, row, kChBass, root + 7, kBass, vol * 4 / 5);
            break;
        case '-':
            release(p, row, kChBass);
            break;
        default:
            break;
        }
    }
}

// A tone shared with the previous chord is held, not struck again, so the pad
// swells once and then drifts from chord to chord.
void pads(xm::Pattern& p, int vol) {
    for (int bar = 0; bar < 4; ++bar)
        for (int i = 0; i < 3; ++i) {
            const int tone = kChords[bar].tones[i];
            if (bar > 0 && kChords[bar - 1].tones[i] == tone) continue;
            put(p, bar * kRowsPerBar, kChPad1 + i, tone, kPad, vol);
        }
}

// Sixteenth-note arpeggio climbing the bar's chord over two octaves.
void arpeggio(xm::Pattern& p, int vol) {
    for (int bar = 0; bar < 4; ++bar)
        for (int i = 0; i < kRowsPerBar; ++i) {
            const int tone = kChords[bar].tones[i % 3] + 12 * ((i / 3) % 2);
            put(p, bar * kRowsPerBar + i, kChArp, tone, kPluck, i % 4 == 0 ? vol : vol * 2 / 3);
        }
}

struct Note {
    int row, midi, length;
};

void melody(xm::Pattern& p, const std::vector<Note>& notes, int transpose, int vol) {
    for (const Note& n : notes) {
        put(p, n.row, kChLead, n.midi + transpose, kLead, vol);
        release(p, n.row + n.length, kChLead);
    }
}

// E minor over Em C Am B, answering itself across the four bars.
const std::vector<Note> kMelodyA = {
    {0, 76, 4},  {4, 79, 2},  {6, 78, 2},  {8, 76, 4},  {12, 71, 4}, {16, 72, 4}, {20, 76, 2},
    {22, 79, 2}, {24, 78, 6}, {30, 76, 2}, {32, 69, 4}, {36, 72, 2}, {38, 76, 2}, {40, 74, 4},
    {44, 72, 4}, {48, 71, 6}, {54, 75, 2}, {56, 78, 4}, {60, 75, 4},
};
// Higher and more restless, for the second lead section.
const std::vector<Note> kMelodyB = {
    {0, 83, 6},  {6, 81, 2},  {8, 79, 4},  {12, 78, 4}, {16, 79, 4}, {20, 76, 4},
    {24, 84, 4}, {28, 83, 4}, {32, 81, 6}, {38, 79, 2}, {40, 76, 4}, {44, 72, 4},
    {48, 75, 4}, {52, 78, 4}, {56, 83, 6}, {62, 81, 2},
};

constexpr std::string_view kFourOnFloor = "X...x...X...x...";
constexpr std::string_view kBackbeat = "....X.......X...";
constexpr std::string_view kSixteenths = "oox.oox.oox.oox.";
constexpr std::string_view kDriveBass = "r.rr-ro-r.rr-rof";
constexpr std::string_view kIntroBass = "r...r...r...r...";

void groove(xm::Pattern& p) {
    for (int bar = 0; bar < 4; ++bar) {
        drum_bar(p, bar, kChKick, kKick, kFourOnFloor, 64);
        drum_bar(p, bar, kChSnare, kSnare, kBackbeat, 52);
        drum_bar(p, bar, kChHat, kHat, kSixteenths, 40);
        bass_bar(p, bar, kDriveBass, 56);
    }
    // A fill into the next pattern.
    drum_bar(p, 3, kChSnare, kSnare, "....X.....o.XxXX", 52);
}

xm::Pattern intro() {
    xm::Pattern p(kRows, kChannels);
    pads(p, 40);
    for (int bar = 0; bar < 4; ++bar) {
        drum_bar(p, bar, kChHat, kHat, "..x...x...x...x.", 36);
        bass_bar(p, bar, kIntroBass, 50);
        if (bar >= 2) drum_bar(p, bar, kChKick, kKick, kFourOnFloor, 60);
    }
    drum_bar(p, 3, kChSnare, kSnare, "........o.o.xxXX", 48);
    return p;
}

xm::Pattern drive() {
    xm::Pattern p(kRows, kChannels);
    groove(p);
    pads(p, 36);
    put(p, 0, kChCrash, 60, kOpenHat, 48);
    return p;
}

xm::Pattern lead_a(int transpose, bool crash) {
    xm::Pattern p(kRows, kChannels);
    groove(p);
    pads(p, 30);
    melody(p, kMelodyA, transpose, 46);
    if (crash)
        for (int bar = 0; bar < 4; ++bar) put(p, bar * kRowsPerBar, kChCrash, 60, kOpenHat, 40);
    return p;
}

xm::Pattern lead_b() {
    xm::Pattern p(kRows, kChannels);
    groove(p);
    pads(p, 30);
    melody(p, kMelodyB, 0, 44);
    arpeggio(p, 22);
    return p;
}

// No kick or backbeat: pads, the arpeggio and long bass notes, then a snare roll.
xm::Pattern breakdown() {
    xm::Pattern p(kRows, kChannels);
    pads(p, 46);
    arpeggio(p, 34);
    for (int bar = 0; bar < 4; ++bar) bass_bar(p, bar, "r.......o.......", 48);
    drum_bar(p, 2, kChHat, kHat, "..o...o...o...o.", 30);
    drum_bar(p, 3, kChSnare, kSnare, "o.o.o.o.xxxxXXXX", 56);
    return p;
}

} // namespace

xm::Module compose_level_module() {
    xm::Module m;
    m.name = "Moonrise Trail: night";
    m.channels = kChannels;
    m.speed = 6;
    m.bpm = 140;
    m.patterns = {intro(), drive(), lead_a(0, false), lead_b(), breakdown(), lead_a(12, true)};
    m.order = {0, 1, 2, 3, 4, 5, 2, 3};
    m.restart = 1; // the intro plays once
    m.instruments = level_instruments();
    return m;
}

} // namespace synth
