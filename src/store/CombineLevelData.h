#pragma once

#include "store/LevelConfig.h"
#include "store/LevelCoords.h"

#include <optional>

namespace Pellix::Global {

// A level's configuration, its stars (as stored when the record was made) and its coordinates.
struct CombineLevelData {
    std::optional<Levels::LevelConfig> levelConfig; // absent past the configured levels
    int stars = -1;                                 // -1 locked, 0 open, 1..3 won
    LevelCoords coords;
};

} // namespace Pellix::Global
