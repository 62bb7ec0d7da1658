// OGG Vorbis feeds over vorbisfile. Vorbis decodes to float per channel; more than
// two channels are reduced to the front left and right ones (Vorbis channel order).
// A chained file that changes its rate midway plays at the first link's rate.
#include "feed.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace music {
namespace {

constexpr long kMaxRate = 384000;

int16_t to_s16(float value) {
    return int16_t(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

int right_channel(int channels) {
    if (channels == 1) return 0;
    if (channels == 2 || channels == 4) return 1;
    return 2; // L C R ...
}

bool open_vorbis(const std::string& path, OggVorbis_File& file) {
    if (ov_fopen(path.c_str(), &file) != 0) return false;
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1 || info->rate <= 0 || info->rate > kMaxRate) {
        ov_clear(&file);
        return false;
    }
    return true;
}

class OggFeed final : public PcmFeed {
  public:
    // vorbisfile keeps pointers into its own record, so it is opened in place.
    bool open(const std::string& path) {
        open_ = open_vorbis(path, file_);
        if (open_) rate_ = int32_t(ov_info(&file_, -1)->rate);
        return open_;
    }
    ~OggFeed() override {
        if (open_) ov_clear(&file_);
    }

    int32_t read(int16_t* stereo, int32_t frames) override {
        int32_t done = 0;
        int holes = 0;
        while (done < frames) {
            float** pcm = nullptr;
            int link = 0;
            const long got = ov_read_float(&file_, &pcm, frames - done, &link);
            if (got == OV_HOLE && ++holes < 16) continue; // a gap in the data: go on after it
            if (got <= 0) break;
            const vorbis_info* info = ov_info(&file_, link);
            const int channels = info ? info->channels : 1;
            const float* left = pcm[0];
            const float* right = pcm[right_channel(channels)];
            for (long i = 0; i < got; ++i, ++done) {
                stereo[2 * done] = to_s16(left[i]);
                stereo[2 * done + 1] = to_s16(right[i]);
            }
        }
        return done;
    }
    void rewind() override { ov_pcm_seek(&file_, 0); }
    int32_t rate() const override { return rate_; }

  private:
    OggVorbis_File file_{};
    bool open_ = false;
    int32_t rate_ = 0;
};

class MemoryFeed final : public PcmFeed {
  public:
    MemoryFeed(std::vector<int16_t> samples, int32_t rate)
        : samples_(std::move(samples)), rate_(rate) {}
    int32_t read(int16_t* stereo, int32_t frames) override {
        const size_t left = samples_.size() / 2 - position_;
        const size_t n = std::min(left, size_t(frames));
        std::copy_n(samples_.data() + 2 * position_, 2 * n, stereo);
        position_ += n;
        return int32_t(n);
    }
    void rewind() override { position_ = 0; }
    int32_t rate() const override { return rate_; }

  private:
    std::vector<int16_t> samples_;
    size_t position_ = 0;
    int32_t rate_;
};

} // namespace

bool probe_ogg(const std::string& path) {
    OggVorbis_File file;
    if (!open_vorbis(path, file)) return false;
    ov_clear(&file);
    return true;
}

std::unique_ptr<PcmFeed> open_ogg_feed(const std::string& path) {
    auto feed = std::make_unique<OggFeed>();
    if (!feed->open(path)) return nullptr;
    return feed;
}

std::unique_ptr<PcmFeed> load_ogg_whole(const std::string& path) {
    auto feed = open_ogg_feed(path);
    if (!feed) return nullptr;
    std::vector<int16_t> samples;
    int16_t block[4096 * 2];
    while (const int32_t got = feed->read(block, 4096))
        samples.insert(samples.end(), block, block + 2 * got);
    return std::make_unique<MemoryFeed>(std::move(samples), feed->rate());
}

} // namespace music
