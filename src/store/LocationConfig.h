#pragma once

#include "store/Location.h"

#include <optional>
#include <string>
#include <vector>

namespace Pellix::Engine {
class ConfigNode;
}

namespace Pellix::Locations {

// Every location, the asset "Configs/LocationConfig". The list order is the order in which
// locations are offered and unlocked; the first is the starting one. The asset must hold at least
// one location.
class LocationConfig {
public:
    static constexpr const char* FILE_NAME = "Configs/LocationConfig";
    static constexpr const char* NOT_FOUND = "[Location Config] Can`t find location";

    std::vector<Location> locations;

    // Loads and validates the asset; throws ConfigError naming the file and JSON path.
    static LocationConfig LoadConfig();
    static LocationConfig FromConfig(const Engine::ConfigNode& root);

    // The first location whose id equals locationId exactly; throws std::invalid_argument with
    // NOT_FOUND when none has it.
    const Location& GetLocation(const std::string& locationId) const;
    // The locations of the run to come, given the game store's playing location: the first one
    // alone when none is set, else every location from the first up to and including it. Throws
    // std::invalid_argument with NOT_FOUND for an unknown id.
    std::vector<Location> GetAvailableLocations(const std::optional<std::string>& playingLocation) const;
    // The first location of the list; throws std::invalid_argument with NOT_FOUND when empty.
    const Location& FirsrLocation() const;
};

} // namespace Pellix::Locations
