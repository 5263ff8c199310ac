// A silent audio device that also writes down every one-shot it is asked to play (clip, volume,
// pitch, entry), for tests of what the game asks the device for.
#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/NullAudioDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// Filled by position in Source::PlayOneShot, so the order of the fields must match the order of
// the values there.
struct OneShot {
    std::string clip;
    float volume = 0.0f;
    float pitch = 0.0f;
    float entry = 1.0f;
};

// Wraps a null device and passes every call on to it, so sources behave as they do in a silent
// run. All sources made here write to one list, which therefore keeps the order of plays across
// sources.
class RecordingAudioDevice final : public Pellix::Engine::IAudioDevice {
public:
    bool IsAudible() const override { return false; } // nothing is synthesised for it
    std::shared_ptr<Pellix::Engine::IAudioSource> CreateSource() override {
        // The source shares ownership of the list, so it can still record if it outlives the
        // device.
        return std::make_shared<Source>(inner.CreateSource(), plays);
    }
    void Update(float dt) override { inner.Update(dt); }
    // Gives the live list, not a copy: later plays appear in it, and may invalidate references to
    // its elements.
    const std::vector<OneShot>& Plays() const { return *plays; }
    // The plays of clips whose names start with prefix, in order.
    std::vector<OneShot> PlaysOf(const std::string& prefix) const {
        std::vector<OneShot> out;
        for (const OneShot& p : *plays) {
            // Searching backwards from position 0 can match only at the start, so "kick_" finds
            // "kick_2" but not "ui_kick_2". An empty prefix matches every clip.
            if (p.clip.rfind(prefix, 0) == 0) out.push_back(p);
        }
        return out;
    }

private:
    class Source final : public Pellix::Engine::IAudioSource {
    public:
        Source(std::shared_ptr<Pellix::Engine::IAudioSource> inner, std::shared_ptr<std::vector<OneShot>> plays)
            : inner(std::move(inner)), plays(std::move(plays)) {}
        void PlayOneShot(std::shared_ptr<const Pellix::Engine::AudioClip> clip, float volume, float pitch, float entry) override {
            // Recorded before the call below, because moving the clip leaves this pointer empty
            // and its name out of reach. A null clip is not recorded but is still passed on.
            if (clip) plays->push_back({clip->name, volume, pitch, entry});
            inner->PlayOneShot(std::move(clip), volume, pitch, entry);
        }
        // From here on calls are only forwarded: a clip set and started with Play, as music is,
        // does not appear among the recorded plays.
        void SetClip(std::shared_ptr<const Pellix::Engine::AudioClip> clip) override { inner->SetClip(std::move(clip)); }
        const std::shared_ptr<const Pellix::Engine::AudioClip>& Clip() const override { return inner->Clip(); }
        void Play() override { inner->Play(); }
        void Pause() override { inner->Pause(); }
        void Resume() override { inner->Resume(); }
        void Stop() override { inner->Stop(); }
        bool IsPlaying() const override { return inner->IsPlaying(); }
        bool IsPaused() const override { return inner->IsPaused(); }
        float Time() const override { return inner->Time(); }
        void SetLoop(bool loop) override { inner->SetLoop(loop); }
        bool Loop() const override { return inner->Loop(); }
        void SetVolume(float volume) override { inner->SetVolume(volume); }
        float Volume() const override { return inner->Volume(); }
        int ActiveOneShots() const override { return inner->ActiveOneShots(); }

    private:
        std::shared_ptr<Pellix::Engine::IAudioSource> inner;
        std::shared_ptr<std::vector<OneShot>> plays;
    };

    Pellix::Engine::NullAudioDevice inner;
    // Created together with the device, so Plays has a list to return even before any source
    // exists.
    std::shared_ptr<std::vector<OneShot>> plays = std::make_shared<std::vector<OneShot>>();
};

} // namespace TestSupport
