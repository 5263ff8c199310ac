#include "character/Skeleton.h"

#include "character/Character.h"
#include "character/GameSounds.h"
#include "character/RunLink.h"

namespace Pellix::Specials {

void CopyPose(const std::vector<Engine::Weak<Engine::GameObject>>& from,
              const std::vector<Engine::Weak<Engine::GameObject>>& to) {
    const size_t n = from.size() < to.size() ? from.size() : to.size();
    for (size_t i = 0; i < n; ++i) {
        Engine::GameObject* a = from[i].Get();
        Engine::GameObject* b = to[i].Get();
        if (!a || !b) continue;
        b->GetTransform().SetPosition(a->GetTransform().Position());
        b->GetTransform().SetRotation(a->GetTransform().Rotation());
    }
}

void Skeleton::FirstActivation() {
    if (activated) return;
    activated = true;
    character = CharacterSystem::RunLink::Current().GetCharacter();
    destroyer = std::make_unique<Destroyer>(mainDestroy.Get(), velocityPoint.Get(), Engine::Vec2{2, 3});
}

void Skeleton::Update() {
    if (attack || broken) return;
    if (!character) character = CharacterSystem::RunLink::Current().GetCharacter();
    const CharacterSystem::Character* c = character.Get();
    if (!c) return;
    const Engine::Vec3 d = c->GetTransform().Position() - GetTransform().Position();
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
    if (Engine::GameObject* o = mainOrigin.Get()) o->SetActive(false);
    if (Engine::GameObject* o = mainDestroy.Get()) o->SetActive(true);
    CopyPose(bonesOrigin, bonesDestroy);
    if (!destroyer) destroyer = std::make_unique<Destroyer>(mainDestroy.Get(), velocityPoint.Get(), Engine::Vec2{2, 3});
    destroyer->RememberPosition();
    destroyer->Break();
    CharacterSystem::GameSounds::Play(deadAudio, 1.0f);
    CharacterSystem::RunLink::Current().RemoveAction();
}

void Skeleton::Repair() {
    FirstActivation();
    if (destroyer) destroyer->Repair();
    if (Engine::GameObject* o = mainDestroy.Get()) o->SetActive(false);
    if (Engine::GameObject* o = mainOrigin.Get()) o->SetActive(true);
    if (Engine::Collider* c = collider.Get()) c->SetEnabled(true);
    attack = false;
    broken = false;
}

} // namespace Pellix::Specials
