// The sound mixer through the engine's API: WAV decoding, rates, voices, placement,
// broken files, and the stream hooks the music players use.
#include <mixer_stream.h>
#include <navro_test.h>

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Builds WAV files in memory, loads them through a temporary folder and compares the mixer's
// output with samples worked out by hand. The fixture turns manual mixing on, so time passes for
// the voices only when a test asks for frames, and results are exact to the frame. Output is
// interleaved stereo, two 16-bit values a frame, left first. Two tests turn manual mixing off to
// watch the device's own mixing, and these poll with a time limit instead of counting frames.
// Streams are callbacks added to the same mix, and each test takes its streams out before the
// counters they write to go out of scope.
void put16(std::string& out, int value) {
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}
// Low half first, as WAV numbers are little-endian: 0x00010002 becomes the bytes 02 00 01 00.
void put32(std::string& out, uint32_t value) {
    put16(out, int(value & 0xFFFF));
    put16(out, int(value >> 16));
}

// A PCM WAV; samples are interleaved raw values (unsigned bytes for 8 bit).
std::string make_wav(int rate, int channels, int bits, const std::vector<int>& samples) {
    std::string data;
    // The cast to void gives both branches the same type, which the conditional operator needs. An
    // 8-bit sample is one unsigned byte with 128 as its zero level.
    for (int s : samples) bits == 8 ? void(data += char(s)) : put16(data, s);
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes. The 36 are "WAVE" (4), the format chunk (8 +
    // 16) and the header of the data chunk (8).
    put32(out, uint32_t(36 + data.size()));
    out += "WAVEfmt ";
    put32(out, 16);
    // Format 1 is plain PCM.
    put16(out, 1);
    put16(out, channels);
    put32(out, uint32_t(rate));
    // Bytes per second, then bytes per frame: 11025 Hz mono at 16 bits gives 22050 and 2.
    put32(out, uint32_t(rate * channels * bits / 8));
    put16(out, channels * bits / 8);
    put16(out, bits);
    out += "data";
    put32(out, uint32_t(data.size()));
    return out + data;
}

// The sign flips at every frame, starting negative: tone(3, 100) is -100, 100, -100. With an
// amplitude other than 0 no frame is silent, and the tests use it mainly as a sound of a known
// length.
std::vector<int> tone(int frames, int amplitude) {
    std::vector<int> samples;
    for (int i = 0; i < frames; ++i) samples.push_back(i % 2 ? amplitude : -amplitude);
    return samples;
}

std::vector<int16_t> mix(int frames) {
    // The buffer starts at a value other than 0, so frames the mixer fails to write do not pass
    // for silence.
    std::vector<int16_t> out(size_t(frames) * 2, 12345);
    VXT_MixAudio(out.data(), frames);
    return out;
}

bool silent(const std::vector<int16_t>& samples) {
    for (int16_t s : samples)
        if (s != 0) return false;
    return true;
}

// Mixed frames until the sound's last voice ends, in blocks of `block`.
int frames_until_silent(int32_t sound, int block, int limit = 1 << 22) {
    int frames = 0;
    std::vector<int16_t> out(size_t(block) * 2);
    // The voices are looked at between blocks only, so the result is rounded up to whole blocks; a
    // block of 1 gives the exact length. The limit ends the wait for a sound that never stops,
    // such as a loop.
    while (VXT_ActiveVoices(sound) > 0 && frames < limit) {
        VXT_MixAudio(out.data(), block);
        frames += block;
    }
    return frames;
}

// Gives each test an open engine with an initialised mixer and an empty log. Manual mixing is set
// before Snd_Init, so the device has no chance to use up frames of a voice before the test mixes
// them.
struct Mixer : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        ASSERT_TRUE(VXT_Open(16, 16));
        VXT_SetManualMixing(true);
        ASSERT_TRUE(Snd_Init()) << VXT_LogText();
        VXT_ClearLog();
    }
    void TearDown() override { VXT_Close(); }
    int32_t load(const std::string& wav, int voices = 6) {
        // The counter runs on through all tests of the process, so two loads in one test never
        // write to the same file.
        static int n = 0;
        const std::string name = "s" + std::to_string(++n) + ".wav";
        dir.write(name, wav);
        return Snd_LoadFromFile((dir.path() / name).c_str(), voices);
    }
};

