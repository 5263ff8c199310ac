/*
 * Turns the "locations" list of a config tree into records of a key and its levels, and finds one
 * location's levels by scanning those records from the front.
 */
#include "store/LevelsStoreConfig.h"

#include "platform/assets/Config.h"

#include <stdexcept>

namespace Pellix::Levels {

LevelsStoreConfig LevelsStoreConfig::LoadConfig() { return FromConfig(Engine::Assets::LoadConfig(FILE_NAME)); }

LevelsStoreConfig LevelsStoreConfig::FromConfig(const Engine::ConfigNode& root) {
    LevelsStoreConfig config;
    for (const Engine::ConfigNode& record : root["locations"].Elements()) {
        StoreLevelsRecord r;
        r.key = record.String("key");
        if (r.key.empty()) record["key"].Fail("a location key must not be empty");
        for (const Engine::ConfigNode& level : record["levels"].Elements()) r.levels.push_back(LevelConfig::FromConfig(level));
        config.locations.push_back(std::move(r));
    }
    return config;
}

// The reference points into locations: it dangles once this config is destroyed or that vector is
// changed.
const std::vector<LevelConfig>& LevelsStoreConfig::GetLevels(const std::string& locationName) const {
    for (const StoreLevelsRecord& r : locations) {
        if (r.key == locationName) return r.levels;
    }
    throw std::invalid_argument("Can't find levels of " + locationName + " location");
}

} // namespace Pellix::Levels
