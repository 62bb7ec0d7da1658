/* Scripting and inspection API of the engine for tests, benchmarks, replays,
 * recordings and the headless command-line flags. Except for the recording,
 * everything here drives the headless back end and its virtual clock; none of it
 * is needed to play. */
#ifndef NAVRO_TEST_H
#define NAVRO_TEST_H

#include "navro.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Opens the headless context at width x height without entering the loop, so a
 * test can call GL and the engine directly. The loop's callbacks do not run;
 * VXT_Frame runs one pass of the loop. Returns false when no context could be made. */
NAVRO_API bool VXT_Open(int32_t width, int32_t height);
/* Releases the context and resets the engine to its state at load (timers,
 * callbacks, input, clock, options; textures and sounds are dropped). */
NAVRO_API void VXT_Close(void);
/* One pass of the loop: queued input, due timers, clear, draw callback, swap,
 * then the virtual clock advances by the frame step. */
NAVRO_API void VXT_Frame(void);
/* Virtual milliseconds per frame (default 20; also NAVRO_FRAME_MS). */
NAVRO_API void VXT_SetFrameStep(double ms);
NAVRO_API void VXT_AdvanceClock(double ms);
NAVRO_API int64_t VXT_FrameCount(void);

/* VX_Init stops after this many frames (0: no limit). */
NAVRO_API void VXT_SetFrameLimit(int64_t frames);
/* When the loop ends, the last frame is written to this PNG file. */
NAVRO_API void VXT_SetScreenshotFile(const char* file);

/* Queued input, applied at the start of the next frame in the order given. */
NAVRO_API void VXT_KeyDown(int32_t vk);
/* A held key's auto-repeat, as the window system sends it while the key stays down. */
NAVRO_API void VXT_KeyRepeat(int32_t vk);
NAVRO_API void VXT_KeyUp(int32_t vk);
NAVRO_API void VXT_MouseMove(int32_t x, int32_t y);
NAVRO_API void VXT_MouseButton(int32_t button, bool down);
NAVRO_API void VXT_Wheel(int32_t steps); /* > 0 up, < 0 down */
NAVRO_API void VXT_TypeText(const char* text);
/* The gamepad, as SDL's controller events would feed it: plugging in or out (both
 * start from a pad at rest), an axis's raw position (-1 ... 1, triggers 0 ... 1,
 * before the dead zone that Pad_Axis applies) and a button. Axis and button events
 * without a pad plugged in are ignored. */
NAVRO_API void VXT_PadConnect(bool on);
NAVRO_API void VXT_PadAxis(int32_t axis, float value);
NAVRO_API void VXT_PadButton(int32_t button, bool down);
/* A replay file: one event per line, "frame verb args" (docs/formats/replay.md).
 * Its events are queued at the start of their frame; its "clock" line sets the
 * virtual clock now. false if unreadable. */
NAVRO_API bool VXT_LoadReplay(const char* file);
/* The random seed the loaded replay carries; false when it has none. */
NAVRO_API bool VXT_ReplaySeed(uint32_t* seed);

/* Records the input of the run as a replay file: every event the back end or the
 * script delivers, the clock at the start of every pass, and the seed given to
 * VXT_RecordSeed. Meant to start before VX_Init (frames count from the loop's
 * start). While recording, a window run's clock is frozen within a pass (it takes
 * the real time at the pass's start, and U_Sleep moves it), as the replay's
 * virtual clock is. The file is written now (so a path that cannot be written
 * fails at once: false, with the reason in the log and on the console) and again,
 * crash-safe, by VXT_StopRecording, which the end of VX_Init's loop (quit, window
 * closed, SIGINT/SIGTERM, frame limit) and VXT_Close call. */
NAVRO_API bool VXT_StartRecording(const char* file);
NAVRO_API void VXT_RecordSeed(uint32_t seed);
/* Writes the recording and stops; false when the file could not be written. */
NAVRO_API bool VXT_StopRecording(void);
NAVRO_API bool VXT_Recording(void);

/* Reads the game's frame (in a window too: the offscreen frame at the game's size,
 * not the scaled window) with the origin at the top-left; rgba holds w*h*4 bytes. */
NAVRO_API void VXT_ReadPixels(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t* rgba);
NAVRO_API bool VXT_SaveScreenshot(const char* file);
/* Replaces the extension string that P_GetParams(9) hands out (NULL: the driver's). */
NAVRO_API void VXT_SetExtensionString(const char* extensions);

/* Audio. With manual mixing on, the output device is paused and the mixer only
 * runs inside VXT_MixAudio, so tests read exact samples. */
NAVRO_API void VXT_SetManualMixing(bool on);
/* Mixes frames stereo frames of signed 16-bit output at the mixer's rate. */
NAVRO_API void VXT_MixAudio(int16_t* out, int32_t frames);
NAVRO_API int32_t VXT_MixRate(void);
/* Voices sounding now, all sounds or one (sound >= 0). */
NAVRO_API int32_t VXT_ActiveVoices(int32_t sound);

/* Messages logged since VXT_Open or the last VXT_ClearLog, one per line. */
NAVRO_API const char* VXT_LogText(void);
NAVRO_API void VXT_ClearLog(void);

#ifdef __cplusplus
}
#endif

#endif