// Mono goes to both sides. An 8-bit sample becomes (raw - 128) * 256: 255 gives 32512, 192 gives
// 16384 and 0 gives -32768.
TEST_F(Mixer, EveryPcmLayoutDecodesToTheExpectedSamples) {
    struct Case {
        int bits, channels, rate;
        std::vector<int> raw;
        std::vector<int16_t> expected; // stereo frames
    } cases[] = {
        {16,
         1,
         11025,
         {1000, -2000, 32767, -32768},
         {1000, 1000, -2000, -2000, 32767, 32767, -32768, -32768}},
        {16, 2, 22050, {100, -100, 7000, -7000}, {100, -100, 7000, -7000}},
        {8, 1, 44100, {128, 0, 255, 192}, {0, 0, -32768, -32768, 32512, 32512, 16384, 16384}},
        {8, 2, 11025, {128, 255, 0, 64}, {0, 32512, -32768, -16384}},
        {16, 2, 44100, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bit, " << c.channels << " ch, " << c.rate);
        const int32_t id = load(make_wav(c.rate, c.channels, c.bits, c.raw));
        ASSERT_GE(id, 0);
        // Played as if recorded at the mixer's rate, every source frame is one
        // output frame, untouched.
        ASSERT_GE(Snd_Play(id, 0, 0, VXT_MixRate(), 0), 0);
        const int frames = int(c.expected.size() / 2);
        // The two frames beyond the sound's end must come out as zeros, and by then its voice must
        // have ended.
        std::vector<int16_t> out = mix(frames + 2);
        EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + frames * 2), c.expected);
        EXPECT_TRUE(silent({out.begin() + frames * 2, out.end()}));
        EXPECT_EQ(VXT_ActiveVoices(id), 0);
    }
    EXPECT_STREQ(VXT_LogText(), "");
}

// A sound lasts frames * 44100 / rate output frames, where a frequency of 0 means the file's rate:
// 1103 frames at 11025 Hz give 4412, and 22050 frames at 11000 Hz give 88400.45, so the voice ends
// in frame 88401.
TEST_F(Mixer, PlaysAtTheFileRateByDefaultAndAtAnyRateAsked) {
    struct Case {
        int fileRate, frequency, frames, expectedFrames;
    } cases[] = {
        {44100, 0, 4410, 4410},
        {22050, 0, 2205, 4410},
        {11025, 0, 1103, 4412},
        // Slow Time: a 22050 Hz sound at 11000 Hz lasts about twice as long.
        {22050, 11000, 22050, 88401},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fileRate << " Hz at " << c.frequency);
        const int32_t id = load(make_wav(c.fileRate, 1, 16, tone(c.frames, 1000)));
        ASSERT_GE(Snd_Play(id, 0, 0, c.frequency, 0), 0);
        EXPECT_NEAR(frames_until_silent(id, 1), c.expectedFrames, 1);
    }
}

TEST_F(Mixer, ResamplingInterpolatesBetweenSourceFrames) {
    // At 22050 Hz each output frame moves half a source frame. Halfway between 1000 and 3000 lies
    // 2000; the last position, 3.5, has no next frame to blend with, so the final 2000 is held.
    const int32_t id = load(make_wav(22050, 1, 16, {0, 1000, 3000, 2000}));
    Snd_Play(id, 0, 0, 0, 0);
    const std::vector<int16_t> out = mix(8);
    const std::vector<int16_t> left = {out[0], out[2],  out[4],  out[6],
                                       out[8], out[10], out[12], out[14]};
    EXPECT_EQ(left, (std::vector<int16_t>{0, 500, 1000, 2000, 3000, 2500, 2000, 2000}));
}

