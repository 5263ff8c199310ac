#pragma once

#include "platform/core/Object.h"
#include "platform/services/Purchase.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Pellix::Engine {

class GameObject;

// One product the test store knows: its id and what its card shows.
struct TestStoreProduct {
    std::string id;
    std::string title; // e.g. "Sack of crystals"
    std::string price; // as shown, e.g. "$2.49"
};

// The texts of the confirmation card for one product.
struct TestStoreCardTexts {
    std::string heading = "Test store";
    std::string title;  // the product's title
    std::string price;  // the product's price
    std::string note = "No real payment is made";
    std::string confirm = "Buy";
    std::string cancel = "Cancel";
};

struct LocalTestStoreSettings {
    // What the store sells. Initialize names the ids the app asks for; each must be listed here.
    std::vector<TestStoreProduct> catalogue;
    // = none // the card's texts, asked each time a card opens (so they follow the app's
    // language); none: the English defaults with the catalogue's title and price.
    std::function<TestStoreCardTexts(const TestStoreProduct&)> cardTexts;
    // = none // whether the device is online, asked at every Buy; none: Device::Instance().
    std::function<bool()> reachable;
    int sortingOrder = 1000; // = 1000 // the card's canvas, above every scene canvas
};

// The local in-app purchase service: Buy opens a confirmation card above the app (the object
// "TestStore" in the scene that survives loads, with the buttons "TestStore/ConfirmButton" and
// "TestStore/CancelButton", the product's title and price). Confirm completes the purchase,
// Cancel (or Escape) fails it with UserCancelled; an offline device fails at once with
// PurchasingUnavailable "no internet connection". Main thread only; needs an engine runtime to
// show the card.
class LocalTestStore final : public PurchaseService {
public:
    static constexpr const char* CARD_NAME = "TestStore";

    explicit LocalTestStore(LocalTestStoreSettings settings);
    // A card still up stays inert (its buttons no longer reach this store).
    ~LocalTestStore() override;

    void Initialize(std::vector<std::string> productIds) override;
    bool Initialized() const override { return initialized; }
    const std::vector<std::string>& ProductIds() const override { return productIds; }
    void Buy(const std::string& productId) override;
    bool PurchaseInProgress() const override;

    // The card on screen, or nullptr.
    GameObject* Card() const;
    // The product of the purchase in progress, or empty.
    const std::string& PendingProduct() const { return pending; }
    // The card's two buttons; false when no purchase is waiting for an answer.
    bool Confirm();
    bool Cancel();
    // The catalogue entry of an id, or nullptr.
    const TestStoreProduct* Find(const std::string& productId) const;

private:
    void Fail(const std::string& productId, PurchaseFailureReason reason, std::string message);
    bool ShowCard(const TestStoreProduct& product);
    void CloseCard();

    LocalTestStoreSettings settings;
    std::vector<std::string> productIds;
    bool initialized = false;
    std::string pending;
    Weak<GameObject> card;
    // Handed to the card's components, cleared when this store goes: the card never calls a
    // store that is gone.
    std::shared_ptr<LocalTestStore*> self;
};

} // namespace Pellix::Engine
