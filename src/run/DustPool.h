#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

#include <string>
#include <vector>

namespace Pellix::Engine {
class ParticleSystem;
}

namespace Pellix::Game {

// Plays a dust effect where a platform lands. Effects are reused once their object has deactivated
// itself at the end of its playback; a new one is made from the template when all are busy.
class DustPool final : public Engine::Component {
public:
    DustPool() { dusts.reserve(8); }

    // Scene-configured: a template whose root carries a ParticleSystem with deactivateOnEnd.
    std::string dustTemplate = "Dust";

    // Plays one dust effect at a world position.
    void Spawn(Engine::Vec3 position);
    size_t Count() const { return dusts.size(); }

private:
    std::vector<Engine::Weak<Engine::ParticleSystem>> dusts;
};

} // namespace Pellix::Game
