/*
 * Trades crystals for coins, 3 crystals becoming 150 coins, with one save after both balances have
 * changed.
 */
#include "economy/CrystalExchangeTransaction.h"

#include "analytics/AnalyticEvents.h"
#include "store/GameStore.h"

namespace Pellix::Transactions {

void CrystalExchangeTransaction::Execute() {
    WithdrawCrystals(crystals);
    AddCoins(Coins());
    SaveData();
    LogEvent(Global::AnalyticEvents::CrystalExchange(crystals, Coins()));
}

} // namespace Pellix::Transactions
