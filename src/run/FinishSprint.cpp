/*
 * Bound to a constructor, it hears its stack results and, in level mode, asks the speed manager
 * for the finish sprint when the newest platform lands with all waves spawned.
 */
#include "run/FinishSprint.h"

#include "levels/LevelGenerator.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "run/PlatformSpeedManager.h"

namespace Pellix::Game {

void FinishSprint::Bind(Constructor& c) {
    constructor = &c;
    stacked = c.OnStackEvent.Subscribe([this](STACK_STATE state, Platforms::Platform* platform) { Stacked(state, platform); });
}

void FinishSprint::Stacked(STACK_STATE state, Platforms::Platform* platform) {
    if (state == STACK_STATE::NONE || !platform || !constructor) return;
    GameHandler* handler = GameHandler::Instance();
    if (!handler || !handler->IsPlayLevel() || !handler->PlatformSpeed()) return;
    const LevelGenerator* level = constructor->levelGenerator;
    // Every wave spawned and the one landing now the bridge's last: only the finish is left.
    if (!level || level->WavesCount() == 0 || level->WaveCounter() < level->WavesCount()) return;
    // With 10 of 10 waves spawned, platforms before the newest may still be landing, and those
    // must not start the sprint.
    if (platform != constructor->LastPlatform()) return;
    handler->PlatformSpeed()->FinishSprint();
}

} // namespace Pellix::Game
