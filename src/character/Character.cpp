#include "character/Character.h"

#include "character/CharacterAnimation.h"
#include "character/CharacterAudioController.h"
#include "character/CharacterMovement.h"
#include "character/GameSounds.h"
#include "character/IBreakeable.h"
#include "character/RunLink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/routines/TaskManager.h"

namespace Pellix::CharacterSystem {

void Character::InitManager() {
    movement = GetGameObject().GetComponent<CharacterMovement>();
    audio = GetGameObject().GetComponent<CharacterAudioController>();
    if (CharacterMovement* m = movement.Get()) m->Init();
    if (CharacterAnimation* a = animation.Get()) a->Init(this);
}

void Character::StartManager() {
    if (CharacterMovement* m = movement.Get()) m->Restart();
    if (CharacterAnimation* a = animation.Get()) a->Restart();
    dead = false;
    // A kick cut off by the end of the last run (a fall, the tear-down hiding the model) never
    // reported its end; a stale flag would make the next run invincible and refuse every kick.
    attack = false;
    GetGameObject().SetActive(true);
}

void Character::ResetManager() {
    Tasks::TaskManager::StopTask(defenceTimer);
    defenceTimer = {};
    defend = false;
    GetGameObject().SetActive(false);
}

void Character::MakeAction(CharacterAction action) {
    switch (action) {
    case CharacterAction::Jump:
        if (CharacterMovement* m = movement.Get()) m->Jump();
        break;
    case CharacterAction::Attack: Attack(); break;
    case CharacterAction::Defend: Defend(); break;
    case CharacterAction::None: break;
    }
}

void Character::Attack() {
    CharacterMovement* m = movement.Get();
    if (!m || !m->Grounded() || dead || attack) return;
    if (CharacterAnimation* a = animation.Get()) a->Attack();
    attack = true;
}

void Character::Defend() {
    CharacterMovement* m = movement.Get();
    if (!m || !m->Grounded() || dead || defend) return;
    if (CharacterAnimation* a = animation.Get()) a->Defend(true);
    defend = true;
    Engine::Weak<Character> self(this);
    defenceTimer = Tasks::TaskManager::StartTask(Tasks::GameTimerTask(defendTime, [self] {
        Character* c = self.Get();
        if (!c) return;
        if (CharacterAnimation* a = c->animation.Get()) a->Defend(false);
        c->defend = false;
        c->defenceTimer = {};
    }));
}

void Character::RetraceAttack() {
    const Engine::Vec3 origin =
        raycastTransform ? raycastTransform->GetTransform().Position() : GetTransform().Position() + Engine::Vec3{0, 0.5f, 0};
    Engine::RaycastHit hit;
    // Triggers count: the obstacles' deadly volumes are what the kick reaches.
    if (!Engine::Physics::Raycast(origin, Engine::Vec3::Forward(), attackDistance, attackLayer, false, hit)) return;
    if (auto* breakeable = hit.collider->GetGameObject().GetComponent<Specials::IBreakeable>()) breakeable->Break();
}

void Character::EndAttack() { attack = false; }

void Character::StandUp() { OnStandUp.Invoke(); }

void Character::Victory() {
    dead = true;
    if (CharacterAnimation* a = animation.Get()) a->Victory();
    if (CharacterMovement* m = movement.Get()) m->RotateBackward();
}

void Character::Dead() {
    dead = true;
    OnDeath.Invoke();
}

void Character::OnTriggerEnter(Engine::Collider& other) {
    if (!other.CompareTag("Obstacles")) return;
    // A dead (or finished) character meets nothing more: a second obstacle must neither raise a
    // second death nor overwrite the cause of the first.
    if (dead) return;
    Engine::GameObject& object = other.GetGameObject();
    if (defend || attack) {
        if (auto* breakeable = object.GetComponent<Specials::IBreakeable>()) breakeable->Break();
        return;
    }
    if (auto* typer = object.GetComponent<Specials::IBlockTyper>()) {
        RunLink::Current().SetDeathType(typer->DeathType());
    } else {
        // Only a ghost kills without naming a cause; the line tells any other such killer apart.
        Engine::Log::Info("Character", "killed by '" + object.Name() + "', which names no cause");
    }
    CharacterMovement* m = movement.Get();
    if (m && m->Grounded()) {
        if (CharacterAnimation* a = animation.Get()) a->FallOnGround();
        GameSounds::Play(deadAudio, 1.0f);
    }
    Dead();
}

} // namespace Pellix::CharacterSystem
