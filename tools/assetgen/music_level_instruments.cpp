// The level module's instruments. Pitched ones are exact-period loops built from
// harmonics (so the loop point is seamless and nothing aliases); drums are one-shots.
#include "synth_fx.h"
#include "synth_music.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

constexpr int kDrumRate = 44100;

struct LoopVoice {
    int cycles; // whole cycles within the loop: keeps the loop seamless
    float gain;
    bool odd_only; // square-like instead of saw-like
};

// Sum of band-limited saw or square voices over one loop of `length` samples, with
// the harmonics shaped by a resonant low-pass response at `cutoff`.
Buffer harmonic_loop(size_t length, int rate, const std::vector<LoopVoice>& voices, float cutoff,
                     float resonance) {
    Buffer out(length, 0.0f);
    for (const LoopVoice& v : voices) {
        const double f0 = double(v.cycles) * rate / length;
        for (int k = 1; f0 * k < 0.45 * rate; ++k) {
            if (v.odd_only && k % 2 == 0) continue;
            const double x = f0 * k / cutoff;
            // Second-order low-pass magnitude with a bump of `resonance` at the cutoff.
            const double response =
                1.0 / std::sqrt((1 - x * x) * (1 - x * x) + x * x / (resonance * resonance));
            const double amp = v.gain * response / k;
            if (amp < 1e-5) continue;
            const double step = kTau * v.cycles * k / length;
            for (size_t i = 0; i < length; ++i)
                out[i] += static_cast<float>(amp * std::sin(step * i));
        }
    }
    return out;
}

std::vector<int16_t> to_pcm(const Buffer& x, float peak_target) {
    float peak = 0.0f;
    for (float v : x) peak = std::max(peak, std::abs(v));
    const float gain = peak > 0.0f ? peak_target / peak : 0.0f;
    std::vector<int16_t> out(x.size());
    for (size_t i = 0; i < x.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(x[i] * gain * 32767.0f));
    return out;
}

xm::Sample looped(const Buffer& x, int rate, double cycles_per_loop, float peak) {
    xm::Sample s;
    s.data = to_pcm(x, peak);
    s.rate = rate;
    const double hz = cycles_per_loop * rate / x.size();
    s.root_midi = 69.0 + 12.0 * std::log2(hz / 440.0);
    s.loop = true;
    s.loop_start = 0;
    s.loop_length = static_cast<uint32_t>(x.size());
    return s;
}

xm::Sample one_shot(Buffer x, int rate, double root_midi, float peak) {
    fade_out(x, samples_for(0.005, rate));
    xm::Sample s;
    s.data = to_pcm(x, peak);
    s.rate = rate;
    s.root_midi = root_midi;
    return s;
}

xm::Instrument kick() {
    Osc body;
    Svf click_filter;
    Rng rng(0x4B49434B);
    Buffer x = render(0.45, kDrumRate, [&](double t) {
        const float thump =
            body.sine(glide(t, 170.0f, 44.0f, 0.035), kDrumRate) * env_hit(t, 0.001, 0.17);
        const float click =
            click_filter.lowpass(rng.bipolar(), 4000.0f, 0.7f, kDrumRate) * env_hit(t, 0.0, 0.003);
        return soft_clip(1.8f * thump + 0.6f * click);
    });
    return {"kick", one_shot(x, kDrumRate, 60.0, 0.95f), {}, 0};
}

xm::Instrument snare() {
    Osc tone;
    Svf noise_filter;
    Rng rng(0x534E4152);
    Buffer x = render(0.32, kDrumRate, [&](double t) {
        const float body =
            tone.sine(glide(t, 240.0f, 175.0f, 0.02), kDrumRate) * env_hit(t, 0.001, 0.05);
        const float rattle = noise_filter.highpass(rng.bipolar(), 1400.0f, 0.6f, kDrumRate) *
                             env_hit(t, 0.001, 0.085);
        return soft_clip(1.2f * (0.8f * body + rattle));
    });
    reverb(x, kDrumRate, {.room = 0.5f, .wet = 0.25f});
    return {"snare", one_shot(x, kDrumRate, 60.0, 0.9f), {}, 0};
}

