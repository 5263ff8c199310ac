/*
 * Works out the tutorial prize from the location and boost configurations, keeps it in coins and
 * crystals, and credits both before a single save.
 */
#include "economy/TutorPrizeTransaction.h"

#include "store/BoostConfig.h"
#include "store/LocationConfig.h"
#include "store/GameStore.h"
#include "store/Saturating.h"

#include <stdexcept>

namespace Pellix::Transactions {

void TutorPrizeTransaction::Execute() {
    const Locations::LocationConfig locations = Locations::LocationConfig::LoadConfig();
    // Checked before anything is credited, so the throw leaves the balances as they were.
    if (locations.locations.size() < 2) {
        throw std::invalid_argument("[Transaction] The tutorial prize needs a second location");
    }
    const Boosts::BoostConfig boosts = Boosts::BoostConfig::LoadConfig();
    coins = Store::SaturatedAdd(locations.locations[1].coinValue,
                                boosts.GetLevel(Boosts::BOOST_TYPE::REPAIR, 0).coinCost);
    crystals = 1;
    AddCoins(coins);
    AddCrystals(crystals);
    SaveData();
}

} // namespace Pellix::Transactions
