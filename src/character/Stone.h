#pragma once

#include "character/Destroyer.h"
#include "character/IBreakeable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

#include <memory>
#include <string>

namespace Pellix::Engine {
class GameObject;
}

namespace Pellix::Specials {

class ShadowCaster;

// A boulder that rolls toward the character at the platform speed plus its own, homing in on the
// character's line. Defend breaks it. Kills with DeathType Stone. One stone object is made per
// stone platform spawn and destroyed after it breaks; an unbroken one is destroyed when it rolls
// past the recycling line, or by DestroyUnbroken() when the run is torn down (also one still
// hidden, waiting for its warning to end).
class Stone final : public Engine::Component, public IBreakeable, public IBlockTyper {
public:
    Engine::Weak<Engine::GameObject> destroyTransfrom;  // editor: the stone's pieces
    Engine::Weak<Engine::GameObject> velocityTransfrom; // editor: blast centre
    Engine::Weak<Engine::Collider> collider;            // editor: the deadly sphere
    float speed = 2;          // editor: rolling speed added to the platform speed, units/s
    float unactiveTime = 2;   // editor: seconds from breaking to the object's destruction
    std::string destroyAudio = "stone_destroy";         // editor

    void Break() override;
    void Repair() override;
    Game::DeathType DeathType() const override { return Game::DeathType::Stone; }
    bool IsBroken() const { return destroyer && destroyer->IsDestroyed(); }

    // Enlists a stone as in play from its making on, hidden or rolling, for DestroyUnbroken.
    static void Track(Stone& stone);
    // Destroys every stone still in play, hidden or rolling (the run's tear-down).
    static void DestroyUnbroken();

protected:
    void Start() override { FirstActivation(); }
    void Update() override;
    void OnDestroy() override;

private:
    void FirstActivation();
    std::unique_ptr<Destroyer> destroyer;
    Engine::Weak<Engine::GameObject> characterTransform;
    Engine::Weak<ShadowCaster> shadowCaster;
    bool activated = false;
    bool broken = false;
};

} // namespace Pellix::Specials
