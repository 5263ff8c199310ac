// Levels and locations: the records of numbered levels (waves and general data), the level and
// location configurations loaded by name, and their lookups. The generators that read them live in
// levels/.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pellix::Engine {
class ConfigNode;
}

namespace Pellix::Levels {

// The kind of platform a wave asks for.
enum class WavePlatformType : int32_t {
    Default = 0,         // a plain platform of the location's pool
    BOOST_HEALTH = 1,
    BOOST_REPAIR = 2,
    BOOST_TIME = 3,
    MECHANIC_BRIDGE = 4, // first of the location's special platforms
    MECHANIC_JUMPER = 5, // second of the location's special platforms
};

// What lies on the wave's platform.
enum class WavePlatformContent : int32_t { None = 0, Coin = 1, Gem = 2, Finish = 3 };

// A flying entity spawned beside the wave's platform.
enum class WaveAddictiveEntity : int32_t { None = 0, Coin = 1, Ghost = 2, Gem = 3 };

std::string_view ToString(WavePlatformType v);
std::string_view ToString(WavePlatformContent v);
std::string_view ToString(WaveAddictiveEntity v);

// One platform of the bridge after the stacked start.
struct LevelWaveData {
    WavePlatformType platformType = WavePlatformType::Default;
    float platformPosition = 0.0f; // normalised starting x, -1 .. 1 (times the swing half-width)
    WavePlatformContent platformContent = WavePlatformContent::None;
    WaveAddictiveEntity entity = WaveAddictiveEntity::None;
    float entityPosition = 0.0f; // normalised x factor of the entity, same units
    std::string tutorFactory;    // = "" // name of the tutorial step attached to this platform; empty: none

    bool operator==(const LevelWaveData&) const = default;
};

struct LevelData {
    std::vector<LevelWaveData> waves; // in bridge order
    bool operator==(const LevelData&) const = default;
};

struct LevelGeneralData {
    float startPlatformSpeed = 2.0f; // the level's base start speed
    int threeStarsValue = 0;         // goal value for three stars; also the goal's maximum shown
    int twoStarsValue = 0;           // goal value for two stars
    bool isGems = false;             // the goal is gems collected instead of score
    std::string iconLevelContent;    // icon (texture name) of the level in the level select
    bool stackHelping = false;       // taps that would make the platform fall are ignored

    // Stars of a run with goal value g: 0 when not completed, else 1 below twoStarsValue, 2 below
    // threeStarsValue, 3 from threeStarsValue up.
    int Stars(int goalValue, bool completed) const;
    bool operator==(const LevelGeneralData&) const = default;
};

struct LevelConfig {
    LevelData levelData;
    LevelGeneralData generalData;

    // Waves with Gem content plus waves with a Gem entity: the level's gem maximum.
    int GemsCount() const;
    bool operator==(const LevelConfig&) const = default;

    // Reads one level; throws ConfigError naming file and JSON path on a bad member. Wave members
    // other than none may be left out (defaults above); enumerations are written by name.
    static LevelConfig FromConfig(const Engine::ConfigNode& node);
};

} // namespace Pellix::Levels
