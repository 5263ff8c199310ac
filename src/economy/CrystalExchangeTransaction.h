#pragma once

#include "economy/BaseTransaction.h"

namespace Pellix::Transactions {

// Exchanges Crystals for 50 coins each. No balance check: the exchanger bounds Crystals by it.
class CrystalExchangeTransaction final : public BaseTransaction {
public:
    static constexpr int CRYSTAL_TO_COINS = 50;

    CrystalExchangeTransaction(Global::GameStore& store, Global::IAnalytic& analytics, int crystals = 0)
        : BaseTransaction(store, analytics), crystals(crystals) {}

    int Crystals() const { return crystals; }
    void SetCrystals(int v) { crystals = v; }
    // The coins the exchange gives: Crystals * 50.
    int Coins() const { return crystals * CRYSTAL_TO_COINS; }

    void Execute() override;

private:
    int crystals;
};

} // namespace Pellix::Transactions
