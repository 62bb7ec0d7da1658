/*
 * Computes sound one sample at a time: oscillators, noise sources and filters keep their state in
 * the caller's object and move on by one sample per call, while the envelopes, ramps and Modal
 * depend only on the time passed in. A stateful object therefore serves one voice and must be
 * called exactly once per sample, in order, at one rate. render supplies that order by calling the
 * generator for sample 0, 1, 2 and so on, and render_loop builds on render.
 */
#include "synth_dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

float note_hz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}
float db_to_gain(float db) {
    return std::pow(10.0f, db / 20.0f);
}
// The floor of 1e-9 turns silence into -180 dB instead of minus infinity.
float gain_to_db(float gain) {
    return 20.0f * std::log10(std::max(gain, 1e-9f));
}
size_t samples_for(double seconds, int rate) {
    return static_cast<size_t>(std::lround(std::max(0.0, seconds) * rate));
}

namespace {

// Smooths the jump of a naive waveform over the sample either side of it.
double poly_blep(double t, double dt) {
    // At the wrap itself, t = 0 gives -1, so saw returns 2 * 0 - 1 + 1 = 0, the middle of its
    // jump. With dt = 0 neither branch is taken, so nothing is divided by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

double Osc::advance(double hz, int rate) {
    const double current = phase;
    phase += hz / rate;
    // Taking off the floor also wraps a negative frequency: a phase of -0.25 becomes 0.75.
    phase -= std::floor(phase);
    return current;
}

float Osc::sine(double hz, int rate) {
    return static_cast<float>(std::sin(kTau * advance(hz, rate)));
}

float Osc::sine_pm(double hz, int rate, float offset) {
    return static_cast<float>(std::sin(kTau * (advance(hz, rate) + offset)));
}

float Osc::saw(double hz, int rate) {
    // The cap of half a cycle keeps the zones after and before the jump from overlapping.
    const double dt = std::min(0.5, std::abs(hz) / rate);
    const double t = advance(hz, rate);
    return static_cast<float>(2.0 * t - 1.0 - poly_blep(t, dt));
}

float Osc::square(double hz, int rate, float width) {
    const double dt = std::min(0.5, std::abs(hz) / rate);
    const double t = advance(hz, rate);
    double v = t < width ? 1.0 : -1.0;
    v += poly_blep(t, dt);
    // The phase is measured again from the falling edge, so the same correction fits there with
    // its sign reversed.
    double falling = t - width;
    falling -= std::floor(falling);
    v -= poly_blep(falling, dt);
    return static_cast<float>(v);
}

float Osc::triangle(double hz, int rate) {
    const double t = advance(hz, rate);
    return static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
}

float PinkNoise::next() {
    // Paul Kellet's filter bank: -3 dB per octave within a fraction of a dB.
    const float white = rng.bipolar();
    b[0] = 0.99886f * b[0] + white * 0.0555179f;
    b[1] = 0.99332f * b[1] + white * 0.0750759f;
    b[2] = 0.96900f * b[2] + white * 0.1538520f;
    b[3] = 0.86650f * b[3] + white * 0.3104856f;
    b[4] = 0.55000f * b[4] + white * 0.5329522f;
    b[5] = -0.7616f * b[5] - white * 0.0168980f;
    const float pink = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + white * 0.5362f;
    // Stored after the sum, so b[6] adds the previous sample's noise; moving it up would change
    // the spectrum.
    b[6] = white * 0.115926f;
    return pink * 0.11f;
}

float BrownNoise::next() {
    // The leak alone bounds last at 0.06 / 0.005 = 12, so the clamp is what keeps the output in
    // range; last itself stays unclamped.
    last = 0.995f * last + 0.06f * rng.bipolar();
    return std::clamp(last * 3.0f, -1.0f, 1.0f);
}

// One pass updates all three outputs. To use two of them for the same sample, call run once and
// read the fields, because each wrapper call advances the state again.
void Svf::run(float x, float cutoff, float q, int rate) {
    // Stopping at 0.45 of the rate keeps the tangent below its pole at half the rate.
    const float fc = std::clamp(cutoff, 10.0f, 0.45f * rate);
    const float g = std::tan(static_cast<float>(kPi) * fc / rate);
    const float k = 1.0f / std::max(q, 0.05f);
    const float a1 = 1.0f / (1.0f + g * (g + k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = x - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    low = v2;
    band = v1;
    high = x - k * v1 - v2;
}

float OnePole::lowpass(float x, float cutoff, int rate) {
    const float a = 1.0f - std::exp(-static_cast<float>(kTau) * cutoff / rate);
    z += a * (x - z);
    return z;
}

float env_hit(double t, double attack, double decay) {
    if (t < 0.0) return 0.0f;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

float env_adsr(double t, double length, double attack, double decay, float sustain,
               double release) {
    if (t < 0.0) return 0.0f;
    auto held = [&](double u) -> double {
        if (u < attack) return u / attack;
        const double d = (u - attack) / decay;
        return sustain + (1.0 - sustain) * std::exp(-d);
    };
    if (t < length) return static_cast<float>(held(t));
    // The release starts from the level reached at length, even in mid-attack: with length 0.05
    // and attack 0.1 it falls from 0.5, without a jump.
    const double r = (t - length) / release;
    return r >= 1.0 ? 0.0f : static_cast<float>(held(length) * (1.0 - r) * (1.0 - r));
}

float ramp(double t, double start, double end) {
    if (t <= start) return 0.0f;
    if (t >= end) return 1.0f;
    const double u = (t - start) / (end - start);
    return static_cast<float>(u * u * (3.0 - 2.0 * u));
}

float glide(double t, float from, float to, double tau) {
    return to + (from - to) * static_cast<float>(std::exp(-std::max(0.0, t) / tau));
}

float soft_clip(float x) {
    return std::tanh(x);
}

Buffer render(double seconds, int rate, const std::function<float(double)>& sample) {
    Buffer out(samples_for(seconds, rate));
    for (size_t i = 0; i < out.size(); ++i) out[i] = sample(static_cast<double>(i) / rate);
    return out;
}

Buffer render_loop(double period, int rate, const std::function<float(double)>& sample) {
    const size_t n = samples_for(period, rate);
    // With a period of 1 s at 22050 Hz, 44100 samples are rendered and 22050 to 44099 are kept.
    Buffer twice = render(2.0 * n / rate, rate, sample);
    return Buffer(twice.begin() + n, twice.end());
}

float Modal::at(double t) const {
    if (t < 0.0) return 0.0f;
    double sum = 0.0;
    for (const Partial& p : partials)
        sum += p.gain * std::exp(-t / p.decay) * std::sin(kTau * p.hz * t);
    return static_cast<float>(sum);
}

} // namespace synth
