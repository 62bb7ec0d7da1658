// Guns, rockets, the flamethrower and explosions: loud, short and punchy, with a
// hard transient, a body that carries the weapon's character and a quick tail.
#include "synth_fx.h"
#include "synth_sounds.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

// Blaster and plasma gun: a falling FM "zap" over a short thump, with a slap echo
// that makes it sound fired into a big night.
Buffer make_plasma(int rate) {
    Osc carrier, modulator, sub;
    Svf zap_filter;
    Rng rng(0x504C41);
    Buffer out = render(0.55, rate, [&](double t) {
        const float pitch = glide(t, 1700.0f, 210.0f, 0.055);
        const float index = 2.6f * env_hit(t, 0.0, 0.07);
        const float mod = modulator.sine(pitch * 1.5, rate);
        const float tone =
            carrier.sine_pm(pitch, rate, index * mod * 0.25f) * env_hit(t, 0.002, 0.11);
        const float zap =
            zap_filter.bandpass(rng.bipolar(), glide(t, 7000.0f, 1400.0f, 0.03), 2.0f, rate) *
            env_hit(t, 0.0, 0.025);
        const float thump =
            sub.sine(glide(t, 110.0f, 48.0f, 0.03), rate) * env_hit(t, 0.001, 0.045);
        return 0.7f * tone + 0.9f * zap + 0.6f * thump;
    });
    echo(out, rate, 0.075, 0.35, 0.3f, 2500.0f);
    return out;
}

// Impulse gun (and the enemies' guns): a tight electric pop, short enough to
// repeat ten times a second without smearing.
Buffer make_smg(int rate) {
    Osc body, ring_a, ring_b;
    Svf tone_filter, snap_filter;
    Rng rng(0x534D47);
    return render(0.2, rate, [&](double t) {
        const float square = tone_filter.lowpass(body.square(glide(t, 760.0f, 170.0f, 0.012), rate),
                                                 3200.0f, 0.9f, rate) *
                             env_hit(t, 0.001, 0.03);
        const float snap =
            snap_filter.highpass(rng.bipolar(), 1200.0f, 0.7f, rate) * env_hit(t, 0.0, 0.009);
        const float metal =
            ring_a.sine(1130.0, rate) * ring_b.sine(1730.0, rate) * env_hit(t, 0.0, 0.02);
        return 0.7f * square + 0.9f * snap + 0.35f * metal;
    });
}

// A noise blast that starts bright and darkens, over a falling sub boom.
float blast(double t, int rate, Svf& filter, Rng& rng, Osc& boom, float bright, double decay) {
    const float noise = filter.lowpass(rng.bipolar(), glide(t, bright, 500.0f, decay), 0.8f, rate);
    const float body = boom.sine(glide(t, 115.0f, 38.0f, 0.06), rate) * env_hit(t, 0.001, 0.11);
    const float crack = t < 0.004 ? rng.bipolar() : 0.0f;
    return soft_clip(1.6f * (noise * env_hit(t, 0.001, decay) + 0.9f * body) + crack);
}

// Pump gun: a heavy blast, then the pump racked back and forth.
Buffer make_sg(int rate) {
    Svf blast_filter, slide_filter, clack_filter;
    Osc boom;
    Rng rng(0x5347);
    const Modal clack{{{1830.0f, 0.5f, 0.018f},
                       {2940.0f, 0.35f, 0.012f},
                       {4150.0f, 0.25f, 0.008f},
                       {760.0f, 0.4f, 0.025f}}};
    Buffer out = render(0.95, rate, [&](double t) {
        float v = t < 0.45 ? blast(t, rate, blast_filter, rng, boom, 9000.0f, 0.075) *
                                 ramp(0.45 - t, 0.0, 0.05)
                           : 0.0f;
        // The pump: a metal slide between two clacks.
        const float slide = slide_filter.bandpass(rng.bipolar(), 900.0f, 0.9f, rate) *
                            (ramp(t, 0.52, 0.56) - ramp(t, 0.62, 0.66));
        for (double at : {0.52, 0.68}) {
            const double u = t - at;
            if (u >= 0.0 && u < 0.12)
                v += 0.45f * clack.at(u) +
                     0.35f * clack_filter.bandpass(rng.bipolar(), 2600.0f, 3.0f, rate) *
                         env_hit(u, 0.0, 0.006);
        }
        return v + 0.12f * slide;
    });
    reverb(out, rate, {.room = 0.45f, .wet = 0.2f});
    return out;
}

