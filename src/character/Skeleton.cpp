/*
 * Watches the distance to the character each frame and sets off one kick when it comes close, and
 * swaps the whole model for loose pieces when broken. Update does nothing once either the attack
 * or the broken flag is set; Repair clears both, so the skeleton can kick and break again. Break
 * and Repair run FirstActivation themselves, because either may be called before Start and both
 * use the destroyer made there.
 */
#include "character/Skeleton.h"

#include "platform/core/Transform.h"

#include "character/Character.h"
#include "character/GameSounds.h"
#include "character/RunLink.h"

namespace Pellix::Specials {

void Skeleton::FirstActivation() {
    if (activated) return;
    activated = true;
    character = CharacterSystem::RunLink::Current().GetCharacter();
    destroyer = std::make_unique<Destroyer>(mainDestroy.Get(), velocityPoint.Get(), Engine::Vec2{2, 3});
}

void Skeleton::Update() {
    if (attack || broken) return;
    // First activation may have run before there was a character, so an empty reference is looked
    // up again here.
    if (!character) character = CharacterSystem::RunLink::Current().GetCharacter();
    const CharacterSystem::Character* c = character.Get();
    if (!c) return;
    const Engine::Vec3 d = c->GetTransform().Position() - GetTransform().Position();
    // Squared lengths are compared, so no root is needed: at the default 2.5 the kick starts at a
    // squared distance of 6.25, height included.
    if (d.SqrLength() <= kickDistance * kickDistance) {
        attack = true;
        if (Engine::Animator* a = animator.Get()) a->SetTrigger("Kick");
    }
}

void Skeleton::Break() {
    FirstActivation();
    if (broken) return;
    broken = true;
    if (Engine::Collider* c = collider.Get()) c->SetEnabled(false);
    ShatterModel(mainOrigin.Get(), mainDestroy.Get(), bonesOrigin, bonesDestroy, velocityPoint.Get(), destroyer);
    CharacterSystem::GameSounds::Play(deadAudio, 1.0f);
    CharacterSystem::RemoveOwnAction(GetGameObject());
}

void Skeleton::Repair() {
    FirstActivation();
    RestoreModel(mainOrigin.Get(), mainDestroy.Get(), destroyer.get());
    if (Engine::Collider* c = collider.Get()) c->SetEnabled(true);
    attack = false;
    broken = false;
}

} // namespace Pellix::Specials
