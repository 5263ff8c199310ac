// Economy: the transactions that change the player's currencies and possessions (each checks,
// changes the game store, logs, saves the whole store and reports to analytics), and the table of
// in-app purchases.
#pragma once

#include <string>
#include <vector>

namespace Pellix::Engine {
class ConfigNode;
}

namespace Pellix::Purchase {

struct PurchaseInfo {
    std::string id;   // product id of the in-app purchase service
    int crystals = 0; // crystals credited
    double cost = 0;  // price in dollars as the configuration states it (2.49), reported to analytics
};

// The crystal packs, the asset "Configs/PurchaseConfig".
class PurchaseConfig {
public:
    static constexpr const char* FILE_PATH = "Configs/PurchaseConfig";

    std::vector<PurchaseInfo> purchases;

    // Loads and validates the asset; throws ConfigError naming the file and JSON path.
    static PurchaseConfig LoadConfig();
    static PurchaseConfig FromConfig(const Engine::ConfigNode& root);

    // The first record whose id equals id exactly, or nullptr. The pointer lives as long as this.
    const PurchaseInfo* GetPurchase(const std::string& id) const;
};

} // namespace Pellix::Purchase
