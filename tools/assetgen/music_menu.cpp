// The menu theme: a calm night in D minor at 80 BPM. Pads drift through
// Dm9 - Bbmaj7 - Gm9 - A7, a soft sub pulse marks the beat, a breathy flute sings
// over it with an echo, glassy bells answer in the second half, and crickets and a
// faint wind fill the night. 24 bars: intro (4), theme (8), answer (8), outro (4),
// then the last chord rings out to silence so the restart is seamless.
#include "synth_fx.h"
#include "synth_music.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

constexpr int kRate = kMenuRate;
constexpr double kBeat = 60.0 / 80.0;
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 24;
constexpr double kLength = kBars * kBar + 6.0; // the last chord and the room die away

struct Chord {
    int root;        // bass register
    int tones[5];    // pad voicing
    int arpeggio[4]; // bell tones
};
constexpr Chord kDm9{38, {50, 57, 60, 64, 65}, {74, 77, 81, 76}};
constexpr Chord kBbMaj7{34, {46, 53, 57, 62, 65}, {74, 77, 81, 82}};
constexpr Chord kGm9{43, {43, 50, 58, 62, 69}, {70, 74, 79, 81}};
constexpr Chord kA7{45, {45, 52, 55, 61, 64}, {73, 76, 79, 81}};
// One chord per bar.
const Chord* const kProgression[kBars] = {
    &kDm9,    &kDm9,    &kBbMaj7, &kBbMaj7,                           // intro
    &kDm9,    &kDm9,    &kBbMaj7, &kBbMaj7, &kGm9, &kGm9, &kA7, &kA7, // theme
    &kDm9,    &kDm9,    &kBbMaj7, &kBbMaj7, &kGm9, &kGm9, &kA7, &kA7, // answer
    &kBbMaj7, &kBbMaj7, &kDm9,    &kDm9,                              // outro
};

// A dry stereo mix plus the send that feeds the room.
struct Mix {
    Mix() : left(samples_for(kLength, kRate)), right(left.size()), send(left.size()) {}
    // Renders `sample(t)` for `duration` seconds from `start`, panned (-1 left .. 1 right).
    template <class F>
    void add(double start, double duration, float pan, float send_level, F sample) {
        const float angle = static_cast<float>((pan + 1.0f) * kPi / 4.0);
        const float gl = std::cos(angle), gr = std::sin(angle);
        const size_t first = samples_for(start, kRate);
        const size_t count = samples_for(duration, kRate);
        for (size_t i = 0; i < count && first + i < left.size(); ++i) {
            const float v = sample(static_cast<double>(i) / kRate);
            left[first + i] += v * gl;
            right[first + i] += v * gr;
            send[first + i] += v * send_level;
        }
    }
    Buffer left, right, send;
};

void pad_chord(Mix& mix, double start, double length, const Chord& chord, float level, Rng& rng) {
    constexpr double kRelease = 2.4;
    const float detune[3] = {-0.07f, 0.0f, 0.07f}; // semitones
    const float pans[3] = {-0.6f, 0.0f, 0.6f};
    for (int tone : chord.tones) {
        for (int v = 0; v < 3; ++v) {
            Osc osc;
            osc.phase = rng.uniform();
            Svf filter;
            const double lfo_phase = rng.uniform();
            const float hz = note_hz(tone + detune[v]);
            mix.add(start, length + kRelease, pans[v], 0.55f, [&](double t) {
                const double lfo = std::sin(kTau * (0.07 * (start + t) + lfo_phase));
                const float cutoff = static_cast<float>(700.0 + 320.0 * lfo);
                return level * filter.lowpass(osc.saw(hz, kRate), cutoff, 0.8f, kRate) *
                       env_adsr(t, length, 1.6, 1.2, 0.8f, kRelease);
            });
        }
    }
}

// The slow pulse: a round sub note on beats one and three, a soft heartbeat on one.
void pulse_bar(Mix& mix, double start, const Chord& chord, float level) {
    for (int beat : {0, 2}) {
        Osc sub, tri;
        const float hz = note_hz(chord.root);
        mix.add(start + beat * kBeat, 1.8, 0.0f, 0.1f, [&, hz](double t) {
            return level * (0.8f * sub.sine(hz, kRate) + 0.2f * tri.triangle(hz * 2.0f, kRate)) *
                   env_hit(t, 0.02, 0.45);
        });
    }
    Osc heart;
    mix.add(start, 0.5, 0.0f, 0.05f, [&](double t) {
        return 0.9f * level * heart.sine(glide(t, 75.0f, 42.0f, 0.05), kRate) *
               env_hit(t, 0.004, 0.12);
    });
}

struct Note {
    double beat; // from the start of the tune
    double beats;
    int midi;
};

// A breathy flute with delayed vibrato, sung on its own bus so it can have an echo.
void flute(Mix& bus, const Note& n, float level, Rng& rng) {
    const double start = n.beat * kBeat, length = n.beats * kBeat * 0.96;
    Osc tone, vibrato;
    Svf breath_filter;
    Rng breath(rng.next());
    const float hz = note_hz(n.midi);
    bus.add(start, length + 0.5, 0.15f, 0.5f, [&](double t) {
        const float depth = 0.006f * ramp(t, 0.25, 0.7);
        const float f = hz * (1.0f + depth * vibrato.sine(5.0, kRate));
        const float phase_tone = tone.sine(f, kRate);
        const float body = phase_tone + 0.22f * phase_tone * phase_tone - 0.11f;
        const float air = breath_filter.bandpass(breath.bipolar(), hz * 2.0f, 2.0f, kRate);
        return level * (body + 0.12f * air) * env_adsr(t, length, 0.09, 0.3, 0.8f, 0.4);
    });
}

