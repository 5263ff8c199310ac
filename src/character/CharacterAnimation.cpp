/*
 * Links the character and its model's animator in both directions. Calls from the character and
 * its movement become triggers and the "Defend" flag, while clip events return through the
 * subscriptions made in Init and go on to the character or its sounds. Init has to come first:
 * until then both references are empty and the other methods do nothing.
 */
#include "character/CharacterAnimation.h"

#include "character/AnimatorHelper.h"
#include "character/Character.h"
#include "character/CharacterAudioController.h"
#include "character/CharacterMovement.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace Pellix::CharacterSystem {

void CharacterAnimation::Init(Character* owner) {
    character = owner;
    animator = GetGameObject().GetComponent<Engine::Animator>();
    // Emptied first so that a repeated Init does not pile new connections on top of the old ones.
    events.clear();
    Engine::Animator* a = animator.Get();
    if (!a) return;
    events.push_back(a->OnAnimationEvent("FootStep").Subscribe([this] { FootStep(); }));
    events.push_back(a->OnAnimationEvent("KickForward").Subscribe([this] { KickForward(); }));
    events.push_back(a->OnAnimationEvent("KickBack").Subscribe([this] { KickBack(); }));
    events.push_back(a->OnAnimationEvent("KickEnd").Subscribe([this] { KickEnd(); }));
    events.push_back(a->OnAnimationEvent("StandUp").Subscribe([this] { StandUp(); }));
}

void CharacterAnimation::Restart() {
    if (Engine::Animator* a = animator.Get()) {
        // The reset clears triggers too, so it has to come before "Run" is set.
        Utils::AnimatorHelper::ResetAllParameters(*a);
        a->SetTrigger("Run");
    }
}

void CharacterAnimation::JumpStart() {
    if (Engine::Animator* a = animator.Get()) a->SetTrigger("Jump start");
    if (Character* c = character.Get(); c && c->Audio()) c->Audio()->StartJump();
}

void CharacterAnimation::JumpFall() {
    if (Engine::Animator* a = animator.Get()) {
        // The ground can vanish under a guarding character. Only the pose is dropped here; the
        // character's own guard flag lasts until its timer ends.
        a->SetBool("Defend", false);
        a->SetTrigger("Jump fall");
    }
}

void CharacterAnimation::JumpEnd() {
    if (Engine::Animator* a = animator.Get()) a->SetTrigger("Jump end");
    Character* c = character.Get();
    // A jump also ends when its distance runs out over a gap, so the landing sound needs ground
    // under the character.
    if (c && c->Audio() && c->Movement() && c->Movement()->Grounded()) c->Audio()->JumpGrounded();
}

void CharacterAnimation::Falling() {
    if (Engine::Animator* a = animator.Get()) a->SetTrigger("Falling");
}
void CharacterAnimation::Victory() {
    if (Engine::Animator* a = animator.Get()) a->SetTrigger("Victory");
}
void CharacterAnimation::Attack() {
    if (Engine::Animator* a = animator.Get()) a->SetTrigger("Attack");
}
void CharacterAnimation::Defend(bool on) {
    if (Engine::Animator* a = animator.Get()) a->SetBool("Defend", on);
}
void CharacterAnimation::FallOnGround() {
    if (Engine::Animator* a = animator.Get()) a->SetTrigger("FallOnGround");
}
void CharacterAnimation::Jerk() {
    if (Engine::Animator* a = animator.Get()) a->SetTrigger("Jerk");
}

void CharacterAnimation::FootStep() {
    if (Character* c = character.Get(); c && c->Audio()) c->Audio()->PlayFootStep();
}
void CharacterAnimation::KickForward() {
    if (Character* c = character.Get()) c->RetraceAttack();
}
void CharacterAnimation::KickBack() {
    if (Character* c = character.Get(); c && c->Audio()) c->Audio()->Attack();
}
void CharacterAnimation::KickEnd() {
    // Until this event arrives the character refuses another kick and breaks the obstacles it
    // touches.
    if (Character* c = character.Get()) c->EndAttack();
}
void CharacterAnimation::StandUp() {
    if (Character* c = character.Get()) c->StandUp();
}

} // namespace Pellix::CharacterSystem
