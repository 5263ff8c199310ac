/*
 * Tests the local store, where the player answers a purchase on a card in the scene. Buy either
 * fails at once or reports a start and puts up the card. A click or the Escape key then answers
 * it, and destroying the card also frees the store. The fixture turns the three store events into
 * strings in one list, so their order is checked along with their text. Input is followed by a
 * Step before its results are read.
 */
#include "EngineFixture.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/services/LocalTestStore.h"
#include "platform/ui/UI.h"

#include <algorithm>
#include <string>
#include <vector>

using Pellix::Engine::LocalTestStore;
using Pellix::Engine::PurchaseFailure;
using Pellix::Engine::PurchaseFailureReason;

namespace {

class LocalTestStoreTest : public EngineTest {
protected:
    // The catalogue and the ids passed to Initialize differ on purpose. Only products in both are
    // on sale, "pack.small" and "pack.big"; "pack.hidden" was never asked for and "pack.missing"
    // is not in the catalogue.
    std::unique_ptr<LocalTestStore> MakeStore(bool initialise = true) {
        Pellix::Engine::LocalTestStoreSettings settings;
        settings.catalogue = {{"pack.small", "Small pack", "$0.99"}, {"pack.big", "Big pack", "$9.99"},
                              {"pack.hidden", "Not sold here", "$1.00"}};
        // Reads the fixture's flag when called, so the store sees its current value.
        settings.reachable = [this] { return online; };
        auto store = std::make_unique<LocalTestStore>(std::move(settings));
        if (initialise) store->Initialize({"pack.small", "pack.big", "pack.missing"});
        Listen(*store);
        return store;
    }
    // The connections go into the fixture and not into locals, so that listening goes on after
    // this call. A failure is recorded as id, reason and message, for example "fail pack.small
    // UserCancelled: cancelled by the player".
    void Listen(LocalTestStore& store) {
        connections.push_back(store.OnPurchaseStarted.Subscribe([this](const std::string& id) { reports.push_back("start " + id); }));
        connections.push_back(
            store.OnPurchaseCompleted.Subscribe([this](const std::string& id) { reports.push_back("done " + id); }));
        connections.push_back(store.OnPurchaseFailed.Subscribe([this](const std::string& id, const PurchaseFailure& f) {
            reports.push_back("fail " + id + " " + std::string(Pellix::Engine::ToString(f.reason)) + ": " + f.message);
        }));
    }
    // The result is saved before the Step, as the click may remove the widget it was aimed at.
    bool Click(const std::string& path) {
        std::string why;
        const bool ok = Pellix::Engine::UI::ClickWidgetAtPath(path, why);
        Step();
        return ok;
    }
    // A missing card or a child without text gives an empty string, so the test fails on the
    // comparison instead of on a null pointer.
    std::string CardText(const char* child) {
        Pellix::Engine::GameObject* object = rt.PersistentScene().Find(std::string("TestStore/Panel/") + child);
        auto* text = object ? object->GetComponent<Pellix::Engine::UI::Text>() : nullptr;
        return text ? text->GetText() : "";
    }