// Rocket launcher: a thump, then the rocket's roar receding with a falling whoosh.
Buffer make_rpg(int rate) {
    Svf whoosh_filter, roar_filter;
    Osc thump;
    Rng rng(0x525047);
    PinkNoise pink(0x525048);
    BrownNoise brown(0x525049);
    return render(1.0, rate, [&](double t) {
        const float kick = thump.sine(glide(t, 90.0f, 42.0f, 0.05), rate) * env_hit(t, 0.001, 0.12);
        const float crack = t < 0.008 ? rng.bipolar() * 0.8f : 0.0f;
        const float sweep = t < 0.22 ? 450.0f + 1900.0f * ramp(t, 0.0, 0.22)
                                     : glide(t - 0.22, 2350.0f, 750.0f, 0.35);
        const float fly = ramp(t, 0.0, 0.03) * (1.0f - ramp(t, 0.35, 1.0));
        const float whoosh = whoosh_filter.bandpass(pink.next(), sweep, 1.8f, rate) * fly;
        const float roar = roar_filter.lowpass(brown.next(), 520.0f, 0.8f, rate) * fly;
        return 1.1f * kick + crack + 1.4f * whoosh + 0.8f * roar;
    });
}

// Flamethrower: a gas jet roaring through a flickering flame with crackles. Played
// back to back while the trigger is held, so its end is crossfaded into its start.
Buffer make_flm(int rate) {
    constexpr double kLength = 1.0, kSeam = 0.2;
    BrownNoise brown(0x464C4D);
    PinkNoise pink(0x464C4E);
    Rng rng(0x464C4F);
    Svf roar_filter, jet_filter, hiss_filter, crackle_filter;
    OnePole flicker_smooth, flicker2_smooth;
    float crackle_env = 0.0f;
    const float crackle_fall = std::exp(-1.0f / (0.0025f * rate));
    Buffer out = render(kLength + kSeam, rate, [&](double) {
        // Slow random swells of the flame; low-passed noise is faint, hence the gain.
        const float flicker =
            std::max(0.2f, 0.75f + 12.0f * flicker_smooth.lowpass(rng.bipolar(), 7.0f, rate));
        const float flicker2 =
            std::max(0.2f, 0.75f + 10.0f * flicker2_smooth.lowpass(rng.bipolar(), 11.0f, rate));
        const float roar = roar_filter.lowpass(brown.next(), 650.0f, 0.9f, rate) * flicker;
        const float jet = jet_filter.bandpass(pink.next(), 1250.0f, 1.1f, rate) * flicker2;
        const float hiss = hiss_filter.bandpass(rng.bipolar(), 3200.0f, 0.8f, rate);
        if (rng.uniform() < 35.0f / rate) crackle_env = rng.range(0.4f, 1.0f);
        crackle_env *= crackle_fall;
        const float crackle =
            crackle_filter.highpass(rng.bipolar(), 2200.0f, 0.7f, rate) * crackle_env;
        return 1.0f * roar + 0.9f * jet + 0.18f * hiss + 0.6f * crackle;
    });
    loop_crossfade(out, samples_for(kSeam, rate));
    return out;
}

// Explosion: a crack, a fireball roar that darkens, a sub boom and falling debris,
// in a wide outdoor room.
Buffer make_explosion(int rate) {
    Svf body_filter, rumble_filter, debris_filter;
    Osc boom;
    Rng rng(0x45585031);
    BrownNoise brown(0x45585032);
    float debris_env = 0.0f;
    const float debris_fall = std::exp(-1.0f / (0.004f * rate));
    Buffer out = render(1.9, rate, [&](double t) {
        const float crack = t < 0.012 ? rng.bipolar() * (1.0f - float(t / 0.012)) : 0.0f;
        const float noise = 0.6f * rng.bipolar() + 0.8f * brown.next();
        const float body = body_filter.lowpass(noise, glide(t, 6000.0f, 180.0f, 0.22), 0.8f, rate) *
                           env_hit(t, 0.004, 0.32);
        const float sub = boom.sine(glide(t, 62.0f, 28.0f, 0.3), rate) * env_hit(t, 0.003, 0.38);
        const float rumble =
            rumble_filter.lowpass(brown.next(), 260.0f, 0.7f, rate) * env_hit(t, 0.05, 0.7);
        if (t > 0.15 && t < 1.2 && rng.uniform() < 18.0f / rate) debris_env = rng.range(0.2f, 0.6f);
        debris_env *= debris_fall;
        const float debris =
            debris_filter.bandpass(rng.bipolar(), 1800.0f, 1.5f, rate) * debris_env;
        return soft_clip(1.4f * (body + 0.9f * sub) + crack) + 0.7f * rumble + 0.5f * debris;
    });
    reverb(out, rate, {.room = 0.85f, .damp = 0.6f, .wet = 0.35f});
    return out;
}

const SoundRecipe kWeapons[] = {
    {"plasma", -12.0f, false, make_plasma}, {"smg", -14.0f, false, make_smg},
    {"sg", -9.5f, false, make_sg},          {"rpg", -10.5f, false, make_rpg},
    {"flm", -15.0f, true, make_flm},        {"explosion", -9.0f, false, make_explosion},
};

} // namespace

std::span<const SoundRecipe> weapon_sounds() {
    return kWeapons;
}

} // namespace synth
