// Sounds of the level itself: the jinn's steps, doors, teleports, the boss alarm
// and the turret servo (loops), and the pickups' chimes.
#include "synth_fx.h"
#include "synth_sounds.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

// Walking: two steps on stone, a soft heel thump with a gritty scuff each, a little
// different from each other. Repeats while a walk key is held; both steps have died
// away before the end, so the repeat is seamless.
Buffer make_carres(int rate) {
    struct Step {
        double at;
        float pitch, scuff_hz, level;
    };
    const Step steps[] = {{0.01, 92.0f, 1150.0f, 1.0f}, {0.385, 84.0f, 1350.0f, 0.85f}};
    Osc heel;
    Svf scuff_filter, grit_filter;
    Rng rng(0x43415252);
    return render(0.75, rate, [&](double t) {
        float v = 0.0f;
        const float noise = rng.bipolar();
        for (const Step& s : steps) {
            const double u = t - s.at;
            if (u < 0.0 || u > 0.3) continue;
            const float thump =
                heel.sine(glide(u, s.pitch * 1.6f, s.pitch, 0.01), rate) * env_hit(u, 0.002, 0.025);
            const float scuff =
                scuff_filter.bandpass(noise, s.scuff_hz, 0.9f, rate) * env_hit(u, 0.006, 0.035);
            const float grit =
                grit_filter.highpass(noise, 4200.0f, 0.7f, rate) * env_hit(u, 0.001, 0.012);
            v += s.level * (0.9f * thump + 0.9f * scuff + 0.25f * grit);
        }
        return v;
    });
}

// Doors and wall lifts: a pneumatic hiss, the motor hum and rollers, and the clunk
// of the leaf reaching its stop.
Buffer make_doormove2(int rate) {
    Osc motor, motor2, thud;
    Svf hiss_filter, motor_filter, roll_filter;
    Rng rng(0x444F4F52);
    BrownNoise brown(0x444F4F53);
    const Modal clank{{{690.0f, 0.5f, 0.06f}, {1130.0f, 0.35f, 0.04f}, {1890.0f, 0.25f, 0.03f}}};
    return render(0.95, rate, [&](double t) {
        const float hiss =
            hiss_filter.highpass(rng.bipolar(), 3000.0f, 0.7f, rate) * env_hit(t, 0.01, 0.06);
        const float moving = ramp(t, 0.03, 0.12) * (1.0f - ramp(t, 0.68, 0.76));
        const float hum = motor_filter.lowpass(
            motor.saw(72.0, rate) + 0.6f * motor2.saw(145.0, rate), 600.0f, 1.0f, rate);
        const float rollers = roll_filter.lowpass(brown.next(), 280.0f, 0.8f, rate) *
                              (0.6f + 0.4f * std::sin(float(kTau) * 17.0f * float(t)));
        const double stop = t - 0.74;
        const float clunk = stop < 0.0 ? 0.0f
                                       : 0.8f * thud.sine(glide(stop, 140.0f, 75.0f, 0.02), rate) *
                                                 env_hit(stop, 0.001, 0.05) +
                                             0.5f * clank.at(stop);
        return 0.5f * hiss + moving * (0.5f * hum + 0.9f * rollers) + clunk;
    });
}

// Teleport: an inharmonic FM shimmer rushing upwards with sparks around it.
Buffer make_tel(int rate) {
    Osc carriers[3], modulators[3];
    Svf rush_filter;
    PinkNoise pink(0x54454C);
    Rng rng(0x54454D);
    std::vector<std::pair<double, float>> sparks;
    for (int i = 0; i < 14; ++i)
        sparks.push_back({rng.range(0.05f, 0.8f), rng.range(2800.0f, 6500.0f)});
    Buffer out = render(1.0, rate, [&](double t) {
        const float sweep = 180.0f * std::pow(2.0f, 3.2f * ramp(t, 0.0, 0.7));
        const float detune[3] = {1.0f, 1.007f, 0.993f};
        float shimmer = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float f = sweep * detune[i];
            shimmer += carriers[i].sine_pm(f, rate, 0.3f * modulators[i].sine(f * 1.414f, rate));
        }
        const float env = env_adsr(t, 0.55, 0.05, 0.3, 0.8f, 0.4);
        const float rush = rush_filter.bandpass(pink.next(), sweep * 2.0f, 1.5f, rate) * env;
        float sparkle = 0.0f;
        for (const auto& [at, hz] : sparks) {
            const double u = t - at;
            if (u >= 0.0 && u < 0.12)
                sparkle += std::sin(float(kTau) * hz * float(u)) * env_hit(u, 0.001, 0.02);
        }
        return 0.3f * shimmer * env + 0.9f * rush + 0.18f * sparkle;
    });
    echo(out, rate, 0.11, 0.4, 0.35f, 4000.0f);
    return out;
}

