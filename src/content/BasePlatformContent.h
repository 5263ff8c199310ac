#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "run/StackState.h"

namespace Pellix::Platforms {
class Platform;
}

namespace Pellix::PlatformContent {

// What rides on a platform (a coin, a gem, the finish). Pooled: Init attaches it to a platform and
// follows the platform's events; ReturnToPool detaches and hides it, once per Init, whichever
// comes first: its own animation's end or the platform leaving the game.
class BasePlatformContent : public Engine::Component {
public:
    Engine::Vec3 spawnOffset{0, 0.5f, 0}; // editor value: local position on the platform

    // Subscribes to the platform's OnReturning (-> ReturnToPool) and OnStacking (-> PlatformStack),
    // becomes its child at spawnOffset.
    virtual void Init(Platforms::Platform* platform);
    // The platform's stack result. Nothing in the base.
    virtual void PlatformStack(Game::STACK_STATE state);
    // Unsubscribes, detaches (no parent) and hides the object. A second call before the next Init
    // does nothing.
    virtual void ReturnToPool();

    Platforms::Platform* CurrentPlatform() const { return currentPlatform.Get(); }
    // Between Init and ReturnToPool.
    bool InPlay() const { return inPlay; }

protected:
    Engine::Weak<Platforms::Platform> currentPlatform;

private:
    Engine::Connection returning;
    Engine::Connection stacking;
    bool inPlay = false;
};

} // namespace Pellix::PlatformContent
