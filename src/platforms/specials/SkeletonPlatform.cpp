/*
 * The landing goes to the base class first, then the rune check decides whether the skeleton
 * breaks.
 */
#include "platforms/specials/SkeletonPlatform.h"

#include "character/Skeleton.h"
#include "content/RunContext.h"

namespace Pellix::Platforms {

void SkeletonPlatform::Spawn() {
    Game::RunContext::Current().AddAction(CharacterSystem::CharacterAction::Attack, &GetGameObject());
    Platform::Spawn();
}

void SkeletonPlatform::Stack(Game::STACK_STATE state) {
    Platform::Stack(state);
    if (Game::RuneActs(Game::RunContext::Current(), Runes::RUNE_TYPE::Skeleton, state == Game::STACK_STATE::IDEAL)) {
        if (Specials::Skeleton* s = skeleton.Get()) s->Break();
    }
}

void SkeletonPlatform::ReturnToPool() {
    // A pooled platform keeps its skeleton, so one broken on landing is repaired before the next
    // spawn.
    if (Specials::Skeleton* s = skeleton.Get()) s->Repair();
    Platform::ReturnToPool();
}

} // namespace Pellix::Platforms