// The first copy runs from frame 0 to 4000 and the second from 2000 to 6000. The third play comes
// at 3000, while both sound. At 4001 just the second is left, and the limit has room again. The
// other sound has a limit of its own and is long enough to play throughout.
TEST_F(Mixer, APlayBeyondTheVoiceLimitIsDroppedAndTheCopiesPlayOn) {
    const int frames = 4000;
    const int32_t limited = load(make_wav(44100, 1, 16, tone(frames, 100)), 2);
    const int32_t other = load(make_wav(44100, 1, 16, tone(frames * 4, 100)), 1);
    ASSERT_GE(Snd_Play(other, 0, 0, 0, 0), 0);
    const int32_t first = Snd_Play(limited, 0, 0, 0, 0);
    mix(frames / 2);
    const int32_t second = Snd_Play(limited, 0, 0, 0, 0);
    mix(frames / 4);
    EXPECT_EQ(Snd_Play(limited, 0, 0, 0, 0), -1); // both copies sound: dropped
    EXPECT_GE(first, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(VXT_ActiveVoices(limited), 2);
    EXPECT_EQ(VXT_ActiveVoices(other), 1);
    // Had the dropped play restarted the first copy, two would still sound here.
    mix(frames / 4 + 1);
    EXPECT_EQ(VXT_ActiveVoices(limited), 1);
    EXPECT_GE(Snd_Play(limited, 0, 0, 0, 0), 0) << "a copy is free again";
}

TEST_F(Mixer, ALoopRepeatsUntilStopAndStopEndsEveryVoiceOfTheSound) {
    const std::vector<int> samples = {100, 200, 300, 400, 500};
    const int32_t looped = load(make_wav(44100, 1, 16, samples), 3);
    const int32_t other = load(make_wav(44100, 1, 16, tone(100000, 50)));
    Snd_Play(other, 0, 0, 0, 1);
    Snd_Play(looped, 0, 0, 0, 1);
    Snd_Play(looped, 0, 0, 0, 0);
    // One full round of 5 frames: the one-shot copy ends here, and the loop is back at its first
    // sample, so that below frame % 5 gives the sample to expect. This output is not checked, as
    // the other sound is still in it.
    std::vector<int16_t> out = mix(5);
    Snd_Stop(other);
    out = mix(5 * 40);
    EXPECT_EQ(VXT_ActiveVoices(looped), 1);
    for (int frame = 0; frame < 5 * 40; ++frame)
        ASSERT_EQ(out[2 * frame], samples[frame % 5]) << frame;
    Snd_Play(looped, 0, 0, 0, 0);
    Snd_Stop(looped);
    // An id of -1 counts the voices of all sounds.
    EXPECT_EQ(VXT_ActiveVoices(-1), 0);
    EXPECT_TRUE(silent(mix(64)));
}

// Two copies add up to 60000 and -60000, beyond what 16 bits hold; wrapping would turn the loud
// peaks into the opposite sign.
TEST_F(Mixer, TheSumSaturatesInsteadOfWrapping) {
    const int32_t loud = load(make_wav(44100, 2, 16, {30000, -30000, 30000, -30000}));
    Snd_Play(loud, 0, 0, 0, 0);
    Snd_Play(loud, 0, 0, 0, 0);
    const std::vector<int16_t> out = mix(2);
    EXPECT_EQ(out, (std::vector<int16_t>{32767, -32768, 32767, -32768}));
}

// The expected values fit a fade of 1 - distance / 1000, down to 0, and a far side dimmed by |x| /
// 500. At (-250, 0) the fade leaves 7500 on the left, and the right gets half of that, 3750. At
// (3000, 4000) the distance is 5000, which is silent.
TEST_F(Mixer, PlacementPansAndFadesWithDistance) {
    struct Case {
        int x, y;
        int16_t left, right;
    } cases[] = {
        {0, 0, 10000, 10000}, {500, 0, 0, 5000}, {-250, 0, 7500, 3750},
        {0, 500, 5000, 5000}, {0, -1000, 0, 0},  {3000, 4000, 0, 0},
    };
    // With a single frame in the sound, each mix(1) below also ends the voice, so no case is heard
    // in the next.
    const int32_t id = load(make_wav(44100, 1, 16, {10000}));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        ASSERT_GE(Snd_Play(id, c.x, c.y, 0, 0), 0);
        const std::vector<int16_t> out = mix(1);
        EXPECT_NEAR(out[0], c.left, 40);
        EXPECT_NEAR(out[1], c.right, 40);
    }
}

