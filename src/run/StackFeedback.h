// The answer a stack gives beyond its sound: an ideal stack flashes a bright strip along the seam
// with the platform below, lights the platform's top in gold that swells out and fades, and
// throws a spray of gold sparks off the seam, all wider and brighter as the combo grows; a failed
// stack gives the camera a short small shake. The flash objects and the spark burst are made at
// start and reused; nothing allocates per frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "bridge/StackState.h"
#include "platform/math/Math.h"

namespace Pellix::Engine {
class MeshRenderer;
class ParticleSystem;
}
namespace Pellix::Platforms {
class Platform;
}

namespace Pellix::Game {

class Constructor;

class StackFeedback final : public Engine::Component {
public:
    static constexpr float FLASH_TIME = 0.45f;   // game seconds
    static constexpr float SHAKE_SIZE = 0.12f;   // world units
    static constexpr float SHAKE_TIME = 0.3f;    // seconds

    explicit StackFeedback(Constructor* constructor) : constructor(constructor) {}

    // Reduced motion (the player's setting, given by the scene builder): no shake and no seam
    // flash; an ideal stack only lights the platform's top softly, with a few slow sparks.
    bool calm = false;

    // The flash's opacity now (0: none).
    float FlashAlpha() const;
    // The stack result handler (public for tests).
    void Stacked(STACK_STATE state, Platforms::Platform* platform);

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override { stacked.Disconnect(); }

private:
    void Flash(Platforms::Platform& platform);

    Constructor* constructor;
    Engine::Weak<Platforms::Platform> pending;
    Engine::MeshRenderer* flash = nullptr; // the seam strip; children of this object, live as long as it
    Engine::MeshRenderer* glow = nullptr;  // the platform's lit top
    Engine::ParticleSystem* sparks = nullptr;
    Engine::Vec3 glowSize{1, 1, 1};        // the lit top's scale at the flash
    Engine::Connection stacked;
    float flashLeft = 0;
    float flashPeak = 0;
    float flashWidth = 1;
    float glowPeak = 0;
};

} // namespace Pellix::Game
