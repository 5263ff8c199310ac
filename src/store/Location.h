#pragma once

#include "platform/math/Math.h"

#include <string>

namespace Pellix::Locations {

// One themed world. Pictures and pools are named assets; the display name is a locale key.
struct Location {
    std::string id;             // identifier; the game store and the level configuration use it
    std::string name;           // locale key of the display name
    std::string platformPool;   // pool configuration of the plain platforms
    std::string specialsPool;   // pool configuration of the specials: bridge first, jumper second
    std::string background;     // texture of the scrolling background
    Engine::Color lightColor;   // = white // the scene light's colour here
    int maxCombo = 1;           // cap of the stack combo
    float startSpeed = 2.5f;    // base start speed of endless runs
    std::string platformSprite; // icon in the location menu
    int coinValue = 0;          // price in coins
};

} // namespace Pellix::Locations
