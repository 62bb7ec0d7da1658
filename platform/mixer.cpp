// The output device and the mixer's streams. One SDL device at 44100 Hz stereo
// s16; its callback (or VXT_MixAudio) mixes the sound voices and every stream in
// blocks and saturates the sum.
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

struct StreamSlot {
    std::recursive_mutex lock;
    std::atomic<bool> active{false};
    std::atomic<int32_t> id{0};   // kept after removal so that a held lock can still be released
    std::atomic<int32_t> held{0}; // Mix_LockStream depth; a held slot is not reused
    Mix_StreamProc proc = nullptr;
    void* user = nullptr;
};

StreamSlot g_streams[MIX_STREAM_CAPACITY];
std::mutex g_registry; // add and remove; the audio thread never takes it
int32_t g_nextStreamId = 1;

SDL_AudioDeviceID g_device = 0;
bool g_deviceFailed = false; // logged once
bool g_manualMixing = false;

StreamSlot* find_stream(int32_t id, bool activeOnly) {
    if (id <= 0) return nullptr;
    for (auto& slot : g_streams)
        if (slot.id.load() == id && (!activeOnly || slot.active.load(std::memory_order_acquire)))
            return &slot;
    return nullptr;
}

void mix_streams(int32_t* mix, int32_t frames) {
    int16_t block[kBlockFrames * 2];
    for (auto& slot : g_streams) {
        if (!slot.active.load(std::memory_order_acquire)) continue;
        std::lock_guard<std::recursive_mutex> guard(slot.lock);
        if (!slot.active.load(std::memory_order_relaxed)) continue;
        std::memset(block, 0, sizeof(int16_t) * 2 * size_t(frames));
        slot.proc(block, frames, slot.user);
        for (int32_t i = 0; i < frames * 2; ++i) mix[i] += block[i];
    }
}

void mix(int16_t* out, int32_t frames) {
    int32_t sum[kBlockFrames * 2];
    while (frames > 0) {
        const int32_t n = std::min(frames, kBlockFrames);
        std::memset(sum, 0, sizeof(int32_t) * 2 * size_t(n));
        nv::mix_voices(sum, n);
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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{};
        want.freq = kMixRate;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = audio_callback;
        SDL_AudioSpec have{};
        g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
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
}

} // namespace nv

extern "C" {

NAVRO_API int32_t Mix_AddStream(Mix_StreamProc proc, void* user) {
    if (!proc) return -1;
    int32_t id = -1;
    {
        std::lock_guard<std::mutex> registry(g_registry);
        for (auto& slot : g_streams) {
            if (slot.active.load(std::memory_order_acquire) || slot.held.load() > 0) continue;
            std::lock_guard<std::recursive_mutex> guard(slot.lock);
            id = g_nextStreamId++;
            slot.id.store(id);
            slot.proc = proc;
            slot.user = user;
            slot.active.store(true, std::memory_order_release);
            break;
        }
    }
    if (id > 0) nv::open_audio_device();
    return id;
}

NAVRO_API void Mix_RemoveStream(int32_t id) {
    std::lock_guard<std::mutex> registry(g_registry);
    StreamSlot* slot = find_stream(id, true);
    if (!slot) return;
    std::lock_guard<std::recursive_mutex> guard(slot->lock);
    slot->active.store(false, std::memory_order_release);
    slot->proc = nullptr;
    slot->user = nullptr;
}

NAVRO_API void Mix_LockStream(int32_t id) {
    std::lock_guard<std::mutex> registry(g_registry);
    StreamSlot* slot = find_stream(id, true);
    if (!slot) return;
    slot->lock.lock();
    slot->held.fetch_add(1);
}

// Takes no registry lock: a thread waiting in Mix_RemoveStream for this stream
// holds it.
NAVRO_API void Mix_UnlockStream(int32_t id) {
    StreamSlot* slot = find_stream(id, false);
    if (!slot || slot->held.load() <= 0) return;
    slot->held.fetch_sub(1);
    slot->lock.unlock();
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
