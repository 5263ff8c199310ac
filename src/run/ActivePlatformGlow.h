// Makes the swinging platform, the one a tap will drop, stand out from the ones waiting behind
// it: its surfaces glow with a soft warm pulse while it swings, and go back to their own colours
// when it lands, falls or leaves. It only changes colours the renderer already draws (no extra
// draw call) and allocates nothing per frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

#include <vector>

namespace Pellix::Engine {
class MeshRenderer;
}
namespace Pellix::Platforms {
class Platform;
}

namespace Pellix::Game {

class Constructor;

class ActivePlatformGlow final : public Engine::Component {
public:
    static constexpr float PULSE_HZ = 1.4f;
    Engine::Color glowLow{0.10f, 0.09f, 0.05f, 1};  // added light at the pulse's low point
    Engine::Color glowHigh{0.30f, 0.27f, 0.16f, 1}; // and at its height

    explicit ActivePlatformGlow(Constructor* constructor = nullptr) : constructor(constructor) {}

    // The platform glowing now, or nullptr.
    // The glow added now (the pulse at this moment of game time).
    Engine::Color GlowNow() const;

protected:
    void LateUpdate() override;
    void OnDisable() override { Restore(); }

private:
    void Restore();
    void Light(Platforms::Platform& platform);

    struct Surface {
        Engine::MeshRenderer* renderer;
        Engine::Color emission; // its own emission, given back when the glow moves on
        bool hadEmission;
    };
    Constructor* constructor;
    Engine::Weak<Platforms::Platform> lit;
    std::vector<Surface> surfaces;        // reserved once; reused for every platform
    std::vector<Engine::MeshRenderer*> found;
};

} // namespace Pellix::Game
