/*
 * Tracks one level attempt as a two-state machine: StartLevel opens it and StopLevel closes it,
 * with isLevelStarted making repeated calls in either state harmless no-ops.
 */
#include "analytics/LevelProgression.h"

#include "platform/core/Log.h"
#include "platform/services/AnalyticsService.h"

namespace Pellix::Global {

LevelProgression::LevelProgression(bool ignore, Engine::AnalyticsService* service) : ignore(ignore), service(service) {}

void LevelProgression::StartLevel(const LevelCoords& levelCoords) {
    if (ignore || isLevelStarted) return;
    const std::string name = levelCoords.LevelName();
    if (service) service->StartProgression(name);
    // StopLevel receives no coordinates, so the name is kept here to end the same progression that
    // was started.
    lastLevelName = name;
    isLevelStarted = true;
    Engine::Log::Info("LevelProgression", "Start Level " + name);
}

void LevelProgression::StopLevel(const ProgressionParams& progress) {
    if (ignore || !isLevelStarted) return;
    std::optional<Engine::AnalyticsService::Counts> spent;
    std::optional<Engine::AnalyticsService::Counts> earned;
    // With score 300, gems 4 and stars 2, spent is {score 300, gems 4} and earned is {stars 2};
    // after a player exit both stay nullopt, though isComplete is still sent.
    if (!progress.playerExit) {
        spent = Engine::AnalyticsService::Counts{{"score", progress.score}, {"gems", progress.gems}};
        earned = Engine::AnalyticsService::Counts{{"stars", progress.stars}};
    }
    if (service) service->EndProgression(lastLevelName, progress.isComplete, spent, earned);
    isLevelStarted = false;
    Engine::Log::Info("LevelProgression", "Stop Level " + lastLevelName);
}

} // namespace Pellix::Global
