// The Audiere-shaped OGG layer playing through the real mixer.
#include <adr.h>
#include <navro_test.h>

#include "support/temp_dir.h"
#include "support_music.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr int kRate = 44100;
// The test files' sine amplitudes: a stereo file's channels differ, so that a swap shows.
constexpr double kLeft = 0.5, kRight = 0.25;

struct AdrStream : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        ASSERT_TRUE(VXT_Open(16, 16));
        VXT_SetManualMixing(true);
    }
    void TearDown() override { VXT_Close(); }
    std::string ogg(const std::string& name, int rate, int channels, double seconds) {
        const std::string path = (dir.path() / name).string();
        EXPECT_TRUE(write_ogg(path, rate, channels, seconds, 440, kLeft, kRight));
        return path;
    }
};

// Frames mixed until the stream stops by itself, in 441-frame (10 ms) blocks.
int frames_to_end(AdrOutputStream* stream) {
    int frames = 0;
    while (stream->isPlaying() && frames < 100 * kRate) {
        mix_frames(441);
        frames += 441;
    }
    return frames;
}

struct Opened {
    AdrAudioDevice* device;
    AdrOutputStream* stream;
    void release() {
        stream->unref();
        device->unref();
    }
};

Opened open_music(const std::string& file, bool streaming) {
    AdrAudioDevice* device = AdrOpenDevice("winmm", "");
    AdrSampleSource* source = AdrOpenSampleSource(file.c_str(), ADR_FF_AUTODETECT);
    EXPECT_NE(source, nullptr);
    AdrOutputStream* stream = AdrOpenSound(device, source, streaming);
    device->ref();
    stream->ref();
    return {device, stream};
}

TEST_F(AdrStream, AnOggPlaysIntoTheMixerAndStopsAtItsEnd) {
    struct Case {
        int rate, channels;
        bool streaming;
    } cases[] = {{44100, 2, true}, {44100, 2, false}, {22050, 1, true}, {22050, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rate << " Hz, " << c.channels << " ch, streaming " << c.streaming);
        Opened music = open_music(ogg("m.ogg", c.rate, c.channels, 0.5), c.streaming);
        EXPECT_FALSE(music.stream->isPlaying());
        EXPECT_EQ(rms(mix_frames(4410)), 0); // nothing before play
        music.stream->play();
        EXPECT_TRUE(music.stream->isPlaying());
        const std::vector<int16_t> out = mix_frames(4410);
        // A sine's RMS is its amplitude over the square root of two; mono plays on
        // both channels alike.
        const double right = c.channels == 2 ? kRight : kLeft;
        EXPECT_NEAR(rms(channel(out, 0)), kLeft / std::sqrt(2.0) * 32767, 600);
        EXPECT_NEAR(rms(channel(out, 1)), right / std::sqrt(2.0) * 32767, 600);
        if (c.channels == 1) {
            for (size_t i = 0; i < out.size(); i += 2) ASSERT_EQ(out[i], out[i + 1]);
        }
        // Half a second at any file rate is half a second of mixer frames.
        EXPECT_NEAR(frames_to_end(music.stream) + 4410, kRate / 2, 441);
        EXPECT_EQ(rms(mix_frames(4410)), 0);
        music.release();
    }
}

TEST_F(AdrStream, StopKeepsThePlaceAndResetRewinds) {
    Opened music = open_music(ogg("m.ogg", 44100, 2, 1.0), true);
    music.stream->play();
    mix_frames(kRate / 4);
    music.stream->stop();
    EXPECT_FALSE(music.stream->isPlaying());
    EXPECT_EQ(rms(mix_frames(kRate / 4)), 0);
    music.stream->play(); // continues: three quarters are left
    EXPECT_NEAR(frames_to_end(music.stream), 3 * kRate / 4, 441);

    music.stream->play(); // the end rewound it: the whole second again
    mix_frames(kRate / 2);
    music.stream->reset(); // back to the start while playing
    EXPECT_TRUE(music.stream->isPlaying());
    EXPECT_NEAR(frames_to_end(music.stream), kRate, 441);

    // The game's way into a level: reset, then stop; the menu then starts afresh.
    music.stream->play();
    mix_frames(kRate / 3);
    music.stream->reset();
    music.stream->stop();
    music.stream->play();
    EXPECT_NEAR(frames_to_end(music.stream), kRate, 441);
    music.release();
}

