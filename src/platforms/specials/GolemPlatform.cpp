/*
 * Spawn queues the action, Stack breaks the golem or sets it running, and ReturnToPool repairs it
 * for reuse.
 */
#include "platforms/specials/GolemPlatform.h"

#include "character/Golem.h"
#include "content/RunContext.h"

namespace Pellix::Platforms {

void GolemPlatform::Spawn() {
    Platform::Spawn();
    Game::RunContext::Current().AddAction(CharacterSystem::CharacterAction::Defend, &GetGameObject());
}

void GolemPlatform::Stack(Game::STACK_STATE state) {
    Platform::Stack(state);
    Specials::Golem* g = golem.Get();
    // The base class has already handled the landing, so without a golem only the golem's reaction
    // is left out.
    if (!g) return;
    if (Game::RuneActs(Game::RunContext::Current(), Runes::RUNE_TYPE::Golem, state == Game::STACK_STATE::IDEAL)) {
        g->Break();
    } else {
        g->Run();
    }
}

void GolemPlatform::ReturnToPool() {
    if (Specials::Golem* g = golem.Get()) g->Repair();
    Platform::ReturnToPool();
}

} // namespace Pellix::Platforms
