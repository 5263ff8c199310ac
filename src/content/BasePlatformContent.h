#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "bridge/StackState.h"

namespace Pellix::Platforms {
class Platform;
}

namespace Pellix::PlatformContent {

class PlatformRiders;

// What rides on a platform (a coin, a gem, the finish). Pooled: Init attaches it to a platform and
// follows the platform's events; ReturnToPool detaches and hides it, once per Init, whichever
// comes first: its own animation's end or the platform leaving the game.
//
// A platform listens to its own OnReturning and OnStacking once, through a small relay component
// added to it the first time content rides on it, and passes them on to whatever rides on it now:
// content moving from platform to platform subscribes nothing, so a steady run allocates nothing.
class BasePlatformContent : public Engine::Component {
public:
    Engine::Vec3 spawnOffset{0, 0.5f, 0}; // editor value: local position on the platform

    // Follows the platform's OnReturning (-> ReturnToPool) and OnStacking (-> PlatformStack),
    // becomes its child at spawnOffset. Content still on another platform leaves that one first.
    virtual void Init(Platforms::Platform* platform);
    // The platform's stack result. Nothing in the base.
    virtual void PlatformStack(Game::STACK_STATE state);
    // Stops following the platform, detaches (no parent) and hides the object. A second call
    // before the next Init does nothing.
    virtual void ReturnToPool();

    // Between Init and ReturnToPool.
    bool InPlay() const { return inPlay; }

protected:
    Engine::Weak<Platforms::Platform> currentPlatform;

private:
    void LeaveRiders();
    Engine::Weak<PlatformRiders> riders; // the relay on currentPlatform
    bool inPlay = false;
};

} // namespace Pellix::PlatformContent
