/*
 * Reacts to a collider tagged Player entering a volume: one handler drops the queued action
 * belonging to it, the other records a death type.
 */
#include "character/ObstacleTriggers.h"

#include "character/RunLink.h"
#include "platform/physics/Collider.h"

namespace Pellix::Specials {

void ActionOff::OnTriggerEnter(Engine::Collider& other) {
    if (other.CompareTag("Player")) CharacterSystem::RemoveOwnAction(GetGameObject());
}

void FallTrigger::OnTriggerEnter(Engine::Collider& other) {
    if (other.CompareTag("Player")) CharacterSystem::RunLink::Current().SetDeathType(type);
}

} // namespace Pellix::Specials
