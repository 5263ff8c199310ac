// Engine audio: clips of samples, sources that play them (overlapping one-shots, or one clip with
// volume, loop, pause and resume, as music needs), synthesised clips for the game's sounds, and the
// device interface with a null device for headless runs. The OpenAL device implements the same.
#pragma once

#include "platform/core/WorkAhead.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <map>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Pellix::Engine {

// Mono samples in [-1, 1] at sampleRate. Shared read-only once built.
// A deferred clip (Deferred) has its name and length from the start and makes its samples the
// first time they are asked for, once, on whichever thread asks (a second thread asking at the
// same time waits for the first): a run that never plays it aloud never pays for it.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;     // = 44100 // samples per second
    std::vector<float> samples; // mono, in [-1, 1]; empty in a deferred clip, see Samples()

    using Maker = std::function<std::vector<float>()>;
    // A clip of `count` samples that `make` produces when first needed; `make` must answer exactly
    // `count` samples (a different count is cut or padded with silence, and logged).
    static std::shared_ptr<const AudioClip> Deferred(std::string name, int sampleRate, size_t count, Maker make);

    // The samples, made now if the clip is deferred and not made yet. Any thread.
    const std::vector<float>& Samples() const;
    // True when Samples() would answer without making anything.
    bool Ready() const { return !deferred_ || deferred_->ready.load(std::memory_order_acquire); }
    bool IsDeferred() const { return deferred_ != nullptr; }
    // The 16-bit form a device uploads, made with the samples of a deferred clip (so the warm-up
    // worker makes it too, off the frame); null for a clip made at once (convert with ToPcm16).
    const std::vector<int16_t>* MadePcm16() const;
    static int16_t ToPcm16(float sample) {
        const float s = sample < -1.0f ? -1.0f : sample > 1.0f ? 1.0f : sample;
        return static_cast<int16_t>(std::lround(s * 32767.0f));
    }
    size_t SampleCount() const { return deferred_ ? deferred_->count : samples.size(); }
    float Length() const { return sampleRate > 0 ? static_cast<float>(SampleCount()) / static_cast<float>(sampleRate) : 0.0f; } // seconds

private:
    struct Pending {
        size_t count = 0;
        Maker make;
        std::once_flag once;
        std::atomic<bool> ready{false};
        std::vector<float> samples;
        std::vector<int16_t> pcm;
    };
    std::shared_ptr<Pending> deferred_;
};

// Makes the samples of deferred clips on a worker thread, in the order given, so that they are
// ready before they are played; a clip asked for first is made by the asker (AudioClip::Samples).
// Destroying the warmer stops it after the clip it is making.
class ClipWarmer {
public:
    explicit ClipWarmer(std::vector<std::shared_ptr<const AudioClip>> clips);
    ~ClipWarmer();
    ClipWarmer(const ClipWarmer&) = delete;
    ClipWarmer& operator=(const ClipWarmer&) = delete;
    // Blocks until every clip is made (tests, benchmarks).
    void Wait() { work_.Wait(); }

private:
    WorkAhead work_;
};

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// One note of a synthesised clip: a waveform sliding from startHz to endHz, with a linear attack
// and release inside its length.
struct SynthNote {
    Waveform wave = Waveform::Sine;
    float startHz = 440.0f;  // = 440 // pitch at the start of the note, Hz
    float endHz = 440.0f;    // = 440 // pitch at the end (a slide when different), Hz
    float seconds = 0.2f;    // = 0.2 // length of the note
    float volume = 0.8f;     // = 0.8 // peak amplitude in [0, 1]
    float attack = 0.01f;    // = 0.01 // seconds of fade-in
    float release = 0.05f;   // = 0.05 // seconds of fade-out
    float restAfter = 0.0f;  // = 0 // silence after the note, seconds
};

struct SynthClip {
    // The notes one after another; noise is deterministic for a given seed.
    static std::shared_ptr<const AudioClip> Build(const std::string& name, const std::vector<SynthNote>& notes,
                                                  int sampleRate = 44100, uint32_t seed = 1);
};

// How often each clip was asked to play over the process (one-shots and Play), by clip name. Every
// device counts, the null device of headless runs included, so a run shows which sounds it made
// even where nothing is heard. Main thread only.
struct AudioPlayCounts {
    static void Count(const AudioClip& clip); // allocates only for a clip name not seen before
    static const std::map<std::string, int>& All();
    static void Reset();
};

// A playing point. Created by a device; the owner keeps it, the device only observes it.
class IAudioSource {
public:
    virtual ~IAudioSource() = default;

    // Plays clip once at volume * Volume() and pitch (playback rate: 2 is an octave up and half
    // as long; clamped to [0.5, 2]), overlapping whatever this source already plays. With entry
    // under 1 it starts at entry times that gain and rises to it at the device's next Update: a
    // mixer moves the gain of voices already sounding over one of its updates but starts a new
    // voice at once, so a newcomer that needs the others lowered waits for them to get there.
    virtual void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, float pitch = 1.0f,
                             float entry = 1.0f) = 0;
    // The clip of Play (music); replacing it stops the current one.
    virtual void SetClip(std::shared_ptr<const AudioClip> clip) = 0;
    virtual const std::shared_ptr<const AudioClip>& Clip() const = 0;
    // From the start of the clip; with loop it repeats until Stop.
    virtual void Play() = 0;
    // Pause keeps the position, Resume continues from it; Stop rewinds and ends one-shots too.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0; // the clip plays (not paused, not ended)
    virtual bool IsPaused() const = 0;
    virtual float Time() const = 0;     // seconds into the clip
    virtual void SetLoop(bool loop) = 0;
    virtual bool Loop() const = 0;
    // Volume in [0, 1] (clamped), applied to the clip and to one-shots.
    virtual void SetVolume(float volume) = 0;
    virtual float Volume() const = 0;
    // One-shots still sounding.
    virtual int ActiveOneShots() const = 0;
};

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    // False for the null device (nothing is heard).
    virtual bool IsAudible() const = 0;
    virtual std::shared_ptr<IAudioSource> CreateSource() = 0;
    // Advances playback by host seconds (the host calls it once per frame).
    virtual void Update(float unscaledDeltaSeconds) = 0;
};

} // namespace Pellix::Engine
