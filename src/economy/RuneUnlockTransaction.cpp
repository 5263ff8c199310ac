/*
 * Grants, charges and reports a rune together or not at all; a balance exactly equal to the cost
 * is enough.
 */
#include "economy/RuneUnlockTransaction.h"

#include "analytics/AnalyticEvents.h"
#include "store/GameStore.h"

namespace Pellix::Transactions {

void RuneUnlockTransaction::Execute() {
    if (gameStore.Crystals().Value() >= rune.cost) {
        gameStore.Runes().Value().Set(rune.type, true);
        WithdrawCrystals(rune.cost);
        LogEvent(Global::AnalyticEvents::BuyRune(rune.type));
    }
    SaveData();
}

} // namespace Pellix::Transactions