// A struck bell: FM with an inharmonic ratio, its brightness dying faster than its body.
float bell(double t, float hz, float ratio, float brightness, double decay) {
    if (t < 0.0) return 0.0f;
    const double index = brightness * std::exp(-t / (decay * 0.4));
    const double mod = std::sin(kTau * hz * ratio * t);
    return static_cast<float>(std::sin(kTau * hz * t + index * mod) * env_hit(t, 0.002, decay));
}

// Arrival in the shop after a finished level: sparks of current, a rising swell and
// a bright chord blooming out of it.
Buffer make_el(int rate) {
    Osc swell_osc[3];
    Svf swell_filter, arc_filter;
    Rng rng(0x454C);
    const float chord[] = {note_hz(62), note_hz(66), note_hz(69), note_hz(76)}; // D F# A E: D add9
    Buffer out = render(2.0, rate, [&](double t) {
        float swell = 0.0f;
        for (int i = 0; i < 3; ++i)
            swell += swell_osc[i].saw(chord[i] * 0.5f * (1.0f + 0.004f * i), rate);
        swell = swell_filter.lowpass(swell, 300.0f + 3000.0f * ramp(t, 0.0, 0.55), 1.2f, rate) *
                ramp(t, 0.0, 0.55) * (1.0f - ramp(t, 0.55, 0.7));
        const float arcs = t < 0.5 && rng.uniform() < 0.25f
                               ? arc_filter.highpass(rng.bipolar(), 2500.0f, 0.8f, rate)
                               : arc_filter.highpass(0.0f, 2500.0f, 0.8f, rate);
        float bloom = 0.0f;
        for (int i = 0; i < 4; ++i) bloom += bell(t - 0.55 - 0.04 * i, chord[i], 2.0f, 1.6f, 0.5);
        return 0.28f * swell + 0.3f * arcs * (1.0f - ramp(t, 0.3, 0.5)) + 0.3f * bloom;
    });
    reverb(out, rate, {.room = 0.75f, .wet = 0.3f});
    return out;
}

// Boss fight: a dark looping alarm - a beating drone, a slow siren and a throbbing
// pulse. Every partial repeats exactly in the two-second loop.
Buffer make_off(int rate) {
    constexpr double kPeriod = 2.0;
    Osc drone[3], throb;
    Svf drone_filter, throb_filter;
    return render_loop(kPeriod, rate, [&](double t) {
        // Frequencies are multiples of 0.5 Hz and the siren's wobble cycles once per
        // loop, so the waveform at the end continues into the start.
        const float d =
            drone[0].saw(55.0, rate) + drone[1].saw(55.5, rate) + drone[2].saw(82.5, rate) * 0.6f;
        const float dark = drone_filter.lowpass(d, 380.0f, 1.3f, rate);
        const double siren_phase =
            330.0 * t - (60.0 / kTau) * std::cos(kTau * t / kPeriod) * kPeriod;
        const float siren = static_cast<float>(std::sin(kTau * siren_phase));
        const float beat = 0.5f - 0.5f * static_cast<float>(std::cos(kTau * 2.0 * t));
        const float pulse =
            throb_filter.lowpass(throb.square(110.0, rate), 700.0f, 2.0f, rate) * beat * beat;
        return 0.55f * dark + 0.22f * siren + 0.35f * pulse;
    });
}

// Turret head turning: a servo whine with gear teeth ticking. Loops seamlessly.
Buffer make_top_move(int rate) {
    constexpr double kPeriod = 1.0;
    Osc whine, whine2;
    Svf whine_filter, gear_filter;
    Rng rng(0x544F50);
    // One second of gear noise, read round and round so the loop repeats it exactly.
    Buffer grit(samples_for(kPeriod, rate));
    for (float& g : grit) g = rng.bipolar();
    size_t i = 0;
    return render_loop(kPeriod, rate, [&](double t) {
        const float tooth =
            static_cast<float>(std::pow(0.5 + 0.5 * std::cos(kTau * 24.0 * t), 12.0));
        const float gears =
            gear_filter.bandpass(grit[i++ % grit.size()], 2400.0f, 1.5f, rate) * tooth;
        const float wobble = 1.0f + 0.02f * static_cast<float>(std::sin(kTau * 3.0 * t));
        const float servo = whine_filter.bandpass(
            whine.saw(210.0 * wobble, rate) + 0.5f * whine2.saw(631.0, rate), 900.0f, 1.4f, rate);
        return 0.6f * servo + 0.9f * gears;
    });
}