// A glassy FM bell.
void bell(Mix& mix, double start, int midi, float pan, float level) {
    const float hz = note_hz(midi);
    mix.add(start, 2.5, pan, 0.7f, [=](double t) {
        const double index = 1.1 * std::exp(-t / 0.25);
        return level *
               static_cast<float>(std::sin(kTau * hz * t + index * std::sin(kTau * hz * 3.5 * t))) *
               env_hit(t, 0.003, 0.7);
    });
}

// A cricket: a few quick pulses of a high tone.
void cricket(Mix& mix, double start, float pan, float level, float hz) {
    mix.add(start, 0.13, pan, 0.3f, [=](double t) {
        const double gate = std::max(0.0, std::sin(kTau * 28.0 * t));
        return level * static_cast<float>(gate * gate * std::sin(kTau * hz * t)) *
               (1.0f - ramp(t, 0.08, 0.13));
    });
}

// The tune's melody, in beats from the start: the theme from bar 4, its answer from
// bar 12, a last phrase over the outro.
const std::vector<Note> kMelody = {
    {16, 2, 69}, {18, 1, 72}, {19, 1, 74}, {20, 3, 76}, {23, 1, 74},              // Dm
    {24, 2, 77}, {26, 1, 76}, {27, 1, 74}, {28, 2, 72}, {30, 2, 69},              // Bb
    {32, 2, 70}, {34, 1, 69}, {35, 1, 67}, {36, 2, 69}, {38, 2, 74},              // Gm
    {40, 3, 73}, {43, 1, 76}, {44, 4, 69},                                        // A
    {48, 1, 74}, {49, 1, 76}, {50, 2, 77}, {52, 3, 81}, {55, 1, 79},              // Dm
    {56, 2, 77}, {58, 2, 74}, {60, 1, 77}, {61, 1, 76}, {62, 2, 74},              // Bb
    {64, 2, 79}, {66, 1, 77}, {67, 1, 74}, {68, 2, 70}, {70, 2, 74},              // Gm
    {72, 2, 76}, {74, 1, 73}, {75, 1, 76}, {76, 2, 81}, {78, 1, 79}, {79, 1, 76}, // A
    {80, 4, 74}, {84, 2, 77}, {86, 2, 76},                                        // Bb
    {88, 7, 74},                                                                  // Dm
};

} // namespace

Stereo render_menu_theme() {
    Rng rng(0x4D454E55);
    Mix mix, melody;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = *kProgression[bar];
        const double start = bar * kBar;
        const bool held = bar > 0 && kProgression[bar - 1] == &chord;
        // A chord held over two bars is struck once and sustained.
        if (!held) {
            const int bars = bar + 1 < kBars && kProgression[bar + 1] == &chord ? 2 : 1;
            pad_chord(mix, start, bars * kBar, chord, bar < 2 ? 0.05f : 0.06f, rng);
        }
        if (bar >= 2 && bar < 22) pulse_bar(mix, start, chord, bar < 4 ? 0.12f : 0.2f);
        if (bar >= 12 && bar < 20)
            for (int i = 0; i < 8; ++i)
                if (i % 2 == 0 || bar % 2 == 1)
                    bell(mix, start + i * kBeat / 2, chord.arpeggio[i % 4], i % 2 ? 0.5f : -0.5f,
                         0.05f);
    }
    for (const Note& n : kMelody) flute(melody, n, 0.16f, rng);
    echo(melody.left, kRate, 3 * kBeat / 4, 0.3f, 0.35f, 3000.0f);
    echo(melody.right, kRate, kBeat, 0.3f, 0.35f, 3000.0f);
    for (size_t i = 0; i < mix.left.size(); ++i) {
        mix.left[i] += melody.left[i];
        mix.right[i] += melody.right[i];
        mix.send[i] += melody.send[i];
    }

    // Night air: crickets, thinning out while the melody sings, and a slow wind.
    for (double t = 0.8; t < kBars * kBar + 2.0; t += rng.range(0.9f, 2.4f)) {
        const bool busy = t > 12.0 && t < 60.0;
        if (busy && rng.uniform() < 0.6f) continue;
        const float hz = rng.range(4100.0f, 4700.0f);
        const int chirps = 2 + rng.below(3);
        const float pan = rng.range(-0.9f, 0.9f);
        for (int c = 0; c < chirps; ++c) cricket(mix, t + c * 0.16, pan, 0.012f, hz);
    }
    PinkNoise wind_noise(0x57494E44);
    Svf wind_filter;
    mix.add(0.0, kLength, 0.0f, 0.2f, [&](double t) {
        const double gust = 0.5 + 0.5 * std::sin(kTau * t / 17.0);
        return 0.05f * static_cast<float>(gust) *
               wind_filter.lowpass(wind_noise.next(), 450.0f, 0.7f, kRate) * ramp(t, 0.0, 4.0) *
               (1.0f - ramp(t, kBars * kBar - 2.0, kBars * kBar + 3.0));
    });

    reverb_send(mix.send, mix.left, mix.right, kRate, {.room = 0.88f, .damp = 0.5f, .wet = 1.2f});

    Stereo out{std::move(mix.left), std::move(mix.right)};
    const float loud =
        std::max(peak_rms_db(out.left, kRate, 1.0), peak_rms_db(out.right, kRate, 1.0));
    const float gain = db_to_gain(-16.0f - loud);
    for (size_t i = 0; i < out.left.size(); ++i) out.left[i] *= gain, out.right[i] *= gain;
    limit_stereo(out.left, out.right, kRate, -1.5f);
    fade_in(out.left, samples_for(0.01, kRate));
    fade_in(out.right, samples_for(0.01, kRate));
    fade_out(out.left, samples_for(3.0, kRate));
    fade_out(out.right, samples_for(3.0, kRate));
    return out;
}

} // namespace synth
