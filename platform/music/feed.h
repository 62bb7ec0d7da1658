// Decoded PCM for the music streams (inside navro_music only): feeds give stereo
// s16 frames at their own rate, the resampler turns them into mixer-rate frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace music {

class PcmFeed {
  public:
    virtual ~PcmFeed() = default;
    // Up to frames stereo frames; fewer only at the end (0 once it is reached).
    virtual int32_t read(int16_t* stereo, int32_t frames) = 0;
    virtual void rewind() = 0;
    virtual int32_t rate() const = 0;
};

// true when path is an OGG Vorbis file that decodes.
bool probe_ogg(const std::string& path);
// Decodes from the file while it plays; nullptr when it does not open.
std::unique_ptr<PcmFeed> open_ogg_feed(const std::string& path);
// Decodes the whole file now and plays from memory.
std::unique_ptr<PcmFeed> load_ogg_whole(const std::string& path);

// Linear interpolation from a feed's rate to another; equal rates copy exactly.
class Resampler {
  public:
    // Starts from the feed's current position (after opening or rewinding it).
    void start(PcmFeed& feed, int32_t outRate);
    // Returns the frames written, fewer than asked only when the feed has ended.
    int32_t render(PcmFeed& feed, int16_t* out, int32_t frames);

  private:
    bool pull(PcmFeed& feed, int16_t* frame);

    static constexpr int32_t kBufferFrames = 1024;
    int16_t buffer_[kBufferFrames * 2] = {};
    int32_t buffered_ = 0;
    int32_t taken_ = 0;
    int16_t current_[2] = {};
    int16_t next_[2] = {};
    bool haveCurrent_ = false;
    bool haveNext_ = false;
    uint64_t fraction_ = 0; // 32.32
    uint64_t step_ = 0;
};

} // namespace music
