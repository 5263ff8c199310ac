#include "character/ObstacleAnimation.h"

#include "character/GameSounds.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace Pellix::Specials {

void GolemAnimation::Start() {
    if (auto* a = GetGameObject().GetComponent<Engine::Animator>())
        connection = a->OnAnimationEvent("FootStep").Subscribe([this] { FootStep(); });
}
// At the runner's level: the golem walks beside it, and louder steps would bury the stacking.
void GolemAnimation::FootStep() { CharacterSystem::GameSounds::PlayRandom(footSteps, 0.4f); }

void SkeletonAnimation::Start() {
    if (auto* a = GetGameObject().GetComponent<Engine::Animator>())
        connection = a->OnAnimationEvent("Attack").Subscribe([this] { Attack(); });
}
void SkeletonAnimation::Attack() { CharacterSystem::GameSounds::PlayRandom(attackSounds, 1.0f); }

} // namespace Pellix::Specials
