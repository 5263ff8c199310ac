#pragma once

#include "economy/BaseTransaction.h"

namespace Pellix::Transactions {

// Pays for a resurrection: 2^ResurrectCount crystals (1, 2, 4, 8, ...). No balance check: the
// resurrect menu executes only when CanExecute().
class ResurrectTransaction final : public BaseTransaction {
public:
    ResurrectTransaction(Global::GameStore& store, Global::IAnalytic& analytics) : BaseTransaction(store, analytics) {}

    int ResurrectCount() const { return resurrectCount; }
    // Stores the count and sets Crystals := 2^count (a price beyond the 32-bit range stops at its end).
    void SetResurrectCount(int count);
    int Crystals() const { return crystals; }
    // The store holds at least Crystals.
    bool CanExecute() const;

    void Execute() override;

private:
    int resurrectCount = 0;
    int crystals = 1;
};

} // namespace Pellix::Transactions
