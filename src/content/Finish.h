#pragma once

#include "content/BasePlatformContent.h"

#include "platform/core/Object.h"

#include <string>
#include <vector>

namespace Pellix::Engine {
class ParticleSystem;
}

namespace Pellix::PlatformContent {

// The end of a level: when the character ("Player") enters its trigger volume, the run controller
// ends the run as completed, then the character takes its victory pose, then the cheer plays.
// Acts once per Init. Reaching it also plays the burst (its confetti particle systems).
class Finish final : public BasePlatformContent {
public:
    Engine::Event<Finish*> OnReturn; // the pool's return hook
    std::string yahooAudio = "finish_yahoo"; // editor value: the cheer
    std::vector<Engine::Weak<Engine::ParticleSystem>> burst; // editor references: the confetti

    void Init(Platforms::Platform* platform) override;
    void ReturnToPool() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    bool Reached() const { return reached; }

private:
    bool reached = false;
};

} // namespace Pellix::PlatformContent
