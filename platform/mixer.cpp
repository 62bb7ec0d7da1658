// The output device, the mixer's streams and the two volumes. One SDL device at
// 44100 Hz stereo s16; its callback (or VXT_MixAudio) mixes the sound voices (at
// the effects volume) and every stream (at the music volume) in blocks and
// saturates the sum.
//
// Locking: the audio thread never holds a lock the game thread waits on for long.
// Voices are mixed under the voice table's lock (a block of plain arithmetic);
// each stream runs under its own lock, so a decoding stream blocks only the code
// that controls that stream.
#include "audio_internal.h"
#include "internal.h"
#include "mixer_stream.h"
#include "navro_test.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

constexpr int32_t kBlockFrames = 512;
constexpr int32_t kUnityGain = 1 << 16;

enum SlotState : int32_t { kFree, kActive, kRetiring };

// A slot is reused only once it is free: after its removal and after the last
// Mix_UnlockStream of a lock held across that removal.
struct StreamSlot {
    std::recursive_mutex lock; // held while proc runs and between Lock and Unlock
    std::atomic<int32_t> state{kFree};
    std::atomic<int32_t> id{0};
    std::atomic<int32_t> held{0}; // Mix_LockStream depth
    Mix_StreamProc proc = nullptr;
    void* user = nullptr;
};

StreamSlot g_streams[MIX_STREAM_CAPACITY];
// Serialises slot allocation between controlling threads. Nothing that holds it
// waits for a slot's lock, so it never waits on the audio thread.
std::mutex g_registry;
int32_t g_nextStreamId = 1;

SDL_AudioDeviceID g_device = 0;
bool g_deviceFailed = false; // logged once
bool g_manualMixing = false;

// The volumes 0 ... 100 and their gains in 1/65536, read by the audio thread.
struct Volume {
    std::atomic<int32_t> volume{100};
    std::atomic<int32_t> gain{kUnityGain};
};
Volume g_effects, g_music;

void set_volume(Volume& v, int32_t volume) {
    volume = std::clamp(volume, 0, 100);
    v.volume.store(volume);
    // Squared: a slider's middle sounds about half as loud, not nearly as loud.
    v.gain.store(int32_t((int64_t(kUnityGain) * volume * volume + 5000) / 10000));
}

// Rounded to the nearest, so a quiet sound keeps its symmetry about zero.
int32_t scaled(int32_t sample, int32_t gain) {
    const int64_t product = int64_t(sample) * gain;
    return int32_t((product + (product >= 0 ? kUnityGain / 2 : -kUnityGain / 2)) / kUnityGain);
}

StreamSlot* find_stream(int32_t id, int32_t state) {
    if (id <= 0) return nullptr;
    for (auto& slot : g_streams)
        if (slot.id.load() == id && slot.state.load(std::memory_order_acquire) == state)
            return &slot;
    return nullptr;
}

void mix_streams(int32_t* mix, int32_t frames) {
    int16_t block[kBlockFrames * 2];
    const int32_t gain = g_music.gain.load();
    for (auto& slot : g_streams) {
        if (slot.state.load(std::memory_order_acquire) != kActive) continue;
        std::lock_guard<std::recursive_mutex> guard(slot.lock);
        if (slot.state.load(std::memory_order_acquire) != kActive) continue;
        std::memset(block, 0, sizeof(int16_t) * 2 * size_t(frames));
        slot.proc(block, frames, slot.user);
        for (int32_t i = 0; i < frames * 2; ++i) mix[i] += scaled(block[i], gain);
    }
}

void mix(int16_t* out, int32_t frames) {
    int32_t sum[kBlockFrames * 2];
    while (frames > 0) {
        const int32_t n = std::min(frames, kBlockFrames);
        std::memset(sum, 0, sizeof(int32_t) * 2 * size_t(n));
        nv::mix_voices(sum, n);
        if (const int32_t gain = g_effects.gain.load(); gain != kUnityGain)
            for (int32_t i = 0; i < n * 2; ++i) sum[i] = scaled(sum[i], gain);
        mix_streams(sum, n);
        for (int32_t i = 0; i < n * 2; ++i) out[i] = int16_t(std::clamp(sum[i], -32768, 32767));
        out += n * 2;
        frames -= n;
    }
}

void audio_callback(void*, Uint8* stream, int length) {
    mix(reinterpret_cast<int16_t*>(stream), length / int(2 * sizeof(int16_t)));
}

