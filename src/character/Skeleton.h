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

// The skeleton of the skeleton platform: stands and kicks once when the character comes near.
// Attack defeats it. Kills with DeathType Skeleton.
class Skeleton final : public Engine::Component, public IBreakeable, public IBlockTyper {
public:
    Engine::Weak<Engine::Animator> animator;     // editor
    Engine::Weak<Engine::Collider> collider;     // editor: the deadly volume
    float kickDistance = 2.5f;                   // editor: world units
    Engine::Weak<Engine::GameObject> mainOrigin;  // editor: the whole, animated model
    std::vector<Engine::Weak<Engine::GameObject>> bonesOrigin;  // editor
    Engine::Weak<Engine::GameObject> mainDestroy; // editor: the model of loose pieces
    std::vector<Engine::Weak<Engine::GameObject>> bonesDestroy; // editor, index for index
    Engine::Weak<Engine::GameObject> velocityPoint; // editor
    std::string deadAudio = "skeleton_dead";      // editor

    void Break() override;
    void Repair() override;
    Game::DeathType DeathType() const override { return Game::DeathType::Skeleton; }
    bool HasKicked() const { return attack; }
    bool IsBroken() const { return broken; }

protected:
    void Start() override { FirstActivation(); }
    void Update() override;

private:
    void FirstActivation();
    std::unique_ptr<Destroyer> destroyer;
    Engine::Weak<CharacterSystem::Character> character;
    bool attack = false;
    bool activated = false;
    bool broken = false;
};

} // namespace Pellix::Specials
