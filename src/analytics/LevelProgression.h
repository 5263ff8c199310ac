// Level progression reports to the second analytics service: one start per level attempt (restarts
// within an attempt send nothing) and one end with the outcome. Main thread only.
#pragma once

#include "analytics/ProgressionParams.h"
#include "store/LevelCoords.h"

#include <string>

namespace Pellix::Engine {
class AnalyticsService;
}

namespace Pellix::Global {

class LevelProgression {
public:
    // service receives the reports (nullptr: none are written); it must outlive this object.
    LevelProgression(bool ignore, Engine::AnalyticsService* service);

    // Called at every run start in level mode: starts a progression named levelCoords.LevelName()
    // unless one is started already (or Ignore).
    void StartLevel(const LevelCoords& levelCoords);
    // Ends the started progression: complete = progress.isComplete; unless progress.playerExit,
    // spent {"score", "gems"} and earned {"stars"}. Nothing when none is started (or Ignore).
    void StopLevel(const ProgressionParams& progress);

    bool IsLevelStarted() const { return isLevelStarted; }
    const std::string& LastLevelName() const { return lastLevelName; }
    bool Ignore() const { return ignore; }

private:
    bool isLevelStarted = false;
    std::string lastLevelName;
    bool ignore;
    Engine::AnalyticsService* service;
};

} // namespace Pellix::Global
