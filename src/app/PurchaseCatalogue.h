#pragma once

#include "platform/services/LocalTestStore.h"

#include <string>

namespace Pellix::Purchase {
class PurchaseConfig;
}

namespace Pellix::Global {

// How the app names and prices its crystal packs: the locale id of a pack's name is
// "donate_pack_" and the last dot-separated part of its product id ("pellix.crystals.sack" ->
// "donate_pack_sack"); a price is the configured cost in dollars with two decimals ("$2.49").
std::string PackNameKey(const std::string& productId);
std::string PriceText(double cost);

// The local test store's catalogue from the purchase table, its card texts in the current
// language (asked when a card opens).
Engine::LocalTestStoreSettings TestStoreSettings(const Purchase::PurchaseConfig& config);

} // namespace Pellix::Global
