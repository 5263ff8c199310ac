#include "economy/PurchaseConfig.h"

#include "platform/assets/Config.h"

#include <nlohmann/json.hpp>

namespace Pellix::Purchase {

PurchaseConfig PurchaseConfig::LoadConfig() { return FromConfig(Engine::Assets::LoadConfig(FILE_PATH)); }

PurchaseConfig PurchaseConfig::FromConfig(const Engine::ConfigNode& root) {
    PurchaseConfig config;
    for (const Engine::ConfigNode& node : root["purchases"].Elements()) {
        PurchaseInfo p;
        p.id = node.String("id");
        if (p.id.empty()) node["id"].Fail("a product id must not be empty");
        p.crystals = node.Int("crystals");
        if (p.crystals < 1) node["crystals"].Fail("a pack credits at least one crystal");
        node.Float("cost"); // a number, or an error naming the member
        // Read as a double: a float would carry its binary noise into analytics (2.490000009536743).
        p.cost = node["cost"].Json().get<double>();
        if (p.cost < 0.0) node["cost"].Fail("must not be negative");
        config.purchases.push_back(std::move(p));
    }
    return config;
}

const PurchaseInfo* PurchaseConfig::GetPurchase(const std::string& id) const {
    for (const PurchaseInfo& p : purchases) {
        // Points into the purchases vector, so changing that vector can invalidate the result.
        if (p.id == id) return &p;
    }
    return nullptr;
}

} // namespace Pellix::Purchase
