#include "platform/audio/OpenAlAudioDevice.h"

#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

namespace Pellix::Engine {
namespace detail {

// A source whose clip was not made yet when it was given: the device binds it once it is.
class Waiter {
public:
    virtual ~Waiter() = default;
    // True when the clip is bound now (the source stops waiting).
    virtual bool TryBind(bool force) = 0;
};

// The AL device and context, the voice pool and the uploaded clips. Lives as long as the device
// or any of its sources.
struct AlCore {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    struct Voice {
        ALuint source = 0;
        const void* owner = nullptr; // the IAudioSource that borrowed it; nullptr = free
        float volume = 1.0f;         // the one-shot's own volume
        float bus = 1.0f;            // its owner's volume, last set
        float entry = 1.0f;          // under 1: started lower, raised to volume * bus at the next Update
        uint64_t started = 0;        // order of starting, to cut the oldest
        bool fading = false;         // cut for a newer one-shot: gain ramping to 0, freed after kFade
        std::chrono::steady_clock::time_point fadeStart;
        std::shared_ptr<const AudioClip> clip; // held while it sounds, so its buffer stays
    };
    std::vector<Voice> voices;
    uint64_t starts = 0;
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };
    std::map<const AudioClip*, Buffer> buffers;
    std::vector<Waiter*> waiting;

    ~AlCore() {
        if (!context) return;
        // AL calls act on the current context, so it is set before the clean-up. Sources go before
        // buffers because AL refuses to delete a buffer that is still attached to a source, and
        // the context is unset before it is destroyed.
        alcMakeContextCurrent(context);
        for (Voice& v : voices) {
            alSourceStop(v.source);
            alDeleteSources(1, &v.source);
        }
        for (auto& [key, b] : buffers) alDeleteBuffers(1, &b.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    // The AL buffer holding `clip`, uploaded on first use as 16-bit mono.
    ALuint BufferOf(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) {
            if (!it->second.clip.expired()) return it->second.buffer;
            alDeleteBuffers(1, &it->second.buffer); // an old clip at the same address
            buffers.erase(it);
        }
        // A deferred clip not made yet by the warm-up worker is made here, by the first play; one
        // it made comes with its 16-bit form ready, so a long tune costs the frame only the copy.
        std::vector<int16_t> converted;
        const std::vector<int16_t>* pcm = clip->MadePcm16();
        if (!pcm) {
            const std::vector<float>& samples = clip->Samples();
            converted.resize(samples.size());
            for (size_t i = 0; i < samples.size(); ++i) converted[i] = AudioClip::ToPcm16(samples[i]);
            pcm = &converted;
        }
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, pcm->data(), static_cast<ALsizei>(pcm->size() * sizeof(int16_t)),
                     std::max(clip->sampleRate, 1));
        buffers.emplace(clip.get(), Buffer{clip, buffer});
        return buffer;
    }

    void ForgetUnusedBuffers() {
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }

    static bool Sounding(ALuint source) {
        // Starts as stopped, so a failed query reads as not sounding. A paused voice does count as
        // sounding and therefore isn't reclaimed.
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING || state == AL_PAUSED;
    }

    // Long enough for the mixer to have ramped a cut voice's gain to 0 (two of its updates).
    static constexpr std::chrono::milliseconds kFade{20};

    // Frees the voices that ended and those cut at least kFade ago.
    void Reclaim() {
        const auto now = std::chrono::steady_clock::now();
        for (Voice& v : voices) {
            if (v.owner && (v.fading ? now - v.fadeStart >= kFade : !Sounding(v.source))) Release(v);
        }
    }

    static void Release(Voice& v) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        v.owner = nullptr;
        v.fading = false;
        v.entry = 1.0f;
        v.clip.reset();
    }

    // A free voice. With OpenAlAudioDevice::kVoices one-shots sounding, the oldest is cut: its
    // gain goes to 0, which the mixer ramps over a few milliseconds instead of a hard stop, and it
    // is freed by an Update kFade later; the spare voices play the newcomers meanwhile. Only with
    // every spare still fading is one stopped at once.
    Voice* Borrow(int cap) {
        Voice* free = nullptr;
        Voice* oldest = nullptr;
        Voice* oldestFading = nullptr;
        int sounding = 0;
        for (Voice& v : voices) {
            if (v.owner && !v.fading && !Sounding(v.source)) Release(v);
            if (!v.owner) {
                if (!free) free = &v;
            } else if (v.fading) {
                if (!oldestFading || v.started < oldestFading->started) oldestFading = &v;
            } else {
                ++sounding;
                if (!oldest || v.started < oldest->started) oldest = &v;
            }
        }
        if (sounding >= cap && oldest) {
            oldest->fading = true;
            oldest->fadeStart = std::chrono::steady_clock::now();
            alSourcef(oldest->source, AL_GAIN, 0.0f);
        }
        if (free) return free;
        Voice* cut = oldestFading ? oldestFading : oldest;
        if (cut) Release(*cut);
        return cut;
    }
};

} // namespace detail

