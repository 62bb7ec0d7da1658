/* Mixer streams: sources of sound that render themselves, such as the music
 * players, mixed with the sound effects into the one output device.
 *
 * A stream is a procedure that fills interleaved stereo signed 16-bit frames at
 * MIX_RATE. It runs on the audio thread (or inside VXT_MixAudio), never on the
 * game's loop, so it must share no game data; what it shares with the code that
 * controls it is guarded by the stream's lock. */
#ifndef NAVRO_MIXER_STREAM_H
#define NAVRO_MIXER_STREAM_H

#include "navro.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MIX_RATE 44100
#define MIX_STREAM_CAPACITY 16

/* out holds frames stereo frames and arrives zeroed: a stream with nothing to say
 * returns without writing. Called with the stream's lock held. */
typedef void (*Mix_StreamProc)(int16_t* out, int32_t frames, void* user);

/* Registers a stream and opens the output device if it is not open yet. Returns the
 * stream's id (> 0, never reused), or -1 when proc is NULL or all
 * MIX_STREAM_CAPACITY slots are taken. */
NAVRO_API int32_t Mix_AddStream(Mix_StreamProc proc, void* user);
/* When it returns, proc is not running and never runs again. Unknown ids are
 * ignored. */
NAVRO_API void Mix_RemoveStream(int32_t id);
/* Waits until the stream's proc is not running and keeps it from starting until
 * Mix_UnlockStream. The lock is recursive; Mix_RemoveStream may be called while
 * holding it. */
NAVRO_API void Mix_LockStream(int32_t id);
NAVRO_API void Mix_UnlockStream(int32_t id);

#ifdef __cplusplus
}
#endif

#endif