TEST_F(AdrStream, MissingOrBrokenSourcesGiveNilBackedStreamsThatAreSafe) {
    dir.write("noise.ogg", "OggS but not really a Vorbis stream at all");
    const std::string good = ogg("good.ogg", 44100, 1, 0.1);
    EXPECT_EQ(AdrOpenSampleSource((dir.path() / "absent.ogg").c_str(), 0), nullptr);
    EXPECT_EQ(AdrOpenSampleSource((dir.path() / "noise.ogg").c_str(), 0), nullptr);
    EXPECT_EQ(AdrOpenSampleSource(good.c_str(), ADR_FF_WAV), nullptr);
    EXPECT_EQ(AdrOpenSampleSource(nullptr, 0), nullptr);
    EXPECT_EQ(AdrOpenDevice("directsound", ""), nullptr);

    AdrAudioDevice* device = AdrOpenDevice("", nullptr);
    ASSERT_NE(device, nullptr);
    device->ref();
    AdrOutputStream* streams[] = {
        AdrOpenSound(device, nullptr, true),
        AdrOpenSound(nullptr, AdrOpenSampleSource(good.c_str(), ADR_FF_OGG), true),
        AdrOpenSound(nullptr, nullptr, false),
    };
    for (AdrOutputStream* stream : streams) {
        ASSERT_NE(stream, nullptr);
        stream->ref();
        stream->play();
        EXPECT_FALSE(stream->isPlaying());
        stream->reset();
        stream->stop();
        EXPECT_EQ(rms(mix_frames(1000)), 0);
        stream->unref();
    }
    device->unref();
}

TEST_F(AdrStream, AStreamKeepsItsSourceAndDeviceAlive) {
    AdrAudioDevice* device = AdrOpenDevice("winmm", "");
    AdrSampleSource* source = AdrOpenSampleSource(ogg("m.ogg", 44100, 2, 0.5).c_str(), 0);
    device->ref();
    source->ref();
    AdrOutputStream* stream = AdrOpenSound(device, source, true);
    stream->ref();
    source->unref(); // the caller lets go of both; the stream still holds them
    device->unref();
    stream->play();
    EXPECT_GT(rms(mix_frames(4410)), 1000);
    stream->unref(); // the last reference: everything goes, the mixer forgets it
    EXPECT_EQ(rms(mix_frames(4410)), 0);
}

TEST_F(AdrStream, ItPlaysOnTheRunningDeviceWhileTheGameThreadControlsIt) {
    Opened music = open_music(ogg("m.ogg", 22050, 2, 0.3), true);
    VXT_SetManualMixing(false);
    music.stream->play();
    for (int i = 0; i < 20; ++i) { // controls racing the audio thread
        music.stream->reset();
        music.stream->stop();
        music.stream->play();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (int wait = 0; wait < 300 && music.stream->isPlaying(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(music.stream->isPlaying());
    music.release();
}

// The game's callers rely on the slot order; in the Itanium C++ ABI a pointer to a
// virtual member holds 1 + its byte offset in the virtual table.
template <class M> ptrdiff_t slot_of(M member) {
    ptrdiff_t raw;
    static_assert(sizeof(member) >= sizeof(raw));
    std::memcpy(&raw, &member, sizeof(raw));
    return (raw - 1) / ptrdiff_t(sizeof(void*));
}

TEST(AdrLayout, MethodsSitInTheirSlots) {
    EXPECT_EQ(slot_of(&AdrOutputStream::ref), 0);
    EXPECT_EQ(slot_of(&AdrOutputStream::unref), 1);
    EXPECT_EQ(slot_of(&AdrOutputStream::play), 2);
    EXPECT_EQ(slot_of(&AdrOutputStream::stop), 3);
    EXPECT_EQ(slot_of(&AdrOutputStream::isPlaying), 4);
    EXPECT_EQ(slot_of(&AdrOutputStream::reset), 5);
    EXPECT_EQ(slot_of(&AdrAudioDevice::ref), 0);
    EXPECT_EQ(slot_of(&AdrAudioDevice::unref), 1);
}

} // namespace