// Six detuned square waves, high-passed: the metallic wash of an electronic hat.
Buffer hat_wash(double seconds, double decay, uint64_t seed) {
    constexpr float kMetal[] = {317.0f, 449.0f, 535.0f, 601.0f, 813.0f, 1047.0f};
    Osc squares[6];
    Svf tone;
    Rng rng(seed);
    return render(seconds, kDrumRate, [&](double t) {
        float metal = 0.0f;
        for (int i = 0; i < 6; ++i) metal += squares[i].square(kMetal[i] * 2.3f, kDrumRate);
        const float sizzle = 0.4f * metal / 6.0f + 0.6f * rng.bipolar();
        return tone.highpass(sizzle, 7000.0f, 0.9f, kDrumRate) * env_hit(t, 0.0005, decay);
    });
}

xm::Instrument hat() {
    return {"hat", one_shot(hat_wash(0.09, 0.018, 0x484154), kDrumRate, 60.0, 0.8f), {}, 0};
}
xm::Instrument open_hat() {
    return {"open hat", one_shot(hat_wash(0.6, 0.16, 0x4F484154), kDrumRate, 60.0, 0.8f), {}, 0};
}

// Bass: a growling saw with a sub-octave square, built near the pitch it is played at.
xm::Instrument bass() {
    constexpr int kRate = 22050;
    constexpr size_t kLength = 16384;
    const Buffer x =
        harmonic_loop(kLength, kRate, {{32, 1.0f, false}, {16, 0.5f, true}}, 700.0f, 2.2f);
    xm::Instrument ins{
        "bass", looped(x, kRate, 32, 0.9f), {{{0, 64}, {3, 54}, {18, 40}, {60, 34}}, 3}, 3000};
    return ins;
}

// Lead: two slightly detuned saws and an octave of square, bright but not shrill.
xm::Instrument lead() {
    constexpr size_t kLength = 16384;
    const Buffer x =
        harmonic_loop(kLength, 44100, {{256, 1.0f, false}, {257, 0.8f, false}, {128, 0.35f, true}},
                      2600.0f, 1.3f);
    xm::Instrument ins{
        "lead", looped(x, 44100, 256, 0.85f), {{{0, 0}, {2, 64}, {12, 48}, {40, 42}}, 3}, 900};
    ins.vibrato_depth = 3;
    ins.vibrato_rate = 22;
    ins.vibrato_sweep = 60;
    return ins;
}

// Pad: a dark cloud of three detuned saws and a sub-octave, swelling in slowly.
xm::Instrument pad() {
    constexpr size_t kLength = 32768;
    const Buffer x = harmonic_loop(
        kLength, 44100,
        {{256, 1.0f, false}, {257, 0.9f, false}, {255, 0.9f, false}, {128, 0.6f, false}}, 1400.0f,
        0.9f);
    return {"pad", looped(x, 44100, 256, 0.8f), {{{0, 0}, {50, 44}, {100, 52}}, 2}, 600};
}

// Pluck for arpeggios: a short FM tine, glassy and cold.
xm::Instrument pluck() {
    Osc carrier, modulator;
    const float hz = note_hz(76);
    Buffer x = render(0.7, 44100, [&](double t) {
        const float index = 1.2f * env_hit(t, 0.0, 0.08);
        const float mod = modulator.sine(hz * 3.0f, 44100);
        return carrier.sine_pm(hz, 44100, index * mod) * env_hit(t, 0.002, 0.2);
    });
    return {"pluck", one_shot(x, 44100, 76.0, 0.85f), {}, 0};
}

} // namespace

std::vector<xm::Instrument> level_instruments() {
    return {kick(), snare(), hat(), open_hat(), bass(), lead(), pad(), pluck()};
}

} // namespace synth
