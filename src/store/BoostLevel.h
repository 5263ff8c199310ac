#pragma once

#include <string>

namespace Pellix::Boosts {

// One bought level of a boost.
struct BoostLevel {
    int boostValue = 0;      // HEALTH: restart speed lowered by this many percent; REPAIR: platforms
                             // built at once; TIME: seconds held at the bottom of the slow-down
    int coinCost = 0;        // price of this level in coins
    std::string description; // locale key of the level's description

    bool operator==(const BoostLevel&) const = default;
};

} // namespace Pellix::Boosts
