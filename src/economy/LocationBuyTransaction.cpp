/*
 * Sells a location when the balance covers its price, an exact match included, recording its id
 * before the coins are withdrawn.
 */
#include "economy/LocationBuyTransaction.h"

#include "analytics/AnalyticEvents.h"
#include "store/GameStore.h"

namespace Pellix::Transactions {

void LocationBuyTransaction::Execute() {
    if (gameStore.Coins().Value() >= location.coinValue) {
        gameStore.LastLocation().SetValue(location.id);
        WithdrawCoins(location.coinValue);
        LogEvent(Global::AnalyticEvents::BuyLocation(location.id));
    }
    SaveData();
}

} // namespace Pellix::Transactions