namespace {

class AlSource final : public IAudioSource, public detail::Waiter {
public:
    explicit AlSource(std::shared_ptr<detail::AlCore> core) : core_(std::move(core)) {
        alGenSources(1, &source_);
        alSourcef(source_, AL_GAIN, 1.0f);
    }
    ~AlSource() override {
        StopWaiting();
        StopOneShots();
        alSourceStop(source_);
        alDeleteSources(1, &source_);
    }

    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume, float pitch, float entry) override {
        if (clip) AudioPlayCounts::Count(*clip);
        if (!clip || clip->SampleCount() == 0 || volume <= 0.0f) return;
        detail::AlCore::Voice* v = core_->Borrow(OpenAlAudioDevice::kVoices);
        if (!v) return;
        v->owner = this;
        v->volume = std::clamp(volume, 0.0f, 1.0f);
        v->bus = volume_;
        v->entry = std::clamp(entry, 0.0f, 1.0f);
        v->started = ++core_->starts;
        v->clip = clip;
        alSourcei(v->source, AL_BUFFER, static_cast<ALint>(core_->BufferOf(clip)));
        alSourcei(v->source, AL_LOOPING, AL_FALSE);
        alSourcef(v->source, AL_GAIN, v->volume * volume_ * v->entry);
        alSourcef(v->source, AL_PITCH, std::clamp(pitch, 0.5f, 2.0f));
        alSourcePlay(v->source);
    }
    void SetClip(std::shared_ptr<const AudioClip> clip) override {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        StopWaiting();
        clip_ = std::move(clip);
        if (!clip_ || clip_->SampleCount() == 0) return;
        if (clip_->Ready()) {
            alSourcei(source_, AL_BUFFER, static_cast<ALint>(core_->BufferOf(clip_)));
            return;
        }
        // A tune the warm-up worker is still making: it is bound (and started, if asked to play)
        // at the first device update after it is made, so no frame waits for its synthesis.
        waiting_ = true;
        waitedUpdates_ = 0;
        core_->waiting.push_back(this);
    }
    bool TryBind(bool force) override {
        if (!clip_ || (!force && !clip_->Ready())) return false;
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(core_->BufferOf(clip_)));
        waiting_ = false;
        if (playWhenBound_) {
            playWhenBound_ = false;
            alSourceRewind(source_);
            alSourcePlay(source_);
        }
        return true;
    }
    // Updates it has waited: a clip nobody is making is made by the asker after this many.
    int& WaitedUpdates() { return waitedUpdates_; }
    const std::shared_ptr<const AudioClip>& Clip() const override { return clip_; }
    void Play() override {
        if (clip_) AudioPlayCounts::Count(*clip_);
        if (!clip_ || clip_->SampleCount() == 0) return;
        if (waiting_) {
            playWhenBound_ = true;
            pausedWaiting_ = false;
            return;
        }
        alSourceStop(source_);
        alSourceRewind(source_);
        alSourcePlay(source_);
    }
    void Pause() override {
        if (waiting_) {
            pausedWaiting_ = playWhenBound_;
            playWhenBound_ = false;
            return;
        }
        if (State() == AL_PLAYING) alSourcePause(source_);
    }
    void Resume() override {
        if (waiting_) {
            playWhenBound_ = playWhenBound_ || pausedWaiting_;
            pausedWaiting_ = false;
            return;
        }
        if (State() == AL_PAUSED) alSourcePlay(source_);
    }
    void Stop() override {
        playWhenBound_ = pausedWaiting_ = false;
        alSourceStop(source_);
        alSourceRewind(source_);
        StopOneShots();
    }
    // A tune waiting for its clip counts as playing (from its start) as soon as it was asked to.
    bool IsPlaying() const override { return waiting_ ? playWhenBound_ : State() == AL_PLAYING; }
    bool IsPaused() const override { return waiting_ ? pausedWaiting_ : State() == AL_PAUSED; }
    float Time() const override {
        const ALint state = State();
        if (state != AL_PLAYING && state != AL_PAUSED) return 0.0f;
        ALfloat seconds = 0;
        alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    void SetLoop(bool loop) override {
        loop_ = loop;
        alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    bool Loop() const override { return loop_; }
    void SetVolume(float volume) override {
        volume_ = std::clamp(volume, 0.0f, 1.0f);
        alSourcef(source_, AL_GAIN, volume_);
        for (auto& v : core_->voices) {
            if (v.owner != this || v.fading) continue;
            v.bus = volume_;
            alSourcef(v.source, AL_GAIN, v.volume * volume_ * v.entry);
        }
    }
    float Volume() const override { return volume_; }
    int ActiveOneShots() const override {
        int n = 0;
        for (const auto& v : core_->voices) n += v.owner == this && !v.fading && detail::AlCore::Sounding(v.source) ? 1 : 0;
        return n;
    }

private:
    ALint State() const {
        ALint state = AL_INITIAL;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        return state;
    }
    void StopWaiting() {
        auto& w = core_->waiting;
        w.erase(std::remove(w.begin(), w.end(), static_cast<detail::Waiter*>(this)), w.end());
        waiting_ = playWhenBound_ = pausedWaiting_ = false;
    }
    void StopOneShots() {
        for (auto& v : core_->voices) {
            if (v.owner == this) detail::AlCore::Release(v);
        }
    }

    std::shared_ptr<detail::AlCore> core_;
    ALuint source_ = 0;
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool waiting_ = false;       // the clip is being made; no buffer bound yet
    bool playWhenBound_ = false; // Play came meanwhile
    bool pausedWaiting_ = false; // ... and then Pause
    int waitedUpdates_ = 0;
};

} // namespace

