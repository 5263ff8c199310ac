#pragma once

#include "store/RuneType.h"
#include "store/KindTable.h"

#include <string>
#include <vector>

namespace Pellix::Engine {
class ConfigNode;
}

namespace Pellix::Runes {

struct RuneInfo {
    std::string name; // locale key of the rune's name
    std::string icon; // texture name
    RUNE_TYPE type = RUNE_TYPE::Golem;
    int cost = 0;            // price in crystals
    std::string description; // locale key
};

using RuneInfoDictionary = Global::KindTable<RuneInfo, RUNE_TYPE>;

// Every rune's price and texts, the asset "Configs/RunesConfig"; it holds all four runes.
class RunesConfig {
public:
    static constexpr const char* FILE_NAME = "Configs/RunesConfig";

    RuneInfoDictionary runes;

    // Loads and validates the asset; throws ConfigError naming the file and JSON path.
    static RunesConfig LoadConfig();
    static RunesConfig FromConfig(const Engine::ConfigNode& root);

    // The rune's record; throws std::invalid_argument when the kind is not configured.
    const RuneInfo& GetRune(RUNE_TYPE type) const;
};

} // namespace Pellix::Runes
