// The silent audio device of headless runs: sources keep exact playback state (position, loop,
// pause, one-shots ending when their clip has run) so that game code behaves as with sound.
#pragma once

#include "platform/audio/AudioDevice.h"

namespace Pellix::Engine {

class NullAudioDevice final : public IAudioDevice {
public:
    bool IsAudible() const override { return false; }
    std::shared_ptr<IAudioSource> CreateSource() override;
    void Update(float unscaledDeltaSeconds) override;

private:
    std::vector<std::weak_ptr<IAudioSource>> sources_; // the owners destroy them
};

} // namespace Pellix::Engine