// The audio thread must be gone before the sound data it reads is destroyed at exit.
void close_audio_device() {
    if (g_device) SDL_CloseAudioDevice(g_device);
    g_device = 0;
}

} // namespace

namespace nv {

bool open_audio_device() {
    if (g_device) return true;
    // Headless runs (tests, CI, screenshots) have no sound card to rely on; the
    // dummy driver still runs the mixer at its real pace. A chosen driver wins.
    if (headless()) setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (nv::sdl_init(SDL_INIT_AUDIO)) {
        SDL_AudioSpec want{};
        want.freq = kMixRate;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = audio_callback;
        SDL_AudioSpec have{};
        g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!g_device) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!g_device) {
        if (!g_deviceFailed) log_error("No sound output: %s", SDL_GetError());
        g_deviceFailed = true;
        return false;
    }
    static bool exitHookSet = false;
    if (!exitHookSet) std::atexit(close_audio_device);
    exitHookSet = true;
    SDL_PauseAudioDevice(g_device, g_manualMixing ? 1 : 0);
    return true;
}

void mixer_reset() {
    VXT_SetManualMixing(false);
    set_volume(g_effects, 100);
    set_volume(g_music, 100);
}

} // namespace nv

extern "C" {

NAVRO_API int32_t Mix_AddStream(Mix_StreamProc proc, void* user) {
    if (!proc) return -1;
    int32_t id = -1;
    {
        std::lock_guard<std::mutex> registry(g_registry);
        for (auto& slot : g_streams) {
            if (slot.state.load(std::memory_order_acquire) != kFree) continue;
            id = g_nextStreamId++;
            slot.proc = proc;
            slot.user = user;
            slot.id.store(id);
            slot.state.store(kActive, std::memory_order_release);
            break;
        }
    }
    if (id > 0) nv::open_audio_device();
    return id;
}

NAVRO_API void Mix_RemoveStream(int32_t id) {
    StreamSlot* slot = nullptr;
    {
        std::lock_guard<std::mutex> registry(g_registry);
        slot = find_stream(id, kActive);
        if (!slot) return;
        slot->state.store(kRetiring, std::memory_order_release);
    }
    // Waits for a proc that is running now; none starts after the state change.
    std::lock_guard<std::recursive_mutex> guard(slot->lock);
    slot->proc = nullptr;
    slot->user = nullptr;
    if (slot->held.load() == 0) slot->state.store(kFree, std::memory_order_release);
}

NAVRO_API void Mix_LockStream(int32_t id) {
    StreamSlot* slot = find_stream(id, kActive);
    if (!slot) return;
    slot->lock.lock();
    if (slot->id.load() != id || slot->state.load() != kActive) {
        slot->lock.unlock(); // removed meanwhile by another thread
        return;
    }
    slot->held.fetch_add(1);
}

NAVRO_API void Mix_UnlockStream(int32_t id) {
    StreamSlot* slot = find_stream(id, kActive);
    if (!slot) slot = find_stream(id, kRetiring);
    if (!slot || slot->held.load() <= 0) return;
    // A removal by this thread while it held the lock has cleared proc and left the
    // slot for the last unlock to free; one still waiting for the lock frees it itself.
    if (slot->held.fetch_sub(1) == 1 && slot->state.load() == kRetiring && !slot->proc)
        slot->state.store(kFree, std::memory_order_release);
    slot->lock.unlock();
}

NAVRO_API void Snd_SetEffectsVolume(int32_t volume) {
    set_volume(g_effects, volume);
}
NAVRO_API int32_t Snd_GetEffectsVolume(void) {
    return g_effects.volume.load();
}
NAVRO_API void Snd_SetMusicVolume(int32_t volume) {
    set_volume(g_music, volume);
}
NAVRO_API int32_t Snd_GetMusicVolume(void) {
    return g_music.volume.load();
}

NAVRO_API void VXT_SetManualMixing(bool on) {
    g_manualMixing = on;
    if (g_device) SDL_PauseAudioDevice(g_device, on ? 1 : 0);
}

NAVRO_API void VXT_MixAudio(int16_t* out, int32_t frames) {
    if (out && frames > 0) mix(out, frames);
}

NAVRO_API int32_t VXT_MixRate(void) {
    return nv::kMixRate;
}

} // extern "C"
