#pragma once

#include "bridge/Platform.h"

namespace Pellix::Specials {
class Golem;
}
namespace Pellix::Platforms {

// Carries a golem: queues Defend after its spawn. Any landing sets the golem running, except an
// IDEAL one in an endless run with the Golem rune, which breaks it at once.
class GolemPlatform final : public Platform {
public:
    Engine::Weak<Specials::Golem> golem; // editor
    void Spawn() override;
    void Stack(Game::STACK_STATE state) override;
    void ReturnToPool() override;
};

} // namespace Pellix::Platforms
