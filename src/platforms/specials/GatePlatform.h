#pragma once

#include "bridge/Platform.h"

namespace Pellix::Specials {
class Gates;
}
namespace Pellix::Platforms {

// Carries closed gates across the way: queues Attack at its spawn. In endless runs the Gate rune
// opens them on an IDEAL landing; a fall breaks them first.
class GatePlatform final : public Platform {
public:
    Engine::Weak<Specials::Gates> gates; // editor
    void Spawn() override;
    void Stack(Game::STACK_STATE state) override;
    void ReturnToPool() override;
    void Fall() override;
};

} // namespace Pellix::Platforms
