/*
 * Processes whole buffers in place, with delay lines and filter state local to each call, so every
 * call starts from silence and a tail stops where the buffer ends. Reverb and echo add delayed
 * copies to the dry signal. Both limiters measure a level per sample, have limiter_gain turn it
 * into a gain curve and multiply by that. match_loudness looks at RMS and not at peaks, so a
 * ceiling holds only if limiting comes after it.
 */
#include "synth_fx.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace synth {

namespace {

// Tuning of the classic comb/all-pass room at 44.1 kHz, scaled to other rates.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassLengths[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;

// A ring buffer whose oldest sample is read before its slot is overwritten, which makes the delay
// exactly line.size() samples. The low-pass in store sits inside the feedback path, so highs lose
// more on every trip round.
struct Comb {
    Buffer line;
    size_t pos = 0;
    float store = 0.0f;
    float run(float x, float feedback, float damp) {
        const float out = line[pos];
        store = out * (1.0f - damp) + store * damp;
        line[pos] = x + store * feedback;
        pos = (pos + 1) % line.size();
        return out;
    }
};

// Thickens the echoes: a single 1 comes out as -1 at once, then as 1, 0.5, 0.25 and so on, one
// line length apart.
struct Allpass {
    Buffer line;
    size_t pos = 0;
    float run(float x) {
        const float delayed = line[pos];
        const float out = delayed - x;
        line[pos] = x + delayed * 0.5f;
        pos = (pos + 1) % line.size();
        return out;
    }
};

// One channel of the room; `spread` offsets the delay lengths for the other ear.
struct Room {
    // At 22050 Hz the 1116-sample comb becomes 558. The minimum of one sample keeps the modulo in
    // run from dividing by zero.
    Room(int rate, int spread) {
        const double scale = rate / 44100.0;
        for (int len : kCombLengths)
            combs.push_back({Buffer(std::max<size_t>(1, std::lround((len + spread) * scale)))});
        for (int len : kAllpassLengths)
            allpasses.push_back({Buffer(std::max<size_t>(1, std::lround((len + spread) * scale)))});
    }
    float run(float x, float feedback, float damp) {
        float sum = 0.0f;
        for (Comb& c : combs) sum += c.run(x, feedback, damp);
        for (Allpass& a : allpasses) sum = a.run(sum);
        return sum;
    }
    std::vector<Comb> combs;
    std::vector<Allpass> allpasses;
};

// At the highest feedback, 0.98, a steady input grows 1 / 0.02 = 50 times in each comb, and the
// combs are summed, so the input is scaled down first.
constexpr float kInputGain = 0.015f;

// Maps room to 0.7 .. 0.98. Staying below 1 is what makes the tail die away; the default 0.8 gives
// 0.924.
float feedback_of(const ReverbSettings& s) {
    return 0.7f + 0.28f * std::clamp(s.room, 0.0f, 1.0f);
}
float damp_of(const ReverbSettings& s) {
    return 0.4f * std::clamp(s.damp, 0.0f, 1.0f);
}

} // namespace

void reverb(Buffer& mono, int rate, const ReverbSettings& s) {
    Room room(rate, 0);
    const float fb = feedback_of(s), damp = damp_of(s);
    for (float& v : mono) v += s.wet * room.run(v * kInputGain, fb, damp);
}

void reverb_send(const Buffer& send, Buffer& left, Buffer& right, int rate,
                 const ReverbSettings& s) {
    Room roomL(rate, 0), roomR(rate, kStereoSpread);
    const float fb = feedback_of(s), damp = damp_of(s);
    // The two weights add up to 1: width 1 gives 1 and 0, width 0 gives 0.5 and 0.5, the same tail
    // in both ears.
    const float same = 0.5f * (1.0f + s.width), cross = 0.5f * (1.0f - s.width);
    const size_t n = std::min({send.size(), left.size(), right.size()});
    for (size_t i = 0; i < n; ++i) {
        const float in = send[i] * kInputGain;
        const float l = roomL.run(in, fb, damp), r = roomR.run(in, fb, damp);
        left[i] += s.wet * (l * same + r * cross);
        right[i] += s.wet * (r * same + l * cross);
    }
}

void echo(Buffer& x, int rate, double delay, float feedback, float mix, float damp_hz) {
    const size_t d = std::max<size_t>(1, samples_for(delay, rate));
    Buffer line(d, 0.0f);
    OnePole tone;
    size_t pos = 0;
    for (float& v : x) {
        const float delayed = line[pos];
        // The line takes v before the echo is mixed in below; otherwise mix would feed back too.
        // Successive repeats scale by feedback, which must stay below 1 for them to fade.
        line[pos] = v + tone.lowpass(delayed, damp_hz, rate) * feedback;
        pos = (pos + 1) % d;
        v += delayed * mix;
    }
}

