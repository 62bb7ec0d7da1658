// Building blocks of the sound and music generators: oscillators, noise,
// filters, envelopes and shapers. Everything works on float samples in [-1, 1]
// at a caller-chosen rate; nothing here keeps global state, so generators may
// run side by side in threads and still give the same bytes.
#pragma once

#include "splitmix.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace synth {

using Buffer = std::vector<float>;

constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2.0 * kPi;

using Rng = assetgen::SplitMix;

float note_hz(float midi); // MIDI note number to Hz (A4 = 69 = 440 Hz)
float db_to_gain(float db);
float gain_to_db(float gain);
size_t samples_for(double seconds, int rate);

// Phase-accumulating oscillator; the frequency may change every sample, which is how
// sweeps and FM are made. Phase is in cycles.
struct Osc {
    double phase = 0.0;
    float sine(double hz, int rate);
    float saw(double hz, int rate);                        // band-limited (polyBLEP)
    float square(double hz, int rate, float width = 0.5f); // band-limited pulse
    float triangle(double hz, int rate);
    // Sine with an extra phase offset in cycles (for FM: offset = index * modulator).
    float sine_pm(double hz, int rate, float offset);

  private:
    double advance(double hz, int rate);
};

struct PinkNoise {
    explicit PinkNoise(uint64_t seed) : rng(seed) {}
    float next();
    Rng rng;
    float b[7] = {};
};

// Integrated white noise, leaky so it never drifts off: a deep rumble source.
struct BrownNoise {
    explicit BrownNoise(uint64_t seed) : rng(seed) {}
    float next();
    Rng rng;
    float last = 0.0f;
};

// State-variable filter in its trapezoidal form: stable while the cutoff moves every
// sample, which filter sweeps rely on. q = 0.707 is flat; higher rings.
struct Svf {
    void run(float x, float cutoff, float q, int rate);
    float lowpass(float x, float cutoff, float q, int rate) {
        run(x, cutoff, q, rate);
        return low;
    }
    float bandpass(float x, float cutoff, float q, int rate) {
        run(x, cutoff, q, rate);
        return band;
    }
    float highpass(float x, float cutoff, float q, int rate) {
        run(x, cutoff, q, rate);
        return high;
    }
    float ic1 = 0.0f, ic2 = 0.0f;
    float low = 0.0f, band = 0.0f, high = 0.0f;
};

struct OnePole {
    float lowpass(float x, float cutoff, int rate);
    float highpass(float x, float cutoff, int rate) { return x - lowpass(x, cutoff, rate); }
    float z = 0.0f;
};

// Linear attack, then exponential decay with the time constant `decay` (seconds).
float env_hit(double t, double attack, double decay);
// Attack, decay to sustain, hold until `length`, then release; t and times in seconds.
float env_adsr(double t, double length, double attack, double decay, float sustain, double release);
// 0 before `start`, 1 after `end`, smooth in between.
float ramp(double t, double start, double end);
// Exponential glide from `from` to `to` with time constant `tau`.
float glide(double t, float from, float to, double tau);

float soft_clip(float x);

// Renders `seconds` of audio, calling `sample(t)` once per sample in time order.
Buffer render(double seconds, int rate, const std::function<float(double)>& sample);

// A seamless loop of `period` seconds whose sources all repeat with that period:
// renders two periods and keeps the second, so filters and reverbs have settled
// into the same state at the seam as at the start.
Buffer render_loop(double period, int rate, const std::function<float(double)>& sample);

// Bright inharmonic percussion made of a few decaying partials (metal clanks, chimes).
struct Modal {
    struct Partial {
        float hz, gain, decay;
    };
    float at(double t) const; // sum of the partials at time t after the strike
    std::vector<Partial> partials;
};

} // namespace synth
