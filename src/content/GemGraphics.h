#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/routines/Routine.h"

#include <functional>
#include <string>

namespace Pellix::Specials {
class ShadowCaster;
}

namespace Pellix::PlatformContent {

// The look of a gem (on a platform, and of the flying gems): an idle spin while shown, the collect
// animation (rising, spinning faster, growing to collectScale) and the break (shrinking to
// breakScale). Each animation calls its callback once, at its end.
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

    bool Animating() const { return !animation.IsNull(); }

protected:
    // The idle spin runs for as long as the gem is shown.
    void OnEnable() override;

private:
    void SetShadow(bool show);
    Engine::Routine Idle();
    Engine::Routine Animate(Engine::Vec3 endScale, bool rise, std::function<void()> callback);

    Engine::RoutineHandle animation;
    Engine::Weak<Specials::ShadowCaster> shadow;
};

} // namespace Pellix::PlatformContent
