#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <vector>

namespace Pellix::Engine {
class Animator;
}

namespace Pellix::CharacterSystem {

class Character;

// The character model's animation: turns the character's state changes into parameters of the
// model's animator, and receives the clips' events (FootStep, KickForward, KickBack, KickEnd,
// StandUp) that feed back into the game.
class CharacterAnimation final : public Engine::Component {
public:
    // Finds the animator on this object, keeps the character, subscribes to the clip events.
    void Init(Character* character);
    void Restart();            // every parameter reset, then "Run"
    void JumpStart();          // "Jump start"; take-off sound
    void JumpFall();           // "Defend" := false, then "Jump fall"
    void JumpEnd();            // "Jump end"; landing sound when grounded
    void Falling();            // "Falling"
    void Victory();            // "Victory"
    void Attack();             // "Attack"
    void Defend(bool on);      // "Defend" := on
    void FallOnGround();       // "FallOnGround"
    void Jerk();               // "Jerk"

    // Clip events.
    void FootStep();    // a random footstep at volume 0.4
    void KickForward(); // the character's attack probe
    void KickBack();    // a random kick sound at volume 1
    void KickEnd();     // the character's kick is over
    void StandUp();     // the character's OnStandUp

    Engine::Animator* GetAnimator() const { return animator.Get(); }

private:
    Engine::Weak<Engine::Animator> animator;
    Engine::Weak<Character> character;
    std::vector<Engine::Connection> events;
};

} // namespace Pellix::CharacterSystem
