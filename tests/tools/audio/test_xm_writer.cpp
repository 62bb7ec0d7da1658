// Our XM writer against libxmp: notes sound at the pitch asked for, whatever rate
// and root a sample was made at, and envelopes hold until the note is released.
#include "support_audio.h"
#include "xm_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <xmp.h>

namespace {

constexpr int kMixRate = 44100;

// A looped sine of exactly `cycles` periods, `length` samples long.
xm::Sample sine_sample(double rate, double root_midi, int length, int cycles) {
    xm::Sample s;
    s.rate = rate;
    s.root_midi = root_midi;
    s.loop = true;
    s.loop_length = length;
    for (int i = 0; i < length; ++i)
        s.data.push_back(static_cast<int16_t>(
            std::lround(20000.0 * std::sin(2.0 * M_PI * cycles * i / length))));
    return s;
}

xm::Module one_note_module(const xm::Instrument& ins, int midi, int release_row) {
    xm::Module m;
    m.name = "test";
    m.channels = 2;
    m.speed = 6;
    m.bpm = 125;
    m.order = {0};
    m.patterns.emplace_back(32, 2);
    xm::Cell& c = m.patterns[0].at(0, 0);
    c.note = xm::note_of_midi(midi);
    c.instrument = 1;
    if (release_row >= 0) m.patterns[0].at(release_row, 0).note = xm::kNoteOff;
    m.instruments = {ins};
    return m;
}

// Plays the module once through libxmp and returns the left channel.
std::vector<int16_t> play(const xm::Module& m) {
    std::vector<uint8_t> bytes = xm::encode(m);
    xmp_context ctx = xmp_create_context();
    std::vector<int16_t> left;
    if (xmp_load_module_from_memory(ctx, bytes.data(), long(bytes.size())) == 0) {
        xmp_start_player(ctx, kMixRate, 0);
        xmp_set_player(ctx, XMP_PLAYER_INTERP, XMP_INTERP_SPLINE);
        xmp_frame_info fi{};
        while (xmp_play_frame(ctx) == 0) {
            xmp_get_frame_info(ctx, &fi);
            if (fi.loop_count > 0) break;
            const int16_t* s = static_cast<const int16_t*>(fi.buffer);
            for (int i = 0; i < fi.buffer_size / 4; ++i) left.push_back(s[2 * i]);
        }
        xmp_end_player(ctx);
        xmp_release_module(ctx);
    } else {
        ADD_FAILURE() << "libxmp rejected the module";
    }
    xmp_free_context(ctx);
    return left;
}

TEST(XmWriter, NotesSoundAtTheirPitchForAnySampleRateAndRoot) {
    struct Case {
        double rate;
        double root_midi; // pitch of the sample at its rate
        int cycles;       // per 1000-sample loop
        int played_midi;
    };
    const Case cases[] = {
        {22050, 0, 20, 69}, // A-4 from a 441 Hz sample at 22050: the sample's own pitch
        {44100, 0, 10, 72}, // an octave and more above the sample's root
        {8363, 0, 31, 60},  // the format's own reference rate
        {11025, 0, 80, 57}, // far below the root
    };
    for (Case c : cases) {
        c.root_midi = 69.0 + 12.0 * std::log2((c.rate * c.cycles / 1000.0) / 440.0);
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " note " << c.played_midi);
        xm::Instrument ins{"sine", sine_sample(c.rate, c.root_midi, 1000, c.cycles), {}, 0};
        const std::vector<int16_t> out = play(one_note_module(ins, c.played_midi, -1));
        ASSERT_GT(out.size(), size_t(kMixRate));
        const double want = 440.0 * std::pow(2.0, (c.played_midi - 69) / 12.0);
        EXPECT_NEAR(zero_crossing_hz(out, kMixRate, kMixRate / 10, kMixRate), want, want * 0.003);
    }
}

TEST(XmWriter, EnvelopeSustainsUntilReleaseThenFades) {
    xm::Instrument ins{
        "pad", sine_sample(44100, 69, 1000, 10), {{{0, 0}, {4, 64}, {8, 40}}, 2}, 2000};
    // Release at row 16: 16 rows of 6 ticks at 125 BPM is 1.92 s.
    const std::vector<int16_t> out = play(one_note_module(ins, 69, 16));
    const size_t release = size_t(1.92 * kMixRate), step = kMixRate / 10;
    ASSERT_GT(out.size(), release + 6 * step);
    const double attack = rms_dbfs(out, 0, size_t(0.02 * kMixRate));
    const double held_early = rms_dbfs(out, step * 3, step * 4);
    const double held_late = rms_dbfs(out, release - step, release);
    const double after = rms_dbfs(out, release + 5 * step, release + 6 * step);
    EXPECT_LT(attack, held_early - 6.0) << "the envelope starts from 0";
    EXPECT_NEAR(held_early, held_late, 0.5) << "held at the sustain point";
    EXPECT_LT(after, held_late - 20.0) << "fades out once released";
}

} // namespace
