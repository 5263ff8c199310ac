/*
 * Finds a product id in the purchase table, credits its crystals, saves, then reports the cost to
 * analytics.
 */
#include "economy/PurchaseTransaction.h"

#include "analytics/AnalyticEvents.h"
#include "platform/core/Log.h"
#include "store/GameStore.h"

namespace Pellix::Transactions {

PurchaseTransaction::PurchaseTransaction(Global::GameStore& store, Global::IAnalytic& analytics)
    : PurchaseTransaction(store, analytics, Purchase::PurchaseConfig::LoadConfig()) {}

void PurchaseTransaction::Execute() {
    const Purchase::PurchaseInfo* purchase = config.GetPurchase(purchaseId);
    if (!purchase) {
        // Cleared so that a reused transaction does not report the previous purchase's crystals;
        // PurchaseCrediting passes this 0 on to its listeners.
        crystals = 0;
        Engine::Log::Error("Purchase", "Purchase error! Can't find purchase with id : " + purchaseId);
        return;
    }
    crystals = purchase->crystals;
    AddCrystals(crystals);
    SaveData();
    LogEvent(Global::AnalyticEvents::Donate(purchase->cost, crystals));
}

} // namespace Pellix::Transactions