// Weapon, health, boost and slow-time pickups: a quick rising arpeggio with an echo.
Buffer make_getpow(int rate) {
    const float notes[] = {64, 68, 71, 76, 80}; // E G# B E G#
    Osc osc;
    Buffer out = render(0.9, rate, [&](double t) {
        const int step = std::min(4, static_cast<int>(t / 0.055));
        const double u = t - step * 0.055;
        const float tone = 0.6f * osc.square(note_hz(notes[step]), rate, 0.3f) +
                           0.6f * bell(u, note_hz(notes[step]), 2.0f, 0.8f, 0.12);
        return tone * env_hit(u, 0.002, step == 4 ? 0.18 : 0.05);
    });
    echo(out, rate, 0.09, 0.35, 0.4f, 3500.0f);
    return out;
}

// Shield, money and a generator switched off: a metallic chime over an energy swell.
Buffer make_getshd(int rate) {
    Osc hum;
    Svf hum_filter;
    Buffer out = render(1.0, rate, [&](double t) {
        const float chime =
            bell(t, 880.0f, 1.4f, 2.2f, 0.35) + 0.7f * bell(t - 0.06, 1318.5f, 1.4f, 2.0f, 0.3);
        const float swell = hum_filter.lowpass(hum.saw(110.0, rate),
                                               400.0f + 1500.0f * ramp(t, 0.0, 0.25), 2.0f, rate) *
                            env_adsr(t, 0.2, 0.08, 0.2, 0.6f, 0.3);
        return 0.45f * chime + 0.35f * swell;
    });
    reverb(out, rate, {.wet = 0.25f});
    return out;
}

// An enemy shot stopped by the shield: a buzzing electric deflection and a dull bong.
Buffer make_shd(int rate) {
    Osc buzz, bong;
    Svf crackle_filter;
    Rng rng(0x534844);
    return render(0.35, rate, [&](double t) {
        const float crackle = crackle_filter.highpass(rng.bipolar(), 3000.0f, 0.8f, rate);
        const float zap =
            buzz.square(glide(t, 1900.0f, 1300.0f, 0.05), rate) * (0.5f + 0.5f * std::abs(crackle));
        const float hit = bong.sine(glide(t, 260.0f, 190.0f, 0.05), rate) * env_hit(t, 0.001, 0.08);
        return (0.35f * zap + 0.5f * crackle) * env_hit(t, 0.001, 0.06) + 0.6f * hit;
    });
}

// Level complete: a warm swell under a bright major arpeggio of bells.
Buffer make_well(int rate) {
    const float chord[] = {62, 66, 69, 74, 78}; // D F# A D F#
    Osc pad[3];
    Svf pad_filter;
    Buffer out = render(2.0, rate, [&](double t) {
        float bells = 0.0f;
        for (int i = 0; i < 5; ++i) bells += bell(t - 0.09 * i, note_hz(chord[i]), 3.0f, 1.2f, 0.6);
        float warm = 0.0f;
        for (int i = 0; i < 3; ++i)
            warm += pad[i].saw(note_hz(chord[i] - 12) * (1.0f + 0.003f * (i - 1)), rate);
        warm =
            pad_filter.lowpass(warm, 1200.0f, 0.8f, rate) * env_adsr(t, 0.9, 0.3, 0.4, 0.7f, 0.9);
        return 0.22f * bells + 0.18f * warm;
    });
    reverb(out, rate, {.room = 0.8f, .wet = 0.35f});
    return out;
}

const SoundRecipe kWorld[] = {
    {"carres", -20.0f, true, make_carres},  {"doormove2", -15.0f, false, make_doormove2},
    {"tel", -13.0f, false, make_tel},       {"el", -14.0f, false, make_el},
    {"off", -17.0f, true, make_off},        {"top_move", -18.0f, true, make_top_move},
    {"getpow", -14.0f, false, make_getpow}, {"getshd", -14.0f, false, make_getshd},
    {"shd", -14.0f, false, make_shd},       {"well", -14.0f, false, make_well},
};

} // namespace

std::span<const SoundRecipe> world_sounds() {
    return kWorld;
}

} // namespace synth
