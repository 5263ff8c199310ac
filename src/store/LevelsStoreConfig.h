#pragma once

#include "store/LevelConfig.h"

#include <string>
#include <vector>

namespace Pellix::Levels {

// The levels of one location; level number n (from 0) is levels[n].
struct StoreLevelsRecord {
    std::string key; // the location's id
    std::vector<LevelConfig> levels;
};

// Every location's levels, the asset "Configs/LevelsStore".
class LevelsStoreConfig {
public:
    static constexpr const char* FILE_NAME = "Configs/LevelsStore";

    std::vector<StoreLevelsRecord> locations;

    // Loads and validates the asset; throws ConfigError naming the file and JSON path.
    static LevelsStoreConfig LoadConfig();
    static LevelsStoreConfig FromConfig(const Engine::ConfigNode& root);

    // The levels of the first record whose key equals locationName exactly (case-sensitive).
    // Throws std::invalid_argument "Can't find levels of <name> location" when none has it.
    const std::vector<LevelConfig>& GetLevels(const std::string& locationName) const;
};

} // namespace Pellix::Levels
