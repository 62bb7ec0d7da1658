// Voices of the enemies: a moan and a scream made by formant filtering a buzzing
// source (with a growl under it so they sound alien, not human), the power-down of a
// dying machine-creature, and a wet splat.
#include "synth_fx.h"
#include "synth_sounds.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

struct Vowel {
    float f1, f2, f3;
};
constexpr Vowel kAh{730.0f, 1200.0f, 2650.0f};
constexpr Vowel kOh{460.0f, 820.0f, 2800.0f};
constexpr Vowel kOo{330.0f, 700.0f, 2500.0f};
constexpr Vowel kAe{820.0f, 1750.0f, 2950.0f};

Vowel blend(const Vowel& a, const Vowel& b, float u) {
    return {a.f1 + (b.f1 - a.f1) * u, a.f2 + (b.f2 - a.f2) * u, a.f3 + (b.f3 - a.f3) * u};
}

// Three resonances of a vocal tract, each with the bandwidth of a real formant.
struct Formants {
    float run(float source, const Vowel& v, int rate) {
        return 1.0f * f1.bandpass(source, v.f1, v.f1 / 90.0f, rate) +
               0.55f * f2.bandpass(source, v.f2, v.f2 / 110.0f, rate) +
               0.3f * f3.bandpass(source, v.f3, v.f3 / 150.0f, rate);
    }
    Svf f1, f2, f3;
};

// Hurt enemy: a low, wavering "ah-oh-oo" groan.
Buffer make_moan(int rate) {
    Osc voice, vibrato, growl;
    Formants tract;
    Rng rng(0x4D4F414E);
    return render(0.95, rate, [&](double t) {
        const float pitch =
            glide(t, 138.0f, 92.0f, 0.45) * (1.0f + 0.03f * vibrato.sine(5.2, rate));
        // Amplitude modulation at half the pitch adds the subharmonic of a rough throat.
        const float rough = 1.0f + 0.6f * growl.sine(pitch * 0.5f, rate);
        const float source = voice.saw(pitch, rate) * rough + 0.15f * rng.bipolar();
        const float u = static_cast<float>(std::min(1.0, t / 0.9));
        const Vowel v = u < 0.5f ? blend(kAh, kOh, u * 2.0f) : blend(kOh, kOo, u * 2.0f - 1.0f);
        return soft_clip(1.5f * tract.run(source, v, rate)) *
               env_adsr(t, 0.6, 0.09, 0.2, 0.8f, 0.33);
    });
}

// Scream of a hit enemy (and of the jinn when shot): a shrill, harsh shriek.
Buffer make_scrm(int rate) {
    Osc voice, vibrato;
    Formants tract;
    Rng rng(0x5343524D);
    return render(0.6, rate, [&](double t) {
        const float contour =
            t < 0.06 ? 420.0f + 380.0f * float(t / 0.06) : glide(t - 0.06, 800.0f, 480.0f, 0.4);
        const float pitch = contour * (1.0f + 0.045f * vibrato.sine(13.0, rate));
        const float source = voice.saw(pitch, rate) + 0.35f * rng.bipolar();
        const Vowel v = blend(kAe, kAh, ramp(t, 0.1, 0.55));
        return soft_clip(2.2f * tract.run(source, v, rate)) *
               env_adsr(t, 0.42, 0.015, 0.1, 0.75f, 0.17);
    });
}

// A dying enemy: its drive winds down in a falling, wobbling groan while loose parts
// clatter off.
Buffer make_death(int rate) {
    Osc saw, square, wobble;
    Svf tone;
    Rng rng(0x44454154);
    std::vector<std::pair<double, Modal>> parts;
    for (int i = 0; i < 6; ++i) {
        const float f = rng.range(1400.0f, 3800.0f);
        parts.push_back(
            {rng.range(0.05f, 0.5f),
             Modal{{{f, 0.5f, 0.02f}, {f * 1.47f, 0.3f, 0.014f}, {f * 2.13f, 0.2f, 0.009f}}}});
    }
    Buffer out = render(1.25, rate, [&](double t) {
        const float wobble_rate = glide(t, 9.0f, 3.0f, 0.5);
        const float pitch =
            glide(t, 330.0f, 36.0f, 0.33) * (1.0f + 0.06f * wobble.sine(wobble_rate, rate));
        const float drive = 0.6f * saw.saw(pitch, rate) + 0.4f * square.square(pitch * 0.5f, rate);
        float v = tone.lowpass(drive, glide(t, 3600.0f, 240.0f, 0.35), 1.6f, rate) *
                  env_hit(t, 0.005, 0.45);
        for (const auto& [at, part] : parts) v += 0.25f * part.at(t - at);
        return soft_clip(1.3f * v);
    });
    reverb(out, rate, {.room = 0.6f, .wet = 0.2f});
    return out;
}

// Gore: a soft thud, a squelch and a few drips.
Buffer make_meat(int rate) {
    Osc thud, drip;
    Svf squelch_filter;
    OnePole wobble;
    Rng rng(0x4D454154);
    const double drips[] = {0.11 + rng.range(0.0f, 0.04f), 0.2 + rng.range(0.0f, 0.05f),
                            0.3 + rng.range(0.0f, 0.05f)};
    return render(0.45, rate, [&](double t) {
        const float body = thud.sine(glide(t, 150.0f, 55.0f, 0.03), rate) * env_hit(t, 0.002, 0.05);
        const float cutoff = 900.0f + 25000.0f * wobble.lowpass(rng.bipolar(), 25.0f, rate);
        const float squelch = squelch_filter.bandpass(
                                  rng.bipolar(), std::clamp(cutoff, 250.0f, 1800.0f), 3.0f, rate) *
                              env_hit(t, 0.005, 0.1);
        float drops = 0.0f;
        for (double at : drips) {
            const double u = t - at;
            if (u >= 0.0 && u < 0.04)
                drops += drip.sine(glide(u, 950.0f, 330.0f, 0.01), rate) * env_hit(u, 0.001, 0.01);
        }
        return 1.0f * body + 1.6f * squelch + 0.35f * drops;
    });
}

const SoundRecipe kCreatures[] = {
    {"moan", -14.0f, false, make_moan},
    {"scrm", -13.0f, false, make_scrm},
    {"death", -13.0f, false, make_death},
    {"meat", -14.0f, false, make_meat},
};

} // namespace

std::span<const SoundRecipe> creature_sounds() {
    return kCreatures;
}

} // namespace synth
