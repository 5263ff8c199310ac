/*
 * Stack, Fall and ReturnToPool each pair the base Platform step with at most one call on the
 * gates, skipped when the gates are gone.
 */
#include "platforms/specials/GatePlatform.h"

#include "character/Gates.h"
#include "content/RunContext.h"

namespace Pellix::Platforms {

void GatePlatform::Spawn() {
    Game::RunContext::Current().AddAction(CharacterSystem::CharacterAction::Attack, &GetGameObject());
    Platform::Spawn();
}

void GatePlatform::Stack(Game::STACK_STATE state) {
    Platform::Stack(state);
    if (Game::RuneActs(Game::RunContext::Current(), Runes::RUNE_TYPE::Gate, state == Game::STACK_STATE::IDEAL)) {
        if (Specials::Gates* g = gates.Get()) g->Open();
    }
}

void GatePlatform::Fall() {
    if (Specials::Gates* g = gates.Get()) g->Break();
    Platform::Fall();
}

void GatePlatform::ReturnToPool() {
    // The same gates serve the next spawn, so they are repaired before the platform goes back.
    if (Specials::Gates* g = gates.Get()) g->Repair();
    Platform::ReturnToPool();
}

} // namespace Pellix::Platforms
