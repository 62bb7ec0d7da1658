/*
 * Slides a two-frame window over the feed and blends the pair by a 32-bit fraction. start fills
 * the window and must follow each rewind, or old buffered frames still play. render keeps its
 * position between calls.
 */
#include "feed.h"

#include <algorithm>

namespace music {

namespace {
constexpr uint64_t kOne = uint64_t(1) << 32;
}

bool Resampler::pull(PcmFeed& feed, int16_t* frame) {
    if (taken_ == buffered_) {
        buffered_ = feed.read(buffer_, kBufferFrames);
        taken_ = 0;
        if (buffered_ <= 0) {
            // Equal to taken_ again, so a later pull asks the feed once more.
            buffered_ = 0;
            return false;
        }
    }
    frame[0] = buffer_[2 * taken_];
    frame[1] = buffer_[2 * taken_ + 1];
    ++taken_;
    return true;
}

void Resampler::start(PcmFeed& feed, int32_t outRate) {
    buffered_ = taken_ = 0;
    fraction_ = 0;
    step_ = (uint64_t(std::max(1, feed.rate())) << 32) / uint64_t(std::max(1, outRate));
    haveCurrent_ = pull(feed, current_);
    haveNext_ = haveCurrent_ && pull(feed, next_);
}

int32_t Resampler::render(PcmFeed& feed, int16_t* out, int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) {
        if (!haveCurrent_) return i;
        // The last frame has no successor, so it is held, not blended with stale data.
        const int16_t* after = haveNext_ ? next_ : current_;
        for (int c = 0; c < 2; ++c) {
            const int64_t a = current_[c], b = after[c];
            out[2 * i + c] = int16_t(a + (((b - a) * int64_t(fraction_)) >> 32));
        }
        fraction_ += step_;
        // 22050 Hz into 44100 steps by half, taking a new frame every second output; 88200 Hz
        // takes two per output.
        while (fraction_ >= kOne && haveCurrent_) {
            fraction_ -= kOne;
            current_[0] = next_[0];
            current_[1] = next_[1];
            haveCurrent_ = haveNext_;
            haveNext_ = haveCurrent_ && pull(feed, next_);
        }
    }
    return frames;
}

} // namespace music
