/*
 * Puts a Jump action into the current run on each spawn, ahead of the base class's spawn work.
 */
#include "platforms/specials/BridgePlatform.h"

#include "content/RunContext.h"

namespace Pellix::Platforms {

void BridgePlatform::Spawn() {
    Game::RunContext::Current().AddAction(CharacterSystem::CharacterAction::Jump, &GetGameObject());
    Platform::Spawn();
}

} // namespace Pellix::Platforms
