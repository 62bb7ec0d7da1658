// The game's sound effects as recipes: each makes raw samples at the given rate; the
// sound generator then matches loudness, limits peaks and writes data/snd/<name>.wav.
#pragma once

#include "synth_dsp.h"

#include <span>

namespace synth {

struct SoundRecipe {
    const char* name;  // file name without ".wav"
    float loudness_db; // loudest 100 ms RMS of the finished sound, dBFS
    bool loops;        // played looping or back to back: its end must flow into its start
    Buffer (*make)(int rate);
};

std::span<const SoundRecipe> weapon_sounds();   // guns, explosion, flamethrower
std::span<const SoundRecipe> creature_sounds(); // moans, screams, deaths, gore
std::span<const SoundRecipe> world_sounds();    // steps, doors, teleports, pickups, alarms
std::span<const SoundRecipe> gui_sounds();      // menu clicks

constexpr int kSoundRate = 22050;

} // namespace synth
