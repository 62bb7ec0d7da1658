// Music streams with Audiere's call shape over the engine's mixer: a device, a
// sample source (a decodable file) and an output stream that plays the source.
//
// Objects are reference counted and start with no reference: the caller's ref takes
// the first, and the unref that releases the last destroys the object (so does an
// unref of an object nobody holds). A stream holds its device and its source. The
// methods of each class sit in the declared slot order (ref 0, unref 1, then the
// stream's play 2, stop 3, isPlaying 4, reset 5); nothing may be inserted before
// them. All methods are safe on a nil-backed stream (one made from a missing source
// or device): it plays nothing and isPlaying is false.
#pragma once

#include <cstdint>

class AdrRefCounted {
  public:
    virtual void ref() = 0;
    virtual void unref() = 0;

  protected:
    ~AdrRefCounted() = default; // destroyed only by unref
};

class AdrAudioDevice : public AdrRefCounted {
  protected:
    ~AdrAudioDevice() = default;
};

class AdrSampleSource : public AdrRefCounted {
  protected:
    ~AdrSampleSource() = default;
};

class AdrOutputStream : public AdrRefCounted {
  public:
    // Starts or continues from where stop left it.
    virtual void play() = 0;
    // Pauses; the position is kept.
    virtual void stop() = 0;
    // False once stopped or at the end; reaching the end also rewinds, so the next
    // play starts from the beginning. The stream never loops by itself.
    virtual bool isPlaying() = 0;
    // Back to the start; a playing stream keeps playing from there.
    virtual void reset() = 0;

  protected:
    ~AdrOutputStream() = default;
};

enum AdrFileFormat : int32_t {
    ADR_FF_AUTODETECT = 0,
    ADR_FF_WAV = 1, // recognised, not decoded here: sound effects go through Snd_
    ADR_FF_OGG = 2,
};

// "winmm", "" and nullptr name the default output, the engine's mixer; other names
// give nullptr.
AdrAudioDevice* AdrOpenDevice(const char* name, const char* parameters);
// An OGG Vorbis file (format ADR_FF_AUTODETECT or ADR_FF_OGG); nullptr when the
// file is missing, broken or of another format.
AdrSampleSource* AdrOpenSampleSource(const char* file, int32_t format);
// Never nullptr: without a device or a source the stream is nil-backed. streaming
// decodes while playing; otherwise the whole source is decoded here, at once.
AdrOutputStream* AdrOpenSound(AdrAudioDevice* device, AdrSampleSource* source, bool streaming);
