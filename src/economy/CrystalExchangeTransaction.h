#pragma once

#include "economy/BaseTransaction.h"

namespace Pellix::Transactions {

// Exchanges Crystals for 50 coins each. No balance check: the exchanger bounds Crystals by it.
// Nothing is lost or minted at the end of the 32-bit range: the exchange takes only the crystals
// whose coins the balance can still hold (the rest stay crystals).
class CrystalExchangeTransaction final : public BaseTransaction {
public:
    static constexpr int CRYSTAL_TO_COINS = 50;

    CrystalExchangeTransaction(Global::GameStore& store, Global::IAnalytic& analytics, int crystals = 0)
        : BaseTransaction(store, analytics), crystals(crystals) {}

    int Crystals() const { return crystals; }
    void SetCrystals(int v) { crystals = v; }
    // The coins the exchange gives: Crystals * 50 (0 for no crystals; the product stops at the
    // end of the 32-bit range).
    int Coins() const;

    // Lowers Crystals to what the coin balance can take, then withdraws them, pays their coins,
    // saves and logs "crystal_exchange". With nothing left to exchange, changes nothing.
    void Execute() override;

private:
    int crystals;
};

} // namespace Pellix::Transactions
