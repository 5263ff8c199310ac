#pragma once

#include "store/BoostConfig.h"
#include "economy/BaseTransaction.h"

namespace Pellix::Transactions {

// Buys level `level` (an index into boost.levels; 0 buys the boost) for its coin cost. Unaffordable:
// nothing changes, nothing is saved or logged.
class BoostUnlockTransaction final : public BaseTransaction {
public:
    // Throws std::invalid_argument when level is not one of boost.levels.
    BoostUnlockTransaction(Global::GameStore& store, Global::IAnalytic& analytics, Boosts::BoostInfo boost, int level);
    void Execute() override;

private:
    Boosts::BoostInfo boost;
    int level;
};

} // namespace Pellix::Transactions
