// Menu sounds: quiet and short, because they play on every hover and click.
#include "synth_sounds.h"

namespace synth {

namespace {

// A crisp tick with a little glassy ping, for pressing a button.
Buffer make_click(int rate) {
    Osc ping, body;
    Svf tick_filter;
    Rng rng(0x434C4B);
    return render(0.08, rate, [&](double t) {
        const float tick =
            tick_filter.bandpass(rng.bipolar(), 3500.0f, 1.5f, rate) * env_hit(t, 0.0, 0.002);
        return 1.2f * tick + 0.45f * ping.sine(2400.0, rate) * env_hit(t, 0.001, 0.012) +
               0.4f * body.sine(600.0, rate) * env_hit(t, 0.001, 0.006);
    });
}

// A soft rising FM blip, for moving onto a button.
Buffer make_select(int rate) {
    Osc carrier, modulator;
    return render(0.15, rate, [&](double t) {
        const float pitch = glide(t, 1180.0f, 1320.0f, 0.008);
        const float index = 0.35f * env_hit(t, 0.0, 0.03);
        const float mod = modulator.sine(pitch * 2.0f, rate);
        return carrier.sine_pm(pitch, rate, index * mod) * env_hit(t, 0.003, 0.045);
    });
}

const SoundRecipe kGui[] = {
    {"click", -21.0f, false, make_click},
    {"select", -20.0f, false, make_select},
};

} // namespace

std::span<const SoundRecipe> gui_sounds() {
    return kGui;
}

} // namespace synth
