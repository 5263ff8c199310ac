/*
 * Carries one purchase at a time from request to answer, its state held in the pending id and a
 * weak handle to the card. Buy checks its preconditions, raises the start event and builds the
 * card; a button or Escape then reaches Confirm or Cancel through the shared self handle. Those
 * two clear the state and close the card before they raise the closing event, because listeners
 * run inside the call. Initialize must come before Buy, or the purchase fails.
 */
#include "platform/services/LocalTestStore.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/services/Device.h"
#include "platform/ui/UI.h"

#include <algorithm>

namespace Pellix::Engine {

namespace {

namespace UIK = UI;

// The card's own component: the buttons' subscriptions live with it, and Escape cancels. The card
// takes Escape from everything below it while shown, so the press that cancels it does not also
// step back (or quit) in the menu under it, whatever the order in which components read input.
class TestStoreCard final : public Component {
public:
    explicit TestStoreCard(std::weak_ptr<LocalTestStore*> store) : store(std::move(store)) {}
    // The claim is keyed by this component's address, so it must not outlast the object.
    ~TestStoreCard() override { Input::ReleaseKey(KeyCode::Escape, this); }
    std::vector<Connection> connections;

    // Does nothing once the store is gone, which shows in two ways: the lock fails, or the pointer
    // inside has been nulled. Locking keeps only that pointer's cell alive, not the store.
    static void Answer(const std::weak_ptr<LocalTestStore*>& store, bool confirm) {
        auto handle = store.lock();
        LocalTestStore* s = handle ? *handle : nullptr;
        if (!s) return;
        if (confirm) s->Confirm();
        else s->Cancel();
    }

protected:
    void OnEnable() override { Input::ClaimKey(KeyCode::Escape, this); }
    void OnDisable() override { Input::ReleaseKey(KeyCode::Escape, this); }
    void Update() override {
        if (Input::ConsumeKeyDown(KeyCode::Escape, this)) Answer(store, false);
    }

private:
    std::weak_ptr<LocalTestStore*> store;
};

GameObject* Box(Scene& scene, const char* name, GameObject* parent, Vec2 size, Vec2 offset) {
    GameObject* object = scene.CreateObject(name, &parent->GetTransform());
    UIK::RectOf(*object).Place({0.5f, 0.5f}, size, offset);
    return object;
}

UIK::Text* Label(GameObject* object, const std::string& text, float size, Color color, bool bold) {
    auto* label = object->AddComponent<UIK::Text>(text, size, UIK::TextAnchor::MiddleCenter);
    label->color = color;
    if (bold) label->SetStyle(UIK::FontStyle::Bold);
    return label;
}

const Color kCream{0.98f, 0.97f, 0.93f, 1};
const Color kInk{0.16f, 0.20f, 0.17f, 1};
const Color kGreen{0.20f, 0.62f, 0.30f, 1};

} // namespace

LocalTestStore::LocalTestStore(LocalTestStoreSettings settings)
    : settings(std::move(settings)), self(std::make_shared<LocalTestStore*>(this)) {}

// A locked copy of the handle would outlive the member, so the pointer itself is nulled as well.
LocalTestStore::~LocalTestStore() { *self = nullptr; }

void LocalTestStore::Initialize(std::vector<std::string> ids) {
    productIds = std::move(ids);
    initialized = true;
    for (const std::string& id : productIds) {
        // An unknown id only warns and stays in the list; Buy refuses it later as
        // ProductUnavailable.
        if (!Find(id)) Log::Warning("TestStore", "product '" + id + "' is not in the store's catalogue");
    }
}

// The result points into the catalogue, which no method here changes, so Buy can keep it across
// its start event. With duplicate ids the first entry wins.
const TestStoreProduct* LocalTestStore::Find(const std::string& productId) const {
    for (const TestStoreProduct& p : settings.catalogue) {
        if (p.id == productId) return &p;
    }
    return nullptr;
}

GameObject* LocalTestStore::Card() const { return card.Get(); }

// Needs both parts: an id whose card was destroyed elsewhere no longer counts, so Confirm and
// Cancel return false until the next Buy clears it.
bool LocalTestStore::PurchaseInProgress() const { return !pending.empty() && card.Get() != nullptr; }

void LocalTestStore::Fail(const std::string& productId, PurchaseFailureReason reason, std::string message) {
    Log::Info("TestStore", "purchase of '" + productId + "' failed (" + std::string(ToString(reason)) + "): " + message);
    const PurchaseFailure failure{reason, std::move(message)};
    OnPurchaseFailed.Invoke(productId, failure);
}

void LocalTestStore::Buy(const std::string& productId) {
    if (!pending.empty() && !card.Get()) {
        // The card went with the runtime or was destroyed by someone else: nothing was paid.
        Log::Warning("TestStore", "the card of '" + pending + "' is gone; that purchase is dropped");
        pending.clear();
    }
    if (!pending.empty()) {
        Fail(productId, PurchaseFailureReason::ExistingPurchasePending, "the purchase of '" + pending + "' is not answered yet");
        return;
    }
    // Asked before the initialisation check, so an offline store that is also uninitialised
    // reports the missing connection.
    const bool online = settings.reachable ? settings.reachable() : Device::Instance().InternetReachable();
    if (!online) {
        Fail(productId, PurchaseFailureReason::PurchasingUnavailable, "no internet connection");
        return;
    }
    if (!initialized) {
        Fail(productId, PurchaseFailureReason::PurchasingUnavailable, "the store is not initialised");
        return;
    }
    const TestStoreProduct* product = Find(productId);
    // The id must be in both lists: one in the catalogue that Initialize was not given is refused
    // too.
    if (!product || std::find(productIds.begin(), productIds.end(), productId) == productIds.end()) {
        Fail(productId, PurchaseFailureReason::ProductUnavailable, "product '" + productId + "' is not on sale");
        return;
    }
    if (!Runtime::Exists()) {
        Fail(productId, PurchaseFailureReason::PurchasingUnavailable, "no screen to show the store on");
        return;
    }
    pending = productId;
    OnPurchaseStarted.Invoke(productId);
    // A listener may have answered or torn things down meanwhile; only a purchase still waiting
    // gets its card.
    if (pending != productId) return;
    if (!ShowCard(*product)) {
        // Cleared before the report, so a listener that calls Buy again does not find this
        // purchase pending.
        pending.clear();
        Fail(productId, PurchaseFailureReason::Unknown, "the store card could not be shown");
    }
}

bool LocalTestStore::ShowCard(const TestStoreProduct& product) {
    TestStoreCardTexts texts;
    texts.title = product.title;
    texts.price = product.price;
    // The callback's result replaces the whole struct, so a title or price it leaves empty shows
    // empty, not the catalogue's.
    if (settings.cardTexts) texts = settings.cardTexts(product);

    Scene& scene = Runtime::Current().PersistentScene();
    GameObject* root = scene.CreateObject(CARD_NAME);
    if (!root) return false;
    root->AddComponent<UIK::Canvas>(settings.sortingOrder);
    // The dim takes every touch outside the card's buttons: the app below waits for the answer.
    root->AddComponent<UIK::Image>(Color{0.02f, 0.04f, 0.06f, 0.55f});
    auto* component = root->AddComponent<TestStoreCard>(self);

    GameObject* panel = Box(scene, "Panel", root, {900, 960}, {0, 0});
    auto* face = panel->AddComponent<UIK::Image>(kCream);
    face->cornerRadius = 56;
    face->raycastTarget = false;
    Label(Box(scene, "Heading", panel, {820, 90}, {0, 390}), texts.heading, 44, Color{0.40f, 0.43f, 0.41f, 1}, false);
    Label(Box(scene, "Product", panel, {820, 160}, {0, 260}), texts.title, 66, kInk, true);
    Label(Box(scene, "Price", panel, {820, 120}, {0, 120}), texts.price, 80, Color{0.10f, 0.42f, 0.20f, 1}, true);
    Label(Box(scene, "Note", panel, {820, 80}, {0, 20}), texts.note, 36, Color{0.40f, 0.43f, 0.41f, 1}, false);

    // Both buttons hang from the root, not the panel, but share its centre. Confirm spans -240 to
    // -80 vertically and cancel -415 to -275, inside the panel's lower edge at -480.
    GameObject* confirm = Box(scene, "ConfirmButton", root, {680, 160}, {0, -160});
    auto* confirmFace = confirm->AddComponent<UIK::Image>(kGreen);
    confirmFace->cornerRadius = 80;
    auto* confirmButton = confirm->AddComponent<UIK::Button>();
    GameObject* confirmLabel = scene.CreateObject("Label", &confirm->GetTransform());
    UIK::RectOf(*confirmLabel).Stretch();
    Label(confirmLabel, texts.confirm, 58, Color::White(), true);

    GameObject* cancel = Box(scene, "CancelButton", root, {680, 140}, {0, -345});
    auto* rim = cancel->AddComponent<UIK::Image>(kGreen);
    rim->cornerRadius = 70;
    auto* cancelButton = cancel->AddComponent<UIK::Button>();
    GameObject* inner = scene.CreateObject("Face", &cancel->GetTransform());
    // The face is 12 units smaller than the button each way, leaving a 6-unit green rim; its
    // radius of 64 is 70 less those 6, which keeps the corners concentric.
    UIK::RectOf(*inner).Place({0.5f, 0.5f}, {668, 128}, {0, 0});
    auto* innerFace = inner->AddComponent<UIK::Image>(kCream);
    innerFace->cornerRadius = 64;
    // Leaves pointer hits to the button's own image, which this face almost covers.
    innerFace->raycastTarget = false;
    GameObject* cancelLabel = scene.CreateObject("Label", &cancel->GetTransform());
    UIK::RectOf(*cancelLabel).Stretch();
    Label(cancelLabel, texts.cancel, 52, Color{0.12f, 0.45f, 0.22f, 1}, true);

    std::weak_ptr<LocalTestStore*> weak = self;
    // The handlers capture the weak handle instead of this, so a click after the store's
    // destruction reaches nothing.
    component->connections.push_back(confirmButton->OnClick.Subscribe([weak] { TestStoreCard::Answer(weak, true); }));
    component->connections.push_back(cancelButton->OnClick.Subscribe([weak] { TestStoreCard::Answer(weak, false); }));
    // Set only once the card is fully built; from here PurchaseInProgress() is true and an answer
    // is accepted.
    card = root;
    Log::Info("TestStore", "asking to buy '" + product.id + "' for " + product.price);
    return true;
}

void LocalTestStore::CloseCard() {
    if (GameObject* c = card.Get()) {
        c->SetActive(false); // gone from the screen and from clicks now, destroyed at the frame's end
        GameObject::Destroy(c);
    }
    // Forgotten at once although the object lasts until the frame ends, so a listener's new Buy
    // can record its own card.
    card.Reset();
}

bool LocalTestStore::Confirm() {
    if (!PurchaseInProgress()) return false;
    // The id moves to a local because a listener may start another purchase, which overwrites
    // pending.
    const std::string productId = std::move(pending);
    // A moved-from string has no guaranteed content, and an empty pending is what marks the store
    // as free.
    pending.clear();
    CloseCard();
    Log::Info("TestStore", "purchase of '" + productId + "' completed");
    OnPurchaseCompleted.Invoke(productId);
    return true;
}

bool LocalTestStore::Cancel() {
    if (!PurchaseInProgress()) return false;
    const std::string productId = std::move(pending);
    pending.clear();
    CloseCard();
    // Reported last, as in Confirm, so the listener finds the store ready for another Buy.
    Fail(productId, PurchaseFailureReason::UserCancelled, "cancelled by the player");
    return true;
}

} // namespace Pellix::Engine