namespace {
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card OpenAL Soft and the ALSA library it loads print several lines each; the
// one line the game writes is enough. The user's own ALSOFT_LOGLEVEL still wins.
void QuietSoundLibraries() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#ifdef __EMSCRIPTEN__
    return; // the browser's OpenAL is Web Audio: no ALSA, and no dlopen
#endif
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY)) { // kept loaded: OpenAL uses it too
        // If the library or the function isn't there, nothing is changed and start-up goes on.
        if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaMessage);
    }
}
} // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open() {
    QuietSoundLibraries();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Info("Audio", "no sound device: running silent");
        return nullptr;
    }
    // Short mixer updates where the device allows: 125 a second is 8 ms a period, about 24 ms
    // of buffering over OpenAL Soft's three periods (its default of 1024-frame periods is 70 ms),
    // and sounds start on 8 ms boundaries.
    const ALCint attributes[] = {ALC_REFRESH, kRefreshHz, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        Log::Warning("Audio", "can't start OpenAL on the sound device: running silent");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    auto core = std::make_shared<detail::AlCore>();
    core->device = device;
    core->context = context;
    core->voices.resize(kVoices + kSpareVoices);
    for (auto& v : core->voices) alGenSources(1, &v.source);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("Audio", "OpenAL can't make its voices: running silent");
        return nullptr; // the core frees what was made
    }
    const char* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    ALCint rate = 0, refresh = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    alcGetIntegerv(device, ALC_REFRESH, 1, &refresh);
    Log::Info("Audio", std::string("OpenAL on ") + (name ? name : "the default device") + ", " + std::to_string(rate) + " Hz, " +
                           std::to_string(refresh) + " updates a second");
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(core)));
}

OpenAlAudioDevice::~OpenAlAudioDevice() = default;

std::shared_ptr<IAudioSource> OpenAlAudioDevice::CreateSource() { return std::make_shared<AlSource>(core_); }

void OpenAlAudioDevice::Update(float) {
    // Sources whose clip is made now are bound; one nobody makes (not in any warm-up) is made
    // here after a second of frames rather than never.
    constexpr int kLongestWait = 60;
    auto& waiting = core_->waiting;
    for (size_t i = 0; i < waiting.size();) {
        auto* source = static_cast<AlSource*>(waiting[i]);
        if (source->TryBind(++source->WaitedUpdates() > kLongestWait)) {
            waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (auto& v : core_->voices) {
        if (v.owner && !v.fading && v.entry < 1.0f) {
            v.entry = 1.0f;
            alSourcef(v.source, AL_GAIN, v.volume * v.bus);
        }
    }
    core_->Reclaim();
    core_->ForgetUnusedBuffers();
}

std::unique_ptr<IAudioDevice> CreateAudioDevice(bool headless) {
    if (!headless) {
        if (auto device = OpenAlAudioDevice::Open()) return device;
    }
    return std::make_unique<NullAudioDevice>();
}

} // namespace Pellix::Engine
