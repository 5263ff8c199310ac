// Development entries: open the game scene directly (--play), and the run figures of --stats.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "character/DeathType.h"
#include "run/RunControllerLink.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>

namespace Pellix::Global {
class GameStore;
}

namespace Pellix::Scenes {

// Parses "endless:<Location>", "level:<Location>:<number from 0>", "tutorial", "daily" (today's
// bridge) or "daily:YYYY-MM-DD" and writes the game store's transient fields (PlayingLocation,
// IsPlayLevel, TutorialLocation, LevelData, DailyDate). Throws
// std::invalid_argument naming the value when it is malformed or names an unknown location or
// level.
void ApplyPlayOption(const std::string& value, Global::GameStore& store);

// --play: ApplyPlayOption on the service root's store, then the scene flow to "Game".
void StartDevPlay(const std::string& value);

// The run figures gathered over the whole app run (every game scene).
struct RunStats {
    int runsStarted = 0;
    int runsEnded = 0;
    std::array<int, Game::DEATH_TYPE_COUNT> deaths{}; // by DeathType
    int bestScore = 0;
    long long scoreSum = 0; // over ended runs
    int idealStacks = 0;
    int normalStacks = 0;
    int failedStacks = 0;
    int coins = 0;           // collected, summed over ended runs
    int gems = 0;
    int levelsCompleted = 0;
    int bestCompletedScore = 0; // over the runs that reached the finish
    int bestCompletedGems = 0;
    // The additive platform speed seen over the session (every frame of every run).
    bool speedSeen = false;
    float addictiveMin = 0;
    float addictiveMax = 0;
    // The bridge the first endless run of the session laid: its first BRIDGE_PLATFORMS platforms
    // (kinds, coins, location changes, positions) hashed, with the daily date (YYYYMMDD, 0 when
    // not daily) and the location it began on.
    static constexpr int BRIDGE_PLATFORMS = 20;
    int bridgePlatforms = 0;
    uint64_t bridgeHash = 0xcbf29ce484222325ull;
    int dailyDate = 0;
    std::string bridgeLocation;

    // Seconds of game time the character spent in its run animation (alive, on the bridge): the
    // time its footsteps are heard.
    double runningSeconds = 0;

    static RunStats& Current();
    void Reset() { *this = RunStats{}; }
    // {"runs": .., "deaths": {"None": n, "WrongStack": n, ...}, "bestScore", "meanScore",
    //  "stacks": {...}, "coins", "gems", "levelsCompleted", "completed": {"bestScore", "bestGems"},
    //  "speed": {"addictiveMin", "addictiveMax"}, "running": {"seconds"},
    //  "bridge": {"platforms", "hash", "daily" (YYYY-MM-DD, on a daily bridge), "location"}}
    void AddTo(nlohmann::ordered_json& stats) const;
    // One platform laid by the endless generator (see RunStatsRecorder).
    void AddLaid(int index, int kind, bool coin, bool locationChange, float x);
};

// Added to the game scene: feeds RunStats::Current() from the run controller's events and samples
// the additive platform speed every frame.
class RunStatsRecorder final : public Engine::Component {
public:
    // From the scene builder before the first frame (else the live controller is found).
    void SetRunController(Game::GameHandler* handler) { link.Set(handler); }

protected:
    void Start() override;
    void Update() override;

private:
    void Bind(Game::GameHandler& handler);

    Game::RunControllerLink link;
    Engine::Connection started;
    Engine::Connection ended;
    Engine::Connection stacked;
    Engine::Connection laid;
};

} // namespace Pellix::Scenes
