/*
 * Turns crystals into coins at a fixed rate within the room left in the coin balance. Execute
 * first cuts the request to what fits; the withdrawal, payment and logged event all use that
 * reduced count.
 */
#include "economy/CrystalExchangeTransaction.h"

#include "analytics/AnalyticEvents.h"
#include "platform/core/Log.h"
#include "store/GameStore.h"
#include "store/Saturating.h"

#include <algorithm>
#include <limits>

namespace Pellix::Transactions {

int CrystalExchangeTransaction::Coins() const {
    return crystals > 0 ? Store::SaturatedMultiply(crystals, CRYSTAL_TO_COINS) : 0;
}

void CrystalExchangeTransaction::Execute() {
    // A negative balance counts as 0, so the room never exceeds the int maximum.
    const long long room = static_cast<long long>(std::numeric_limits<int>::max()) -
                           std::max(gameStore.Coins().Value(), 0);
    // Whole crystals only: with room for 120 coins, 120 / 50 is 2, so a request for 5 takes 2.
    const int takes = static_cast<int>(std::min<long long>(crystals, room / CRYSTAL_TO_COINS));
    if (takes < crystals) {
        Engine::Log::Warning("Transaction", "The coin balance holds only " + std::to_string(std::max(takes, 0)) +
                                                " of " + std::to_string(crystals) +
                                                " crystals more in coins; the rest stay crystals");
    }
    crystals = takes;
    // Also catches a negative request, which the minimum above lets through unchanged.
    if (crystals <= 0) return;
    WithdrawCrystals(crystals);
    AddCoins(Coins());
    SaveData();
    LogEvent(Global::AnalyticEvents::CrystalExchange(crystals, Coins()));
}

} // namespace Pellix::Transactions
