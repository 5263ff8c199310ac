#pragma once

#include "character/CharacterAction.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

#include <cstdint>

namespace Pellix::Engine {
class GameObject;
}

namespace Pellix::Platforms {
class Platform;
}

namespace Pellix::CharacterSystem {

class Character;
class CharacterAnimation;

// Following the bridge sideways, the jump, falling, and the ground probe.
// Frame contract: Update probes the ground first (rays read the poses of that moment; the
// platforms are kinematic and moved by game code, so a probe per frame sees what a probe per
// physics step would), then does the horizontal step and then the vertical step. Nothing here
// allocates.
class CharacterMovement final : public Engine::Component {
public:
    // Raised once when a fall becomes final (the character at or below fallingHeight).
    Engine::Event<> OnFallEvent;

    // Editor values.
    uint32_t groundLayer = 0;                        // layers of walkable ground
    Engine::Weak<CharacterAnimation> animation;
    Engine::Weak<Engine::GameObject> groundChecker;  // probe origin; its local height is the landing tolerance
    Engine::Weak<Engine::GameObject> characterModel; // the model, which alone is turned and leaned
    Engine::Weak<Character> character;
    float jumpHeight = 2;      // = 2 // peak of a jump above y = 0
    float jumpDistance = 3;    // = 3 // track length one jump spans, world units
    float fallingHeight = -3;  // = -3 // height at or below which a fall is final

    // Takes the bridge and the platform speed from the run (through RunLink).
    void Init();
    // Stable, at the origin with no rotation, heading (0, 0, 1).
    void Restart();
    // Only grounded and Stable: starts a jump.
    void Jump();
    // Turns the model 180 degrees about the vertical axis (victory).
    void RotateBackward();

    bool Grounded() const { return grounded; }
    JumpState State() const { return state; }
    Engine::Vec3 CurrentVelocity() const { return currentVelocity; }
    Engine::Vec3 ForceVelocity() const { return forceVelocity; }
    Platforms::Platform* LastGroundPlatform() const { return lastGroundPlatform.Get(); }

    // The ground probe: a ray 10 units down from groundChecker against groundLayer, triggers
    // skipped (see the frame contract).
    void ProbeGround();
    // The platform under the character (never the chain's last, never one followed by the
    // sliding platform), or nullptr.
    Platforms::Platform* GroundPlatform() const;

protected:
    void Update() override;

private:
    void HorizontalStep(float dt, float speed);
    void VerticalStep(float dt, float speed);
    void Land();

    Engine::Weak<Platforms::Platform> lastGroundPlatform;
    Engine::Vec3 currentVelocity{0, 0, 1};
    Engine::Vec3 forceVelocity{0, 0, 1};
    Engine::Vec3 hitPoint{};
    float hitDistance = 0;
    float currentJumpDistance = 0;
    JumpState state = JumpState::Stable;
    bool grounded = false;
};

} // namespace Pellix::CharacterSystem
