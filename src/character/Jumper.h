#pragma once

#include "character/Destroyer.h"
#include "character/IBreakeable.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

#include <memory>
#include <string>
#include <vector>

namespace Pellix::Engine {
class GameObject;
}

namespace Pellix::CharacterSystem {
class Character;
}

namespace Pellix::Specials {

class ShadowCaster;

// The crouched jumper of the jumper platform: from its platform's spawn it watches the character
// and leaps at it when within jumpDistance, the leap timed to land as the bridge brings it there.
// Defend defeats it. Kills with DeathType Jumper.
class Jumper final : public Engine::Component, public IBreakeable, public IBlockTyper {
public:
    Engine::Weak<Engine::Animator> animator;      // editor
    Engine::Weak<Engine::Collider> collider;      // editor: the deadly volume
    Engine::Weak<ShadowCaster> shadowCaster;      // editor
    Engine::Weak<Engine::GameObject> mainOrigin;  // editor
    std::vector<Engine::Weak<Engine::GameObject>> bonesOrigin;  // editor
    Engine::Weak<Engine::GameObject> mainDestroy; // editor
    std::vector<Engine::Weak<Engine::GameObject>> bonesDestroy; // editor
    Engine::Weak<Engine::GameObject> velocityPoint; // editor
    float jumpDistance = 3; // = 3 // world units
    float jumpTime = 3;     // = 3 // seconds of the leap clip at playback speed 1
    std::string deadAudio = "jumper_dead"; // editor

    // Called when its platform spawns: takes the character, starts watching, shows its shadow.
    void StartCheck();
    void Break() override;
    void Repair() override;
    Game::DeathType DeathType() const override { return Game::DeathType::Jumper; }
    bool IsWatching() const;
    bool IsBroken() const { return broken; }

protected:
    void Start() override { FirstActivation(); }
    void Update() override;

private:
    void FirstActivation();
    void StopCheck();
    Engine::Routine Check();
    std::unique_ptr<Destroyer> destroyer;
    Engine::Weak<CharacterSystem::Character> character;
    Engine::RoutineHandle checkRoutine;
    Engine::Vec3 startLocalPosition{};
    bool activated = false;
    bool broken = false;
};

} // namespace Pellix::Specials
