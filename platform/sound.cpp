// Sound effects: a fixed table of decoded sounds and a fixed table of voices that
// the mixer plays them through.
//
// A voice walks its sound in 32.32 fixed-point frames, so any playback rate works
// with linear interpolation and a sound played at its own rate reproduces its
// samples exactly. Placement: (x, y) is the source's offset from the listener in
// pixels. The level falls linearly from full at the listener to silence at
// kHearingRange; x also pans, fully to one side at kPanRange, by lowering the
// opposite channel. (0, 0) plays both channels at full level.
#include "audio_internal.h"
#include "internal.h"
#include "navro_test.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

constexpr int32_t kSoundCapacity = 1024;
constexpr int32_t kVoiceCapacity = 64;
constexpr int32_t kUnityGain = 256;
constexpr double kHearingRange = 1000.0;
constexpr double kPanRange = 500.0;
constexpr uint64_t kOne = uint64_t(1) << 32;

struct Sound {
    std::vector<int16_t> samples; // interleaved stereo at the file's rate
    int32_t frames = 0;
    int32_t rate = 0;
    int32_t voices = 1; // copies that may sound at once
};

struct Voice {
    bool active = false;
    bool loop = false;
    int32_t sound = -1;
    uint64_t position = 0; // frames, 32.32
    uint64_t step = 0;     // source frames per output frame, 32.32
    int32_t gainLeft = kUnityGain;
    int32_t gainRight = kUnityGain;
    uint64_t started = 0; // play order, to find the oldest voice
};

Sound g_sounds[kSoundCapacity];
int32_t g_soundCount = 0;
Voice g_voices[kVoiceCapacity];
uint64_t g_playCount = 0;
std::mutex g_voiceLock; // the voice table and the sound records that voices read

void place(Voice& voice, int32_t x, int32_t y) {
    const double distance = std::sqrt(double(x) * x + double(y) * y);
    const double level = std::max(0.0, 1.0 - distance / kHearingRange);
    const double pan = std::clamp(x / kPanRange, -1.0, 1.0);
    voice.gainLeft = int32_t(std::lround(kUnityGain * level * (pan > 0 ? 1.0 - pan : 1.0)));
    voice.gainRight = int32_t(std::lround(kUnityGain * level * (pan < 0 ? 1.0 + pan : 1.0)));
}

// The voice to use for a new play of sound: none (-1) while it already sounds as
// many copies as it may, else a free voice, else the oldest of all. A sound played
// every tick (footsteps, the flamer) so keeps sounding instead of restarting.
int32_t choose_voice(int32_t sound) {
    int32_t own = 0, freeVoice = -1, oldest = 0;
    for (int32_t i = 0; i < kVoiceCapacity; ++i) {
        const Voice& v = g_voices[i];
        if (!v.active) {
            if (freeVoice < 0) freeVoice = i;
            continue;
        }
        if (v.started < g_voices[oldest].started || !g_voices[oldest].active) oldest = i;
        if (v.sound == sound) ++own;
    }
    if (own >= g_sounds[sound].voices) return -1;
    return freeVoice >= 0 ? freeVoice : oldest;
}

void mix_voice(Voice& voice, int32_t* mix, int32_t frames) {
    const Sound& sound = g_sounds[voice.sound];
    const uint64_t end = uint64_t(sound.frames) << 32;
    const int16_t* s = sound.samples.data();
    for (int32_t i = 0; i < frames; ++i) {
        const uint64_t index = voice.position >> 32;
        const int64_t fraction = int64_t(voice.position & (kOne - 1));
        uint64_t next = index + 1;
        if (next >= uint64_t(sound.frames)) next = voice.loop ? 0 : index;
        for (int channel = 0; channel < 2; ++channel) {
            const int32_t a = s[2 * index + channel];
            const int32_t b = s[2 * next + channel];
            const int32_t value = a + int32_t(((b - a) * fraction) >> 32);
            mix[2 * i + channel] += (value * (channel ? voice.gainRight : voice.gainLeft)) >> 8;
        }
        voice.position += voice.step;
        if (voice.position >= end) {
            if (!voice.loop) {
                voice.active = false;
                return;
            }
            voice.position %= end;
        }
    }
}

} // namespace

namespace nv {

void mix_voices(int32_t* mix, int32_t frames) {
    std::lock_guard<std::mutex> guard(g_voiceLock);
    for (auto& voice : g_voices)
        if (voice.active) mix_voice(voice, mix, frames);
}

void sound_reset() {
    std::lock_guard<std::mutex> guard(g_voiceLock);
    for (auto& voice : g_voices) voice = Voice{};
    for (auto& sound : g_sounds) sound = Sound{};
    g_soundCount = 0;
    g_playCount = 0;
}

} // namespace nv

extern "C" {

NAVRO_API bool Snd_Init(void) {
    return nv::open_audio_device();
}

NAVRO_API int32_t Snd_LoadFromFile(const char* file, int32_t voices) {
    if (g_soundCount >= kSoundCapacity) {
        nv::log_error("Cannot load sound %s: the sound table is full", file ? file : "");
        return -1;
    }
    nv::DecodedWav wav;
    std::string data, error;
    if (!nv::read_file(file, data))
        error = "cannot read the file";
    else if (!nv::decode_wav(reinterpret_cast<const uint8_t*>(data.data()), data.size(), wav,
                             error))
        wav = nv::DecodedWav{}; // a silent sound keeps its handle
    if (!error.empty()) nv::log_error("Cannot load sound %s: %s", file ? file : "", error.c_str());

    std::lock_guard<std::mutex> guard(g_voiceLock);
    const int32_t handle = g_soundCount++;
    Sound& sound = g_sounds[handle];
    sound.samples = std::move(wav.samples);
    sound.frames = wav.frames;
    sound.rate = wav.rate;
    sound.voices = std::max(1, voices);
    return handle;
}

NAVRO_API int32_t Snd_Play(int32_t sound, int32_t x, int32_t y, int32_t frequency, int32_t loop) {
    std::lock_guard<std::mutex> guard(g_voiceLock);
    if (sound < 0 || sound >= g_soundCount || g_sounds[sound].frames == 0) return -1;
    const int32_t rate = frequency > 0 ? frequency : g_sounds[sound].rate;
    const int32_t channel = choose_voice(sound);
    if (channel < 0) return -1;
    Voice& voice = g_voices[channel];
    voice = Voice{};
    voice.active = true;
    voice.loop = loop != 0;
    voice.sound = sound;
    voice.step = (uint64_t(rate) << 32) / uint64_t(nv::kMixRate);
    voice.started = ++g_playCount;
    place(voice, x, y);
    return channel;
}

NAVRO_API void Snd_Stop(int32_t sound) {
    std::lock_guard<std::mutex> guard(g_voiceLock);
    for (auto& voice : g_voices)
        if (voice.active && voice.sound == sound) voice.active = false;
}

NAVRO_API int32_t VXT_ActiveVoices(int32_t sound) {
    std::lock_guard<std::mutex> guard(g_voiceLock);
    int32_t count = 0;
    for (const auto& voice : g_voices) count += voice.active && (sound < 0 || voice.sound == sound);
    return count;
}

} // extern "C"
