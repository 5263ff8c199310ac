// Makes the swinging platform, the one a tap will drop, stand out from the ones waiting behind
// it: its surfaces glow with a soft warm pulse while it swings, and go back to their own colours
// when it lands, falls or leaves. It only changes colours the renderer already draws (no extra
// draw call) and allocates nothing per frame.
// With clearer shapes (the player's setting, given by the scene builder) the swinging platform is
// also marked by shape: a white rail with a black border along each of its long edges, which no
// placed platform has, so it stands out without telling colours apart.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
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

    static constexpr float RAIL_WIDTH = 0.13f;  // the white rail, world units
    static constexpr float RAIL_BORDER = 0.07f; // the black border each side of it

    explicit ActivePlatformGlow(Constructor* constructor = nullptr) : constructor(constructor) {}

    // Clearer shapes: the edge rails (set before the first frame).
    bool edgeRails = false;

    // The glow added now (the pulse at this moment of game time).
    Engine::Color GlowNow() const;
    // The platform marked now, or nullptr.
    Platforms::Platform* Lit() const { return lit.Get(); }
    // Whether the edge rails show now (on the lit platform).
    bool RailsShown() const;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override { Restore(); }

private:
    void Restore();
    void Light(Platforms::Platform& platform);
    void PlaceRails();

    struct Surface {
        Engine::MeshRenderer* renderer;
        Engine::Color emission; // its own emission, given back when the glow moves on
        bool hadEmission;
    };
    Constructor* constructor;
    Engine::Weak<Platforms::Platform> lit;
    std::vector<Surface> surfaces;        // reserved once; reused for every platform
    std::vector<Engine::MeshRenderer*> found;
    Engine::Weak<Engine::GameObject> rails; // the edge rails' holder (with clearer shapes)
};

} // namespace Pellix::Game
