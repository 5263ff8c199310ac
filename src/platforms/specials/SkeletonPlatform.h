#pragma once

#include "bridge/Platform.h"

namespace Pellix::Specials {
class Skeleton;
}
namespace Pellix::Platforms {

// Carries a skeleton: queues Attack at its spawn. In endless runs the Skeleton rune breaks it on
// an IDEAL landing.
class SkeletonPlatform final : public Platform {
public:
    Engine::Weak<Specials::Skeleton> skeleton; // editor
    void Spawn() override;
    void Stack(Game::STACK_STATE state) override;
    void ReturnToPool() override;
};

} // namespace Pellix::Platforms
