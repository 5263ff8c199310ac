#pragma once

#include "character/CharacterAction.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"
#include "character/IGameManager.h"

#include <cstdint>
#include <string>

namespace Pellix::Engine {
class GameObject;
class Collider;
}

namespace Pellix::CharacterSystem {

class CharacterAnimation;
class CharacterAudioController;
class CharacterMovement;

// The running character: its actions, its contacts with obstacles and its death. One per game
// scene, made by the run controller from the template "Character" at the origin; it never moves
// along z (the bridge is carried toward it). Its collider carries the tag "Player".
// Lifecycle: InitManager once, then StartManager / ResetManager around every run.
class Character final : public Engine::Component, public Game::IGameManager {
public:
    // Raised when the character dies (an undefeated obstacle touched it).
    Engine::Event<> OnDeath;
    // Raised when the stand-up animation reports its end; the run controller starts the platforms.
    Engine::Event<> OnStandUp;

    // Editor values (set by the template).
    Engine::Weak<CharacterAnimation> animation;         // the model's animation component
    Engine::Weak<Engine::GameObject> raycastTransform;  // origin of the attack probe
    uint32_t attackLayer = 0;                           // layers the attack probe can hit
    std::string deadAudio = "character_dead";           // played when killed on the ground
    float attackDistance = 3; // = 3 // reach of the attack probe, world units
    float defendTime = 2;     // = 2 // length of a defence, seconds of game time

    // Finds Movement and Audio on this object, Movement.Init(), animation.Init(this).
    void InitManager() override;
    // Every run start (also after a resurrection): Movement.Restart(), animation.Restart(), alive,
    // shown.
    void StartManager() override;
    // Every run tear-down: the pending end of a defence is cancelled, the guard dropped, hidden.
    void ResetManager() override;

    // The action button: Jump -> Movement.Jump(), Attack -> Attack(), Defend -> Defend().
    void MakeAction(CharacterAction action);
    // Kick: only grounded, alive and not already kicking.
    void Attack();
    // Guard for defendTime seconds: only grounded, alive and not already guarding.
    void Defend();
    // The attack probe: breaks the first breakable obstacle straight ahead within attackDistance.
    // Called by the kick-forward animation event.
    void RetraceAttack();
    // The kick is over (the kick-end animation event).
    void EndAttack();
    // Raises OnStandUp (the stand-up animation event).
    void StandUp();
    // The finish reached: no more following or actions, victory pose, model turned backwards.
    void Victory();

    bool IsDead() const { return dead; }
    bool IsAttacking() const { return attack; }
    bool IsDefending() const { return defend; }
    CharacterMovement* Movement() const { return movement.Get(); }
    CharacterAudioController* Audio() const { return audio.Get(); }
    CharacterAnimation* Animation() const { return animation.Get(); }

    // The contact rule: an "Obstacles" volume breaks while attacking or defending, else kills.
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void Dead();

    Engine::Weak<CharacterMovement> movement;
    Engine::Weak<CharacterAudioController> audio;
    Engine::RoutineHandle defenceTimer;
    bool defend = false;
    bool attack = false;
    bool dead = false;
};

} // namespace Pellix::CharacterSystem
