/*
 * Gives each purchase failure reason its enumeration name, for use in log lines.
 */
#include "platform/services/Purchase.h"

namespace Pellix::Engine {

std::string_view ToString(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::Unknown: return "Unknown";
    }
    // Reached only by a value outside the enumeration, such as 9 cast to the type.
    return "Unknown";
}

} // namespace Pellix::Engine
