/*
 * Prepares the product data and card texts that the local test store displays. Names travel
 * through the catalogue as locale ids and become text only when a card asks for them, so they
 * follow the current language.
 */
#include "app/PurchaseCatalogue.h"

#include "app/Localizator.h"
#include "economy/PurchaseConfig.h"

#include <cstdio>

namespace Pellix::Global {

std::string PackNameKey(const std::string& productId) {
    const size_t dot = productId.rfind('.');
    // An id without a dot is used whole: "sack" also gives "donate_pack_sack".
    return "donate_pack_" + (dot == std::string::npos ? productId : productId.substr(dot + 1));
}

std::string PriceText(double cost) {
    char buffer[32];
    // snprintf never writes past the buffer and always terminates it; 2.5 becomes "$2.50".
    std::snprintf(buffer, sizeof buffer, "$%.2f", cost);
    return buffer;
}

Engine::LocalTestStoreSettings TestStoreSettings(const Purchase::PurchaseConfig& config) {
    Engine::LocalTestStoreSettings settings;
    for (const Purchase::PurchaseInfo& info : config.purchases) {
        settings.catalogue.push_back({info.id, PackNameKey(info.id), PriceText(info.cost)});
    }
    // Captures nothing, so it does not depend on config outliving this call.
    settings.cardTexts = [](const Engine::TestStoreProduct& product) {
        Localization::Localizator& locale = Localization::Localizator::Instance();
        Engine::TestStoreCardTexts texts;
        texts.heading = locale.GetText("store_test_heading");
        texts.title = locale.GetText(product.title); // the catalogue keeps the name's locale id
        texts.price = product.price;
        texts.note = locale.GetText("store_test_note");
        texts.confirm = locale.GetText("store_confirm");
        texts.cancel = locale.GetText("store_cancel");
        return texts;
    };
    return settings;
}

} // namespace Pellix::Global
