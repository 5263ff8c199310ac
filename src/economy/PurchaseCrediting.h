#pragma once

#include "economy/PurchaseTransaction.h"
#include "platform/core/Event.h"

#include <string>

namespace Pellix::Engine {
class PurchaseService;
}

namespace Pellix::Transactions {

// Credits the completed purchases of an in-app purchase service, whatever screen is up, or none:
// from its creation it hears every completion the service reports and credits it exactly once
// (PurchaseTransaction: the pack's crystals, a save, "donate"), then raises OnCredited for the
// screens to show the prize. The service root owns it beside the service; the service, store and
// analytics outlive it. Main thread only.
class PurchaseCrediting {
public:
    PurchaseCrediting(Engine::PurchaseService& service, Global::GameStore& store, Global::IAnalytic& analytics,
                      Purchase::PurchaseConfig config);
    PurchaseCrediting(const PurchaseCrediting&) = delete;
    PurchaseCrediting& operator=(const PurchaseCrediting&) = delete;

    // Raised after each completed purchase is credited and saved, with the product id and the
    // crystals credited (0 for a product the purchase table lacks, which credits nothing).
    Engine::Event<const std::string&, int> OnCredited;

private:
    void Credit(const std::string& productId);

    PurchaseTransaction transaction;
    Engine::Connection completed;
};

} // namespace Pellix::Transactions
