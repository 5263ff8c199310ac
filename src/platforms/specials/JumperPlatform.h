#pragma once

#include "bridge/Platform.h"

namespace Pellix::Specials {
class Jumper;
}
namespace Pellix::Platforms {

// Carries a jumper: queues Defend at its spawn and starts the jumper's watch. In endless runs the
// Golem rune breaks it on an IDEAL landing.
class JumperPlatform final : public Platform {
public:
    Engine::Weak<Specials::Jumper> jumper; // editor
    void Spawn() override;
    void Stack(Game::STACK_STATE state) override;
    void ReturnToPool() override;
};

} // namespace Pellix::Platforms
