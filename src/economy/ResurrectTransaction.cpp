/*
 * Prices a resurrection from its count, then withdraws that price, saves and reports it.
 */
#include "economy/ResurrectTransaction.h"

#include "analytics/AnalyticEvents.h"
#include "store/GameStore.h"

#include <cmath>
#include <limits>

namespace Pellix::Transactions {

void ResurrectTransaction::SetResurrectCount(int count) {
    resurrectCount = count;
    const float price = std::pow(2.0f, static_cast<float>(count));
    // As a float the limit is 2^31, and casting a price that large to int would be undefined.
    // Count 3 gives 8; count 31 gives 2147483647.
    crystals = price >= static_cast<float>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                             : static_cast<int>(price);
}

bool ResurrectTransaction::CanExecute() const { return gameStore.Crystals().Value() >= crystals; }

void ResurrectTransaction::Execute() {
    WithdrawCrystals(crystals);
    SaveData();
    LogEvent(Global::AnalyticEvents::Resurrect(crystals));
}

} // namespace Pellix::Transactions
