// The two tunes: the calm menu theme, rendered to stereo samples and encoded as
// Ogg Vorbis, and the driving level module, written as an XM with its own
// synthesised instruments.
#pragma once

#include "synth_dsp.h"
#include "xm_writer.h"

namespace synth {

constexpr int kMenuRate = 44100;

struct Stereo {
    Buffer left, right;
};

// About 75 s; starts and ends in silence so the restart when it ends is seamless.
Stereo render_menu_theme();

// Instruments of the level module, in this order (XM numbers them from 1).
enum LevelInstrument : uint8_t { kKick = 1, kSnare, kHat, kOpenHat, kBass, kLead, kPad, kPluck };
std::vector<xm::Instrument> level_instruments();

xm::Module compose_level_module();

} // namespace synth
