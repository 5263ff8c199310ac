/*
 * Connects the purchase service to the store: each completion runs one reused transaction, then
 * listeners hear the amount.
 */
#include "economy/PurchaseCrediting.h"

#include "platform/services/Purchase.h"

namespace Pellix::Transactions {

// The transaction member is declared before the connection, so it exists before the handler can
// run and is destroyed after it.
PurchaseCrediting::PurchaseCrediting(Engine::PurchaseService& service, Global::GameStore& store,
                                     Global::IAnalytic& analytics, Purchase::PurchaseConfig config)
    : transaction(store, analytics, std::move(config)),
      completed(service.OnPurchaseCompleted.Subscribe([this](const std::string& id) { Credit(id); })) {}

void PurchaseCrediting::Credit(const std::string& productId) {
    transaction.SetPurchaseId(productId);
    transaction.Execute();
    OnCredited.Invoke(productId, transaction.Crystals());
}

} // namespace Pellix::Transactions
