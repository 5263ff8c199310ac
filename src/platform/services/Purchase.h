// In-app purchases: the interface the game buys products through (initialise with the product
// ids, buy one, hear when a purchase starts, completes or fails). The local implementation is
// LocalTestStore, a test store that asks for confirmation on screen.
#pragma once

#include "platform/core/Event.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Pellix::Engine {

// Why a purchase failed.
enum class PurchaseFailureReason : int32_t {
    PurchasingUnavailable = 0,   // the store cannot sell now (no internet, not initialised)
    ExistingPurchasePending = 1, // another purchase has not been answered yet
    ProductUnavailable = 2,      // the product id is not one the store sells
    UserCancelled = 3,           // the player declined
    Unknown = 4,
};

// The enumeration name ("UserCancelled").
std::string_view ToString(PurchaseFailureReason reason);

struct PurchaseFailure {
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message; // one line for the log, e.g. "no internet connection"
};

// A store that sells products by id. Every report is raised on the main thread, synchronously
// from Buy or from the store's own interface (never from another thread). Listeners subscribe
// to the three events; their connections end the subscription when destroyed.
class PurchaseService {
public:
    virtual ~PurchaseService() = default;

    // Raised when a purchase of that product starts (before its completion or failure).
    Event<const std::string&> OnPurchaseStarted;
    // Raised once the product is paid for: the app credits it now.
    Event<const std::string&> OnPurchaseCompleted;
    // Raised when a purchase ends without payment, with the product id and the reason.
    Event<const std::string&, const PurchaseFailure&> OnPurchaseFailed;

    // Declares the products the app sells; buying any other id fails. A second call replaces the
    // list.
    virtual void Initialize(std::vector<std::string> productIds) = 0;
    virtual bool Initialized() const = 0;
    virtual const std::vector<std::string>& ProductIds() const = 0;

    // Starts buying productId. A purchase that cannot start fails at once (OnPurchaseFailed from
    // inside Buy); one that starts raises OnPurchaseStarted from inside Buy, and completes or fails
    // later. While one is pending another Buy fails with ExistingPurchasePending (no start report).
    virtual void Buy(const std::string& productId) = 0;
    // A purchase started and not yet completed or failed.
    virtual bool PurchaseInProgress() const = 0;

protected:
    PurchaseService() = default;
    PurchaseService(const PurchaseService&) = delete;
    PurchaseService& operator=(const PurchaseService&) = delete;
};

} // namespace Pellix::Engine
