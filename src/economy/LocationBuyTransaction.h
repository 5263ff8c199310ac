#pragma once

#include "economy/BaseTransaction.h"
#include "store/Location.h"

namespace Pellix::Transactions {

// Buys a location for its coin value (it becomes the last location bought). Saves also when it
// was unaffordable and nothing was bought.
class LocationBuyTransaction final : public BaseTransaction {
public:
    LocationBuyTransaction(Global::GameStore& store, Global::IAnalytic& analytics, Locations::Location location)
        : BaseTransaction(store, analytics), location(std::move(location)) {}
    void Execute() override;

private:
    Locations::Location location;
};

} // namespace Pellix::Transactions
