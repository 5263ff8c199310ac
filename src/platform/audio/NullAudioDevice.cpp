/*
 * Stands in for sound output by counting time. CreateSource hands the caller a source and keeps
 * only a weak reference; Update then drops the sources whose owners are gone and passes the
 * frame's seconds to the rest. Each source moves its clip position forward and its one-shots'
 * remaining seconds down, so playback ends only through Update or an explicit stop.
 */
#include "platform/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace Pellix::Engine {
namespace {

class NullSource final : public IAudioSource {
public:
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume, float pitch, float) override {
        if (clip) AudioPlayCounts::Count(*clip);
        // Stores the playing time after pitch: a 1 s clip at pitch 4 is clamped to 2 and lasts 0.5
        // s.
        if (clip && clip->Length() > 0.0f && volume > 0.0f) oneShots_.push_back(clip->Length() / std::clamp(pitch, 0.5f, 2.0f));
    }
    void SetClip(std::shared_ptr<const AudioClip> clip) override {
        StopClip();
        clip_ = std::move(clip);
    }
    const std::shared_ptr<const AudioClip>& Clip() const override { return clip_; }
    void Play() override {
        if (clip_) AudioPlayCounts::Count(*clip_);
        time_ = 0.0f;
        paused_ = false;
        playing_ = clip_ != nullptr;
    }
    void Pause() override {
        if (playing_) paused_ = true;
    }
    void Resume() override { paused_ = false; }
    void Stop() override {
        StopClip();
        oneShots_.clear();
    }
    bool IsPlaying() const override { return playing_ && !paused_; }
    bool IsPaused() const override { return playing_ && paused_; }
    float Time() const override { return time_; }
    void SetLoop(bool loop) override { loop_ = loop; }
    bool Loop() const override { return loop_; }
    void SetVolume(float volume) override { volume_ = std::clamp(volume, 0.0f, 1.0f); }
    float Volume() const override { return volume_; }
    int ActiveOneShots() const override { return static_cast<int>(oneShots_.size()); }

    void Advance(float dt) {
        for (float& left : oneShots_) left -= dt;
        oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [](float left) { return left <= 0.0f; }),
                        oneShots_.end());
        // One-shots were already counted down above, so pausing the clip doesn't hold them. Past
        // this line clip_ is set, since Play sets playing_ only with a clip and SetClip clears it.
        if (!IsPlaying()) return;
        const float length = clip_->Length();
        time_ += dt;
        if (time_ < length) return;
        // Carries the overshoot into the next round: a 2 s clip reaching 2.2 s goes on from 0.2 s.
        // A zero length must not reach fmod, which would give NaN.
        if (loop_ && length > 0.0f) {
            time_ = std::fmod(time_, length);
        } else {
            StopClip();
        }
    }

private:
    // Keeps clip_, so a later Play can start it again from 0.
    void StopClip() {
        playing_ = false;
        paused_ = false;
        time_ = 0.0f;
    }
    std::shared_ptr<const AudioClip> clip_;
    std::vector<float> oneShots_; // seconds left of each
    float time_ = 0.0f;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
};

} // namespace

std::shared_ptr<IAudioSource> NullAudioDevice::CreateSource() {
    auto source = std::make_shared<NullSource>();
    sources_.push_back(source);
    return source;
}

void NullAudioDevice::Update(float dt) {
    if (dt <= 0.0f) return;
    sources_.erase(std::remove_if(sources_.begin(), sources_.end(), [](const auto& s) { return s.expired(); }),
                   sources_.end());
    for (const auto& weak : sources_) {
        // The cast holds because CreateSource alone fills sources_, and only with NullSource
        // objects.
        if (auto source = weak.lock()) static_cast<NullSource&>(*source).Advance(dt);
    }
}

} // namespace Pellix::Engine