TEST_F(Mixer, BrokenFilesGiveSilentHandlesAndOneLogLineEach) {
    const char* fixtures[] = {
        "truncated_data.wav", "truncated_header.wav", "garbage.wav",
        "empty.wav",          "no_data.wav",          "no_format.wav",
        "zero_channels.wav",  "zero_rate.wav",        "bits24.wav",
        "adpcm.wav",          "bad_align.wav",        "huge_chunk.wav",
        "does_not_exist.wav",
    };
    for (const char* name : fixtures) {
        SCOPED_TRACE(name);
        VXT_ClearLog();
        const std::string path = std::string(NV_FIXTURES) + "/platform/sys/" + name;
        // A file that cannot be used still gets a valid handle, so a game can go on using it:
        // playing it returns -1, even as a loop, and takes no voice.
        const int32_t id = Snd_LoadFromFile(path.c_str(), 2);
        ASSERT_GE(id, 0);
        const std::string log = VXT_LogText();
        EXPECT_NE(log.find(name), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_EQ(Snd_Play(id, 0, 0, 0, 1), -1);
        EXPECT_EQ(VXT_ActiveVoices(-1), 0);
        EXPECT_TRUE(silent(mix(32)));
        Snd_Stop(id);
    }
}

TEST_F(Mixer, BadHandlesAndArgumentsAreHarmless) {
    EXPECT_EQ(Snd_Play(-1, 0, 0, 0, 0), -1);
    EXPECT_EQ(Snd_Play(7, 0, 0, 0, 0), -1);
    Snd_Stop(-3);
    Snd_Stop(1 << 20);
    const int32_t id = load(make_wav(44100, 1, 16, tone(64, 10)), 0); // 0 copies: one
    EXPECT_GE(Snd_Play(id, 0, 0, -5, 0), 0);                          // own rate
    EXPECT_EQ(Snd_Play(id, 0, 0, 0, 0), -1) << "its one copy sounds";
    // Stopping frees the copy at once, with no mixing in between: the play on the next line needs
    // it.
    Snd_Stop(id);
    // At this rate one output frame skips about 45351 source frames, so the loop of 64 wraps some
    // 708 times within a single step.
    EXPECT_GE(Snd_Play(id, 0, 0, 2000000000, 1), 0); // absurd but safe
    EXPECT_EQ(VXT_ActiveVoices(id), 1);
    mix(100);
    VXT_MixAudio(nullptr, 10);
    std::vector<int16_t> none;
    VXT_MixAudio(none.data(), 0);
}

TEST_F(Mixer, TheTablesHaveAFixedCapacity) {
    const std::string wav = make_wav(44100, 1, 16, tone(64, 10));
    dir.write("one.wav", wav);
    const std::string path = (dir.path() / "one.wav").string();
    int32_t last = 0;
    // Loading one file again and again gives a new handle each time, until the table is full and
    // the result is -1. The bound inside stops the test if that never comes.
    while ((last = Snd_LoadFromFile(path.c_str(), 64)) >= 0) {
        ASSERT_LT(last, 100000);
    }
    EXPECT_EQ(last, -1);
    // Once every voice sounds, a new play takes the oldest voice instead of failing.
    int32_t playing = 0;
    // Looped plays do not end, so each one adds a voice until the table is full. The next play
    // replaces a voice: the count stays while playing goes up, and the loop ends. Seven sounds of
    // 64 copies each allow 448 plays before a sound's own limit would drop one.
    for (int i = 0; i < 1000 && VXT_ActiveVoices(-1) == playing; ++i) {
        ASSERT_GE(Snd_Play(i % 7, 0, 0, 0, 1), 0);
        ++playing;
    }
    const int32_t capacity = VXT_ActiveVoices(-1);
    EXPECT_GE(capacity, 32);
    // The play that ended the loop took voice 0; voice 1 is now the oldest.
    EXPECT_EQ(Snd_Play(9, 0, 0, 0, 1), 1);
    EXPECT_EQ(VXT_ActiveVoices(-1), capacity);
    EXPECT_EQ(VXT_ActiveVoices(9), 1);
}

TEST_F(Mixer, TheDeviceMixesOnItsOwnWhenManualMixingIsOff) {
    const int32_t id = load(make_wav(44100, 1, 16, tone(2205, 100)));
    VXT_SetManualMixing(false);
    Snd_Play(id, 0, 0, 0, 0);
    // The sound lasts 50 ms; the wait gives the device up to 4 seconds to play it.
    for (int wait = 0; wait < 400 && VXT_ActiveVoices(id) > 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(VXT_ActiveVoices(id), 0);
}

// The calls are atomic because the audio thread counts them while the test reads them. The value
// is a plain field, so it is set before the stream is added.
struct Counter {
    std::atomic<int> calls{0};
    int16_t value = 0;
};

void constant_stream(int16_t* out, int32_t frames, void* user) {
    auto* counter = static_cast<Counter*>(user);
    ++counter->calls;
    for (int32_t i = 0; i < frames * 2; ++i) out[i] = counter->value;
}

TEST_F(Mixer, StreamsAreMixedWithTheVoicesUntilRemoved) {
    Counter a, b;
    a.value = 20000;
    b.value = 20000;
    const int32_t first = Mix_AddStream(constant_stream, &a);
    const int32_t second = Mix_AddStream(constant_stream, &b);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);
    const int32_t id = load(make_wav(44100, 1, 16, {-10000, -10000}));
    Snd_Play(id, 0, 0, 0, 0);
    std::vector<int16_t> out = mix(3);
    // In the first two frames 20000 + 20000 - 10000 is 30000; cutting the streams' 40000 to 32767
    // before adding the voice would give 22767. In the third frame the voice has ended and the sum
    // saturates.
    EXPECT_EQ(out, (std::vector<int16_t>{30000, 30000, 30000, 30000, 32767, 32767}));
    Mix_RemoveStream(first);
    Mix_RemoveStream(first); // twice is harmless
    const int callsBefore = a.calls;
    EXPECT_EQ(mix(1), (std::vector<int16_t>{20000, 20000}));
    EXPECT_EQ(a.calls, callsBefore);
    Mix_RemoveStream(second);
    EXPECT_TRUE(silent(mix(4)));
    // Ids are never handed out twice, so a stale one cannot remove a newer stream.
    const int32_t third = Mix_AddStream(constant_stream, &b);
    EXPECT_GT(third, second);
    Mix_RemoveStream(first);
    EXPECT_FALSE(silent(mix(1)));
    Mix_RemoveStream(third);
    EXPECT_EQ(Mix_AddStream(nullptr, nullptr), -1);
}

TEST_F(Mixer, StreamSlotsAreLimited) {
    Counter counter;
    std::vector<int32_t> ids;
    for (int i = 0; i < MIX_STREAM_CAPACITY; ++i)
        ids.push_back(Mix_AddStream(constant_stream, &counter));
    for (int32_t id : ids) EXPECT_GT(id, 0);
    EXPECT_EQ(Mix_AddStream(constant_stream, &counter), -1);
    for (int32_t id : ids) Mix_RemoveStream(id);
    const int32_t again = Mix_AddStream(constant_stream, &counter);
    EXPECT_GT(again, 0);
    Mix_RemoveStream(again);
}

TEST_F(Mixer, LockingAStreamHoldsBackTheAudioThread) {
    Counter counter;
    const int32_t id = Mix_AddStream(constant_stream, &counter);
    VXT_SetManualMixing(false);
    // Waits up to 2 seconds, so a callback that never comes fails the test instead of hanging it.
    auto wait_for_calls = [&](int target) {
        for (int i = 0; i < 400 && counter.calls < target; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return counter.calls >= target;
    };
    ASSERT_TRUE(wait_for_calls(2));
    Mix_LockStream(id);
    // Read after taking the lock: a count read before it could miss a call that was still running.
    const int held = counter.calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(150)); // several device periods
    EXPECT_EQ(counter.calls, held);
    Mix_UnlockStream(id);
    EXPECT_TRUE(wait_for_calls(held + 2));
    // Removing while holding the lock neither deadlocks nor leaves it held.
    Mix_LockStream(id);
    Mix_RemoveStream(id);
    Mix_UnlockStream(id);
    const int removed = counter.calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(counter.calls, removed);
    // A new stream that gets called shows that the audio thread is no longer held back.
    Counter other;
    const int32_t next = Mix_AddStream(constant_stream, &other);
    for (int i = 0; i < 400 && other.calls < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(other.calls, 2);
    Mix_RemoveStream(next);
}

// The effects volume scales the voices, the music volume the streams (the music
// players), each with the square of its slider value, at once and apart.
TEST_F(Mixer, EffectsAndMusicVolumesScaleTheirOwnSoundsOnly) {
    // The loop is as long as one mix below, so every case starts at +10000 again.
    const int32_t id = load(make_wav(44100, 1, 16, {10000, -10000}));
    ASSERT_GE(Snd_Play(id, 0, 0, 0, 1), 0);
    Counter music;
    music.value = 4000;
    const int32_t stream = Mix_AddStream(constant_stream, &music);
    ASSERT_GT(stream, 0);
    // Volumes are limited to 0..100 and then squared: 73 gives 0.5329, so 10000 becomes 5329, and
    // 20 gives 0.04, so 4000 becomes 160.
    struct Case {
        int effects, music;
        int16_t effect, stream; // the voice's +10000 and the stream's 4000, scaled
    } cases[] = {
        {100, 100, 10000, 4000}, {50, 100, 2500, 4000}, {0, 100, 0, 4000},
        {100, 50, 10000, 1000},  {100, 0, 10000, 0},    {73, 20, 5329, 160},
        {150, 100, 10000, 4000}, {-5, -1, 0, 0},
    };
    for (const Case& c : cases) {
        Snd_SetEffectsVolume(c.effects);
        Snd_SetMusicVolume(c.music);
        EXPECT_EQ(Snd_GetEffectsVolume(), std::clamp(c.effects, 0, 100));
        EXPECT_EQ(Snd_GetMusicVolume(), std::clamp(c.music, 0, 100));
        // The looping voice is already sounding: the volume applies to it at once.
        const std::vector<int16_t> out = mix(2);
        // The voice changes sign between the two frames and the stream does not, so the two checks
        // together tell a wrong effects volume from a wrong music volume.
        EXPECT_EQ(out[0], c.effect + c.stream) << c.effects << " / " << c.music;
        EXPECT_EQ(out[2], -c.effect + c.stream) << c.effects << " / " << c.music;
    }
    Mix_RemoveStream(stream);
    VXT_Close();
    ASSERT_TRUE(VXT_Open(16, 16));
    EXPECT_EQ(Snd_GetEffectsVolume(), 100) << "VXT_Close restores the defaults";
    EXPECT_EQ(Snd_GetMusicVolume(), 100);
}

} // namespace
