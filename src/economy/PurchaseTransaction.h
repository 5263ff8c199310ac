#pragma once

#include "economy/BaseTransaction.h"
#include "economy/PurchaseConfig.h"

#include <string>

namespace Pellix::Transactions {

// Credits the crystals of a completed in-app purchase. An unknown product id writes
// "Purchase error! Can't find purchase with id : <id>" and credits nothing.
class PurchaseTransaction final : public BaseTransaction {
public:
    // Loads "Configs/PurchaseConfig" (ConfigError on a bad asset).
    PurchaseTransaction(Global::GameStore& store, Global::IAnalytic& analytics);
    PurchaseTransaction(Global::GameStore& store, Global::IAnalytic& analytics, Purchase::PurchaseConfig config)
        : BaseTransaction(store, analytics), config(std::move(config)) {}

    const std::string& PurchaseId() const { return purchaseId; }
    void SetPurchaseId(std::string id) { purchaseId = std::move(id); }
    int Crystals() const { return crystals; } // crystals credited by the last Execute

    void Execute() override;

private:
    Purchase::PurchaseConfig config;
    std::string purchaseId;
    int crystals = 0;
};

} // namespace Pellix::Transactions
