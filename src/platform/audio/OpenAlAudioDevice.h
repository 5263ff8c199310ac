// The audible device on OpenAL Soft: each source has its own AL source for its clip (music) and
// borrows AL sources from a shared pool for overlapping one-shots. Clips are uploaded once per
// clip object and freed with it. Main thread only.
#pragma once

#include "platform/audio/AudioDevice.h"

#include <memory>

namespace Pellix::Engine {

namespace detail {
struct AlCore;
}

class OpenAlAudioDevice final : public IAudioDevice {
public:
    // Opens the default output device; nullptr with one log line when there is none (no sound
    // card) or its context can't be made.
    static std::unique_ptr<OpenAlAudioDevice> Open();
    ~OpenAlAudioDevice() override;

    bool IsAudible() const override { return true; }
    std::shared_ptr<IAudioSource> CreateSource() override;
    // Returns finished one-shot voices to the pool and forgets clips nobody holds any more.
    void Update(float unscaledDeltaSeconds) override;

    // One-shots that can sound at once over all sources; the oldest is faded out (a few ms) for a
    // new one, on one of the spare voices, which carry the fading ones until an Update frees them.
    static constexpr int kVoices = 24;
    static constexpr int kSpareVoices = 8;
    // Mixer updates a second asked of the device (ALC_REFRESH).
    static constexpr int kRefreshHz = 125;

private:
    explicit OpenAlAudioDevice(std::shared_ptr<detail::AlCore> core) : core_(std::move(core)) {}
    // Shared with every source, so a source outliving the device stays safe to call.
    std::shared_ptr<detail::AlCore> core_;
};

// The device a run should use: the null device headless, else OpenAL, else (no sound card) the
// null device after one log line.
std::unique_ptr<IAudioDevice> CreateAudioDevice(bool headless);

} // namespace Pellix::Engine
