// Whole-buffer effects and mastering: room reverb, echo, a look-ahead limiter,
// loudness matching, fades and the seams of looping sounds.
#pragma once

#include "synth_dsp.h"

namespace synth {

struct ReverbSettings {
    float room = 0.8f;  // 0..1: tail length
    float damp = 0.4f;  // 0..1: how fast the highs die in the tail
    float wet = 0.3f;   // level of the tail added to the dry signal
    float width = 1.0f; // 0 mono tail, 1 fully decorrelated left/right
};

// Adds a room tail (parallel combs into series all-passes) to the signal.
void reverb(Buffer& mono, int rate, const ReverbSettings& settings);
// Adds the tail of `send` (the part of the mix that goes to the room) to left/right.
void reverb_send(const Buffer& send, Buffer& left, Buffer& right, int rate,
                 const ReverbSettings& settings);

// Feedback delay whose repeats lose their highs, like a slap off a far wall.
void echo(Buffer& x, int rate, double delay, float feedback, float mix, float damp_hz);

// Look-ahead peak limiter: the gain falls smoothly before a peak so that no sample
// exceeds `ceiling_db`, and recovers with `release` seconds afterwards.
void limit(Buffer& x, int rate, float ceiling_db, double release = 0.08);
void limit_stereo(Buffer& left, Buffer& right, int rate, float ceiling_db, double release = 0.25);

// Loudest RMS over any window of `window` seconds, in dBFS.
float peak_rms_db(const Buffer& x, int rate, double window = 0.1);
// Scales the buffer so that peak_rms_db comes out at `target_db`.
void match_loudness(Buffer& x, int rate, float target_db);

void remove_dc(Buffer& x, int rate);
void fade_in(Buffer& x, size_t n);
void fade_out(Buffer& x, size_t n);
// Drops the quiet end (below `floor_db` of the peak) and fades the new end out.
void trim_tail(Buffer& x, int rate, float floor_db, double fade);

// Makes a looping sound seamless: the last `n` samples are crossfaded (equal power)
// into the first `n` and then dropped, so the end flows into the start.
void loop_crossfade(Buffer& x, size_t n);

} // namespace synth
