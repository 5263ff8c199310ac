#pragma once

#include "character/IBreakeable.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"

#include <string>

namespace Pellix::Platforms {
class Platform;
}

namespace Pellix::Specials {

// The golem of the golem platform: once its platform is stacked it runs along the bridge toward
// the character, steering onto the centre line of each platform it crosses. Defend defeats it
// (as does a kick or any contact while guarding or kicking). Kills with DeathType Golem.
class Golem final : public Engine::Component, public IBreakeable, public IBlockTyper {
public:
    Engine::Weak<Engine::Animator> animator;  // editor
    Engine::Weak<Engine::Collider> collider;  // editor: the deadly volume
    std::string deadAudio = "golem_dead";     // editor
    float horizontalSpeed = 2; // = 2 // sideways steering factor
    float speed = 2;           // = 2 // running speed relative to its platform, units/s

    // "Run" and the routine Move.
    void Run();
    // Once per use: Move stopped, "Dead", collider off, sound, the current action removed.
    void Break() override;
    // Move stopped, animator reset and "Restart", collider on, back on its platform where it stood.
    void Repair() override;
    Game::DeathType DeathType() const override { return Game::DeathType::Golem; }
    bool IsBroken() const { return broken; }
    bool IsRunning() const;

protected:
    void Start() override { FirstActivation(); }

private:
    void FirstActivation();
    Engine::Routine Move();
    Platforms::Platform* PlatformUnder() const;

    Engine::Vec3 startLocalPosition{};
    Engine::Weak<Platforms::Platform> startPlatform;
    Engine::RoutineHandle moveRoutine;
    bool activated = false;
    bool broken = false;
};

} // namespace Pellix::Specials