namespace {

// gain[i] never exceeds the gain the loudest of samples i .. i+lookahead needs, then
// is averaged over the look-ahead; the average at a peak only spans gains taken
// while that peak was in view, so it stays below what the peak needs.
std::vector<float> limiter_gain(const std::vector<float>& level, int rate, float ceiling,
                                double release) {
    const size_t n = level.size();
    const size_t look = std::max<size_t>(1, samples_for(0.002, rate));
    std::vector<float> need(n);
    for (size_t i = 0; i < n; ++i) need[i] = level[i] > ceiling ? ceiling / level[i] : 1.0f;

    std::vector<float> held(n);
    std::deque<size_t> window; // indices of need[] in increasing order of value
    size_t next = 0;
    for (size_t i = 0; i < n; ++i) {
        // An older entry that needs no less reduction than the new one can never be the minimum
        // again, so it is dropped. Each index enters once, which keeps the cost linear in the
        // buffer length.
        while (next < n && next <= i + look) {
            while (!window.empty() && need[window.back()] >= need[next]) window.pop_back();
            window.push_back(next++);
        }
        while (window.front() < i) window.pop_front();
        // The front is the smallest need still in view. The window cannot be empty, as its newest
        // index is never below i.
        held[i] = need[window.front()];
    }

    const float recover = 1.0f - std::exp(-1.0f / static_cast<float>(release * rate));
    float g = 1.0f;
    for (size_t i = 0; i < n; ++i) {
        // The gain drops at once but recovers by a fraction of the remaining gap. This must
        // precede the averaging, which then smooths the sudden drops.
        g = std::min(held[i], g + (1.0f - g) * recover);
        held[i] = g;
    }

    std::vector<float> gain(n);
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
        sum += held[i];
        if (i > look) sum -= held[i - look - 1];
        // Before the window is full it is padded with the first value, which was
        // taken with every early sample in view.
        const size_t missing = i >= look ? 0 : look - i;
        // The average spans look + 1 values, the same span over which a peak holds the gain down,
        // so at the peak all of them are low enough. At i = 0 the padding makes the result exactly
        // held[0].
        gain[i] = static_cast<float>((sum + missing * double(held[0])) / (look + 1));
    }
    return gain;
}

} // namespace

void limit(Buffer& x, int rate, float ceiling_db, double release) {
    std::vector<float> level(x.size());
    for (size_t i = 0; i < x.size(); ++i) level[i] = std::abs(x[i]);
    const std::vector<float> gain = limiter_gain(level, rate, db_to_gain(ceiling_db), release);
    const float ceiling = db_to_gain(ceiling_db);
    // The clamp catches what float rounding leaves above the ceiling.
    for (size_t i = 0; i < x.size(); ++i) x[i] = std::clamp(x[i] * gain[i], -ceiling, ceiling);
}

void limit_stereo(Buffer& left, Buffer& right, int rate, float ceiling_db, double release) {
    const size_t n = std::min(left.size(), right.size());
    std::vector<float> level(n);
    // The louder channel sets one gain for both, so the stereo balance does not shift during a
    // peak.
    for (size_t i = 0; i < n; ++i) level[i] = std::max(std::abs(left[i]), std::abs(right[i]));
    const std::vector<float> gain = limiter_gain(level, rate, db_to_gain(ceiling_db), release);
    const float ceiling = db_to_gain(ceiling_db);
    for (size_t i = 0; i < n; ++i) {
        left[i] = std::clamp(left[i] * gain[i], -ceiling, ceiling);
        right[i] = std::clamp(right[i] * gain[i], -ceiling, ceiling);
    }
}

float peak_rms_db(const Buffer& x, int rate, double window) {
    // A sound shorter than the window is averaged over its own length. Silent or empty input gives
    // -180 dB.
    const size_t w = std::max<size_t>(1, std::min(x.size(), samples_for(window, rate)));
    double sum = 0.0, best = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
        sum += double(x[i]) * x[i];
        if (i >= w) sum -= double(x[i - w]) * x[i - w];
        best = std::max(best, sum);
    }
    return gain_to_db(static_cast<float>(std::sqrt(std::max(0.0, best) / w)));
}

void match_loudness(Buffer& x, int rate, float target_db) {
    // A measured -20 dB and a target of -14 dB give +6 dB, a gain of about 2. Silence gets a huge
    // gain but stays zero.
    const float gain = db_to_gain(target_db - peak_rms_db(x, rate));
    for (float& v : x) v *= gain;
}

void remove_dc(Buffer& x, int rate) {
    // A 15 Hz high-pass: far below anything audible in these sounds.
    OnePole dc;
    for (float& v : x) v = dc.highpass(v, 15.0f, rate);
}

void fade_in(Buffer& x, size_t n) {
    n = std::min(n, x.size());
    // With n = 4 the factors are 0, 0.25, 0.5 and 0.75; fade_out mirrors them and ends on exactly
    // 0.
    for (size_t i = 0; i < n; ++i) x[i] *= static_cast<float>(i) / n;
}

void fade_out(Buffer& x, size_t n) {
    n = std::min(n, x.size());
    const size_t start = x.size() - n;
    for (size_t i = 0; i < n; ++i) x[start + i] *= static_cast<float>(n - 1 - i) / n;
}

void trim_tail(Buffer& x, int rate, float floor_db, double fade) {
    float peak = 0.0f;
    for (float v : x) peak = std::max(peak, std::abs(v));
    const float floor = peak * db_to_gain(floor_db);
    size_t end = x.size();
    while (end > 0 && std::abs(x[end - 1]) < floor) --end;
    // Keeps up to `fade` seconds after the last loud sample, so the fade falls on the quiet part
    // where there is enough of it. The buffer never grows.
    x.resize(std::min(x.size(), end + samples_for(fade, rate)));
    fade_out(x, samples_for(fade, rate));
}

void loop_crossfade(Buffer& x, size_t n) {
    // With n above half the length, the tail would overlap the head being rewritten, so the buffer
    // is left as it is.
    if (n == 0 || 2 * n > x.size()) return;
    const size_t keep = x.size() - n;
    for (size_t i = 0; i < n; ++i) {
        const double u = (i + 0.5) / n;
        const float in = static_cast<float>(std::sin(0.5 * kPi * u));
        const float out = static_cast<float>(std::cos(0.5 * kPi * u));
        // The new first sample is almost the old x[keep], which used to follow x[keep - 1], the
        // new last sample; that is why the seam is continuous.
        x[i] = x[i] * in + x[keep + i] * out;
    }
    x.resize(keep);
}

} // namespace synth
