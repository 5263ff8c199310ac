#include "character/Gates.h"

#include "character/GameSounds.h"
#include "character/RunLink.h"

namespace Pellix::Specials {

void Gates::FirstActivation() {
    if (activated) return;
    activated = true;
    destroyer = std::make_unique<Destroyer>(destroyTransform.Get(), destroyVec.Get(), Engine::Vec2{2, 5});
}

void Gates::Break() {
    FirstActivation();
    // The gate platform also breaks its gate when it falls; a gate already opened or broken must
    // not take a second action out of the queue.
    if (defeated) return;
    defeated = true;
    destroyer->Break();
    if (Engine::Collider* c = boxCollider.Get()) c->SetEnabled(false);
    CharacterSystem::GameSounds::Play(destroyAudio, 1.0f);
    CharacterSystem::RemoveOwnAction(GetGameObject());
}

void Gates::Open() {
    FirstActivation();
    if (defeated) return;
    defeated = true;
    if (Engine::Collider* c = boxCollider.Get()) c->SetEnabled(false);
    if (Engine::Animator* a = animator.Get()) a->SetBool("Opened", true);
    CharacterSystem::GameSounds::Play(openAudio, 1.0f);
    CharacterSystem::RemoveOwnAction(GetGameObject());
}

void Gates::Repair() {
    FirstActivation();
    destroyer->Repair();
    if (Engine::Collider* c = boxCollider.Get()) c->SetEnabled(true);
    if (Engine::Animator* a = animator.Get()) a->SetBool("Opened", false);
    defeated = false;
}

} // namespace Pellix::Specials
