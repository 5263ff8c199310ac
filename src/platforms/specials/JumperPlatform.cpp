/*
 * The jumper is started at spawn, may be broken on landing and is repaired on return; without one,
 * only the base steps and the queued action remain.
 */
#include "platforms/specials/JumperPlatform.h"

#include "character/Jumper.h"
#include "content/RunContext.h"

namespace Pellix::Platforms {

void JumperPlatform::Spawn() {
    Game::RunContext::Current().AddAction(CharacterSystem::CharacterAction::Defend, &GetGameObject());
    Platform::Spawn();
    // Started last, once the action is queued and the base spawn is done.
    if (Specials::Jumper* j = jumper.Get()) j->StartCheck();
}

void JumperPlatform::Stack(Game::STACK_STATE state) {
    Platform::Stack(state);
    // The Golem rune, not a jumper rune: there is none.
    if (Game::RuneActs(Game::RunContext::Current(), Runes::RUNE_TYPE::Golem, state == Game::STACK_STATE::IDEAL)) {
        if (Specials::Jumper* j = jumper.Get()) j->Break();
    }
}

void JumperPlatform::ReturnToPool() {
    if (Specials::Jumper* j = jumper.Get()) j->Repair();
    Platform::ReturnToPool();
}

} // namespace Pellix::Platforms
