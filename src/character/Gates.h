#pragma once

#include "character/Destroyer.h"
#include "character/IBreakeable.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

#include <memory>
#include <string>

namespace Pellix::Engine {
class GameObject;
}

namespace Pellix::Specials {

// A closed gate across the way on the gate platform. Attack breaks it; the Gate rune opens it.
// Kills with DeathType Gate.
class Gates final : public Engine::Component, public IBreakeable, public IBlockTyper {
public:
    Engine::Weak<Engine::Animator> animator;           // editor
    Engine::Weak<Engine::Collider> boxCollider;        // editor: the deadly volume
    Engine::Weak<Engine::GameObject> destroyTransform; // editor: the gate's pieces
    Engine::Weak<Engine::GameObject> destroyVec;       // editor: blast centre
    std::string destroyAudio = "gate_destroy";         // editor
    std::string openAudio = "gate_open";               // editor

    // Once per use (opening counts): pieces thrown, collider off, sound, current action removed.
    void Break() override;
    // Once per use: collider off, "Opened", sound, current action removed.
    void Open();
    void Repair() override;
    Game::DeathType DeathType() const override { return Game::DeathType::Gate; }
    bool IsDefeated() const { return defeated; }

protected:
    void Start() override { FirstActivation(); }

private:
    void FirstActivation();
    std::unique_ptr<Destroyer> destroyer;
    bool activated = false;
    bool defeated = false;
};

} // namespace Pellix::Specials
