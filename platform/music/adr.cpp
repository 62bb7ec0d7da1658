// The Audiere-shaped objects. A stream owns one mixer stream; its decoding runs in
// the mixer's callback under the stream's lock, and the game thread only flips the
// playing flag or, for reset, takes that lock to rewind.
#include "adr.h"
#include "feed.h"

#include <mixer_stream.h>

#include <atomic>
#include <cstring>
#include <string>

namespace {

// The counting shared by the three classes; Self is the concrete, final class.
template <class Base, class Self> class Counted : public Base {
  public:
    void ref() override { refs_.fetch_add(1); }
    void unref() override {
        if (refs_.fetch_sub(1) <= 1) delete static_cast<Self*>(this);
    }

  private:
    std::atomic<int32_t> refs_{0};
};

class MixerDevice final : public Counted<AdrAudioDevice, MixerDevice> {};

class OggSource final : public Counted<AdrSampleSource, OggSource> {
  public:
    explicit OggSource(std::string path) : path(std::move(path)) {}
    const std::string path;
};

class MixerStream final : public Counted<AdrOutputStream, MixerStream> {
  public:
    MixerStream(AdrAudioDevice* device, AdrSampleSource* source, bool streaming)
        : device_(device), source_(source) {
        if (device_) device_->ref();
        if (source_) source_->ref();
        auto* ogg = dynamic_cast<OggSource*>(source);
        if (!dynamic_cast<MixerDevice*>(device) || !ogg) return;
        feed_ = streaming ? music::open_ogg_feed(ogg->path) : music::load_ogg_whole(ogg->path);
        if (!feed_) return;
        resampler_.start(*feed_, MIX_RATE);
        stream_ = Mix_AddStream(render, this);
        if (stream_ < 0) feed_.reset();
    }

    void play() override {
        if (feed_) playing_.store(true);
    }
    void stop() override { playing_.store(false); }
    bool isPlaying() override { return playing_.load(); }
    void reset() override {
        if (!feed_) return;
        Mix_LockStream(stream_);
        rewind();
        Mix_UnlockStream(stream_);
    }

  private:
    friend class Counted<AdrOutputStream, MixerStream>;
    ~MixerStream() {
        Mix_RemoveStream(stream_); // the callback is done with feed_ after this
        feed_.reset();
        if (source_) source_->unref();
        if (device_) device_->unref();
    }

    void rewind() {
        feed_->rewind();
        resampler_.start(*feed_, MIX_RATE);
    }

    // Audio thread, stream lock held.
    static void render(int16_t* out, int32_t frames, void* user) {
        auto* self = static_cast<MixerStream*>(user);
        if (!self->playing_.load()) return;
        if (self->resampler_.render(*self->feed_, out, frames) < frames) {
            self->rewind();
            self->playing_.store(false);
        }
    }

    AdrAudioDevice* device_;
    AdrSampleSource* source_;
    std::unique_ptr<music::PcmFeed> feed_;
    music::Resampler resampler_;
    int32_t stream_ = -1;
    std::atomic<bool> playing_{false};
};

} // namespace

AdrAudioDevice* AdrOpenDevice(const char* name, const char* /*parameters*/) {
    if (name && *name && std::strcmp(name, "winmm") != 0) return nullptr;
    return new MixerDevice;
}

AdrSampleSource* AdrOpenSampleSource(const char* file, int32_t format) {
    if (!file || (format != ADR_FF_AUTODETECT && format != ADR_FF_OGG)) return nullptr;
    if (!music::probe_ogg(file)) return nullptr;
    return new OggSource(file);
}

AdrOutputStream* AdrOpenSound(AdrAudioDevice* device, AdrSampleSource* source, bool streaming) {
    return new MixerStream(device, source, streaming);
}