    bool online = true;
    std::vector<std::string> reports;
    std::vector<Pellix::Engine::Connection> connections;
};

TEST_F(LocalTestStoreTest, APurchaseThatCannotStartFailsAtOnceWithoutACard) {
    struct Case {
        const char* name;
        bool online;
        bool initialise;
        const char* product;
        const char* report;
    };
    const Case cases[] = {
        {"offline", false, true, "pack.small", "fail pack.small PurchasingUnavailable: no internet connection"},
        {"not initialised", true, false, "pack.small", "fail pack.small PurchasingUnavailable: the store is not initialised"},
        {"unknown id", true, true, "pack.none", "fail pack.none ProductUnavailable: product 'pack.none' is not on sale"},
        {"not asked for", true, true, "pack.hidden", "fail pack.hidden ProductUnavailable: product 'pack.hidden' is not on sale"},
        {"not in the catalogue", true, true, "pack.missing",
         "fail pack.missing ProductUnavailable: product 'pack.missing' is not on sale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves all cases, so reports and connections of the last store are cleared
        // before the next one is made.
        reports.clear();
        connections.clear();
        online = c.online;
        std::unique_ptr<LocalTestStore> store = MakeStore(c.initialise);
        store->Buy(c.product);
        // The failure is the whole list: a purchase that cannot begin must not report a start
        // before it.
        EXPECT_EQ(reports, std::vector<std::string>{c.report});
        EXPECT_FALSE(store->PurchaseInProgress());
        EXPECT_EQ(store->Card(), nullptr);
        EXPECT_EQ(rt.PersistentScene().Find("TestStore"), nullptr);
    }
}

TEST_F(LocalTestStoreTest, ConfirmCompletesOnceAndTheCardShowsTheProduct) {
    std::unique_ptr<LocalTestStore> store = MakeStore();
    store->Buy("pack.big");
    EXPECT_EQ(reports, std::vector<std::string>{"start pack.big"});
    ASSERT_NE(store->Card(), nullptr);
    EXPECT_TRUE(store->PurchaseInProgress());
    EXPECT_EQ(CardText("Product"), "Big pack");
    EXPECT_EQ(CardText("Price"), "$9.99");
    EXPECT_EQ(CardText("Heading"), "Test store");

    // A second purchase while the first waits is refused without a start of its own.
    store->Buy("pack.small");
    // The message names the product that blocks, not the one refused, and the first purchase stays
    // pending as if nothing had been asked.
    EXPECT_EQ(reports.back(), "fail pack.small ExistingPurchasePending: the purchase of 'pack.big' is not answered yet");
    EXPECT_EQ(store->PendingProduct(), "pack.big");

    ASSERT_TRUE(Click("TestStore/ConfirmButton"));
    EXPECT_EQ(reports.back(), "done pack.big");
    EXPECT_FALSE(store->PurchaseInProgress());
    // The click has already answered the purchase, so confirming again from code returns false and
    // reports nothing more, as the count at the end shows.
    EXPECT_FALSE(store->Confirm()) << "a purchase completes once";
    // Gives the scene another step to drop the card object before it is looked up.
    Step();
    EXPECT_EQ(rt.PersistentScene().Find("TestStore"), nullptr) << "the card is gone";
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "done pack.big"), 1);
}

TEST_F(LocalTestStoreTest, CancelAndEscapeFailAsDeclinedByThePlayer) {
    std::unique_ptr<LocalTestStore> store = MakeStore();
    store->Buy("pack.small");
    ASSERT_TRUE(Click("TestStore/CancelButton"));
    EXPECT_EQ(reports.back(), "fail pack.small UserCancelled: cancelled by the player");
    EXPECT_EQ(store->Card(), nullptr);

    // The same store is used again, which also shows that a cancelled purchase leaves nothing
    // pending.
    store->Buy("pack.big");
    Pellix::Engine::Input::KeyPress(Pellix::Engine::KeyCode::Escape);
    Step();
    EXPECT_EQ(reports.back(), "fail pack.big UserCancelled: cancelled by the player");
    EXPECT_FALSE(store->PurchaseInProgress());
}

TEST_F(LocalTestStoreTest, ACardOutlivingItsStoreAnswersNothing) {
    std::unique_ptr<LocalTestStore> store = MakeStore();
    store->Buy("pack.small");
    connections.clear();
    store.reset();
    // The card belongs to the persistent scene and not to the store, so it is still there when the
    // store is gone. Its button and the Escape key must then cope without a store to answer to.
    ASSERT_NE(rt.PersistentScene().Find("TestStore"), nullptr);
    EXPECT_TRUE(Click("TestStore/ConfirmButton")) << "the button still takes the press";
    Pellix::Engine::Input::KeyPress(Pellix::Engine::KeyCode::Escape);
    Step();
    EXPECT_EQ(reports, std::vector<std::string>{"start pack.small"});
}

TEST_F(LocalTestStoreTest, ACardDestroyedUnansweredFreesTheStoreForTheNextPurchase) {
    std::unique_ptr<LocalTestStore> store = MakeStore();
    store->Buy("pack.small");
    // Removes the card without confirming or cancelling. The store must notice that its card is
    // gone, or it would refuse each later purchase as still pending.
    Pellix::Engine::GameObject::Destroy(store->Card());
    Step();
    EXPECT_FALSE(store->PurchaseInProgress());
    store->Buy("pack.big");
    // A start here, and not an ExistingPurchasePending failure, proves that the store was freed.
    EXPECT_EQ(reports.back(), "start pack.big");
    EXPECT_NE(store->Card(), nullptr);
}

} // namespace
