#pragma once

#include <string>

namespace Pellix::Global {

// Where a level is: its location's id and its number from 0.
struct LevelCoords {
    std::string locationName;
    int levelNumber = 0;

    // The number shown to the player and sent to analytics: levelNumber + 1.
    int LevelNormalize() const { return levelNumber + 1; }
    // "<locationName> <LevelNormalize>", e.g. "Forest 3" for level number 2.
    std::string LevelName() const { return locationName + " " + std::to_string(LevelNormalize()); }

    bool operator==(const LevelCoords&) const = default;
};

} // namespace Pellix::Global
