#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Pellix::Engine {
class GameObject;
}

namespace Pellix::Specials {
class ShadowCaster;
}

namespace Pellix::PlatformContent {

// The look of a gem (on a platform, and of the flying gems): an idle spin while shown, the collect
// animation (rising, spinning faster, growing to collectScale) and the break (shrinking to
// breakScale). Each animation calls its callback once, at its end. The spin and the animations
// are stepped by Update like routines would be (the first step at once, then one a frame from the
// next frame on); hiding or resetting the gem drops a running animation without its callback.
// No allocation per animation.
class GemGraphics final : public Engine::Component {
public:
    // Editor values and references.
    Engine::Weak<Engine::GameObject> gemGraphics; // the spinning model
    Engine::Weak<Engine::GameObject> container;   // the parent that is raised and hidden
    float rotateSpeed = 60;           // idle spin, degrees per second
    float heightUp = 1.2f;            // rise of the container while collected, world units
    float collectAnimationTime = 0.5f; // seconds of the collect and break animations
    Engine::Vec3 collectScale{1.6f, 1.6f, 1.6f};
    Engine::Vec3 breakScale{0.1f, 0.1f, 0.1f};
    std::string gemCollectAudio = "gem_collect";
    std::string gemBreakAudio = "gem_break";

    // Shows the shadow.
    void Init();
    // The collect animation, then its sound at full volume.
    void Collect(std::function<void()> callback);
    // The break animation, then its sound at half volume.
    void Break(std::function<void()> callback);
    // Container shown in place, model unturned at scale 1, shadow hidden.
    void ReSet();

    bool Animating() const { return animating; }

protected:
    // The idle spin runs for as long as the gem is shown, during the animations too.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetShadow(bool show);
    void EnsureMade();
    void Spin();
    void Animate(Engine::Vec3 endScale, bool rise, std::function<void()> callback);
    void StepAnimation();

    bool animating = false;
    bool rising = false;        // collect (rise and spin) or break
    float time = 0;             // seconds into the animation
    Engine::Vec3 endScale{1, 1, 1};
    std::function<void()> animationDone;
    uint64_t animationFrame = 0; // the frame it started in: no second step then
    uint64_t spinFrame = 0;      // the frame of the last idle spin
    bool made = false;
    Engine::Vec3 modelScale{1, 1, 1}; // the model's own scale, remembered at creation
    Engine::Weak<Specials::ShadowCaster> shadow;
};

} // namespace Pellix::PlatformContent
