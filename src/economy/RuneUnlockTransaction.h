#pragma once

#include "store/RunesConfig.h"
#include "economy/BaseTransaction.h"

namespace Pellix::Transactions {

// Buys a rune for its crystal cost. Saves also when it was unaffordable and nothing was bought.
class RuneUnlockTransaction final : public BaseTransaction {
public:
    RuneUnlockTransaction(Global::GameStore& store, Global::IAnalytic& analytics, Runes::RuneInfo rune)
        : BaseTransaction(store, analytics), rune(std::move(rune)) {}
    void Execute() override;

private:
    Runes::RuneInfo rune;
};

} // namespace Pellix::Transactions
