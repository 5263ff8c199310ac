#pragma once

#include "store/BoostType.h"
#include "bridge/Platform.h"

#include <string>

namespace Pellix::Engine {
class MeshRenderer;
}

namespace Pellix::Platforms {

// A boost platform: an IDEAL landing grants its boost (not the health boost while the run already
// holds the spare life), with a sound and a rising glow. Its glow starts below zero at each spawn.
class BoostPlatform final : public Platform {
public:
    BoostPlatform() = default;
    BoostPlatform(Boosts::BOOST_TYPE type) : boostType(type) {}

    Boosts::BOOST_TYPE boostType = Boosts::BOOST_TYPE::NONE; // editor
    Engine::Color emissionColor{1, 0.8f, 0.3f, 1};           // editor: the glow's colour
    Engine::Weak<Engine::MeshRenderer> glowRenderer;         // editor: the mesh whose material glows
    std::string activateAudio = "boost_activate";            // editor

    static constexpr float startEmissionScale = -1.0f;
    static constexpr float endEmissionScale = 2.0f;
    static constexpr float emissionDelta = 0.1f;
    static constexpr float glowStep = 0.05f; // seconds of game time between glow steps

    Boosts::BOOST_TYPE BoostTType() const { return boostType; }

    void Spawn() override;
    void Stack(Game::STACK_STATE state) override;

private:
    void Activate();
    void SetGlow(float scale);
    Engine::Routine Glow();
    bool activated = false;
};

} // namespace Pellix::Platforms
