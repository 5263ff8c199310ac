/*
 * Sells one level of a boost. The constructor settles that the level exists, so Execute has only
 * the price left to check before it records the level, takes the coins, saves and logs.
 */
#include "economy/BoostUnlockTransaction.h"

#include "analytics/AnalyticEvents.h"
#include "store/GameStore.h"

#include <stdexcept>

namespace Pellix::Transactions {

BoostUnlockTransaction::BoostUnlockTransaction(Global::GameStore& store, Global::IAnalytic& analytics,
                                               Boosts::BoostInfo boost_, int level_)
    : BaseTransaction(store, analytics), boost(std::move(boost_)), level(level_) {
    // Tests the member, not the parameter, which has already been moved from.
    if (level < 0 || level >= static_cast<int>(boost.levels.size())) {
        throw std::invalid_argument("[Transaction] Boost " + std::string(Boosts::ToString(boost.type)) +
                                    " has no level " + std::to_string(level));
    }
}

void BoostUnlockTransaction::Execute() {
    const int cost = boost.levels[static_cast<size_t>(level)].coinCost;
    // A balance equal to the cost is enough. Returning here precedes every change.
    if (gameStore.Coins().Value() < cost) return;
    gameStore.Boosts().Value().Set(boost.type, level);
    WithdrawCoins(cost);
    SaveData();
    LogEvent(Global::AnalyticEvents::BuyBoost(boost.type, level));
}

} // namespace Pellix::Transactions
