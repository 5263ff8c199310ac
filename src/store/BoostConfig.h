#pragma once

#include "store/BoostLevel.h"
#include "store/BoostType.h"
#include "store/KindTable.h"

#include <string>
#include <vector>

namespace Pellix::Engine {
class ConfigNode;
}

namespace Pellix::Boosts {

struct BoostInfo {
    std::string name; // locale key of the boost's name
    std::string icon; // texture name
    BOOST_TYPE type = BOOST_TYPE::NONE;
    std::vector<BoostLevel> levels; // index = bought level, from 0
};

using BoostInfoDictionary = Global::KindTable<BoostInfo, BOOST_TYPE>;

// What every boost level gives and costs, the asset "Configs/BoostsConfig". The asset holds every
// kind but NONE, each with at least one level.
class BoostConfig {
public:
    static constexpr const char* FILE_NAME = "Configs/BoostsConfig";

    BoostInfoDictionary boosts;

    // Loads and validates the asset; throws ConfigError naming the file and JSON path.
    static BoostConfig LoadConfig();
    static BoostConfig FromConfig(const Engine::ConfigNode& root);

    // The boost's record; throws std::invalid_argument when the kind is not configured.
    const BoostInfo& GetBoost(BOOST_TYPE type) const;
    // Level `level` of the boost; throws std::invalid_argument when it is not configured.
    const BoostLevel& GetLevel(BOOST_TYPE type, int level) const;
};

} // namespace Pellix::Boosts
