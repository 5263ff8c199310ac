// A run kept to be watched again: the random seed and the options it started with and what the
// player did, frame by frame, in the input script's form ("at <time> <command>", the time being
// seconds of the run from its first frame). Replayed in a game scene it lays the same bridge and
// reaches the same score, as long as the game is the same version.
#pragma once

#include "store/StoreRecords.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Pellix::Store {

struct RunRecording {
    // A recording's text is at most this long; a longer run is not kept.
    static constexpr size_t MAX_BYTES = 16 * 1024;
    static constexpr int FPS = 60;

    enum class Kind { Stack, Action, Resurrect, Pause, Resume };
    struct Event {
        uint64_t frame = 0;   // frames since the run's first frame
        Kind kind = Kind::Stack;
        int64_t micros = 0;   // Stack: how long before the frame's clock the touch came, microseconds
        int action = 0;       // Action: the CharacterAction (Jump 1, Attack 2, Defend 3)
        bool inFrame = false; // Action, Resurrect, Pause, Resume: given during a frame, not between two
        bool operator==(const Event&) const = default;
    };

    // How the run began: as the game scene's first, or on a restart given during a frame (a
    // touch on a button) or between two (an input the host gave).
    enum class Start { Scene, Frame, Between };

    std::string version;      // the game's version that played it
    Start start = Start::Scene;
    uint64_t seed = 0;        // the random source at the run's start
    uint64_t teardown = 0;    // Start Frame or Between: the source at the tear-down before it
    uint64_t idle = 0;        // Start Frame or Between: frames from that tear-down to the start
    // The seed the random source takes at the n-th tear-down of a run of seed `seed` (from 0).
    static uint64_t TeardownSeed(uint64_t seed, int n) { return seed ^ (0x9E3779B97F4A7C15ull * static_cast<uint64_t>(n + 1)); }
    float physicsPhase = 0;   // the physics step's carried time at the run's start
    std::string location;
    int daily = 0;            // YYYYMMDD on a daily bridge, else 0
    BoostStoreDictionary boosts;
    RunesStoreDictionary runes;
    std::string lessons;      // the first-meeting lessons already given, comma-separated
    int score = 0;            // what it reached
    std::vector<Event> events;

    bool operator==(const RunRecording&) const = default;

    std::string ToText() const;
    // Throws std::invalid_argument naming the first bad line (a text over MAX_BYTES too).
    static RunRecording Parse(const std::string& text);
};

// The recordings the profile keeps: the best endless run of each location and the best run of
// the most recent day played on the daily bridge. Stored as
// {"endless": {"Forest": "<recording>", ...}, "daily": {"date": 20270105, "run": "<recording>"}}.
struct ReplayRecords {
    std::vector<std::pair<std::string, std::string>> endless; // location id -> recording text
    int dailyDate = 0;
    std::string daily;

    bool operator==(const ReplayRecords&) const = default;
    // The text kept for a location ("daily": the daily run's), or none.
    std::optional<std::string> Find(const std::string& location) const;
    // Keeps text as the location's best (replacing the one before).
    void SetEndless(const std::string& location, std::string text);
    void SetDaily(int date, std::string text);
    nlohmann::ordered_json ToJson() const;
    // A member of the wrong type throws std::invalid_argument.
    static ReplayRecords FromJson(const nlohmann::ordered_json& j);
};

// The kept recording of a location ("daily": the daily run's), read, when this version can
// replay it: none, with the reason in `why`, when none is kept, it is damaged or another version
// recorded it (the recording no longer matches this version).
std::optional<RunRecording> KeptReplay(const ReplayRecords& records, const std::string& location, std::string* why = nullptr);

} // namespace Pellix::Store
