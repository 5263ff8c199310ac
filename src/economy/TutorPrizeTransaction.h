#pragma once

#include "economy/BaseTransaction.h"

namespace Pellix::Transactions {

// The prize for finishing the tutorial run: exactly the price of the second location plus the
// price of the repair boost's first level, and one crystal. Throws std::invalid_argument when the
// location configuration holds fewer than two locations (the boost configuration always holds
// REPAIR with a level).
class TutorPrizeTransaction final : public BaseTransaction {
public:
    TutorPrizeTransaction(Global::GameStore& store, Global::IAnalytic& analytics) : BaseTransaction(store, analytics) {}

    void Execute() override;

    int Coins() const { return coins; }
    int Crystals() const { return crystals; }

private:
    int coins = 0;
    int crystals = 0;
};

} // namespace Pellix::Transactions
