/*
 * Drives the crystal pack popup with simulated clicks and checks what a purchase does to the
 * balance, the popup and the analytics log. OpenDonate sets the connectivity and shows the popup;
 * a click on a pack puts up the TestStore card, whose confirm or cancel button decides the
 * outcome. Crediting does not depend on the popup, so it still happens when the menu scene is
 * gone, while the popup handles its blocker and the prize display. After Restart the tests fetch
 * the store again through Main::Instance() to see what was saved.
 */
#include "ShopScreensFixture.h"

#include "app/Localizator.h"
#include "economy/PurchaseConfig.h"

using Pellix::UI::Menus::MenuName;

namespace {

// Expected ids and crystal amounts come from the loaded purchase table, so the tests follow a
// change of pack size. The dollar prices and captions are literals here and have to be edited by
// hand.
class DonateMenuTest : public ShopScreensTest {
protected:
    // Connectivity is set before a pack can be clicked, because an offline purchase fails within
    // the click itself. The step gives the popup a frame before the test looks at it.
    void OpenDonate(bool online) {
        Pellix::Engine::Device::Instance().SetInternetReachable(online);
        transfer->ShowDonate();
        Step();
    }
    const Pellix::Purchase::PurchaseConfig table = Pellix::Purchase::PurchaseConfig::LoadConfig();
};

TEST_F(DonateMenuTest, EveryPackOfThePurchaseTableHasAButtonWithItsPrice) {
    OpenDonate(true);
    ASSERT_FALSE(table.purchases.empty());
    // Matched to the packs by index. A fifth pack in the table would still have its button and
    // amount checked, but not its price.
    const std::vector<std::string> prices = {"$0.99", "$2.49", "$5.99", "$12.99"};
    for (size_t i = 0; i < table.purchases.size(); ++i) {
        const std::string row = "Menu/DonateMenu/Pack" + std::to_string(i) + "Button";
        EXPECT_TRUE(Shown(row)) << row;
        EXPECT_EQ(TextAt(row + "/Amount"), "+" + std::to_string(table.purchases[i].crystals));
        if (i < prices.size()) {
            EXPECT_EQ(TextAt(row + "/Price/Label"), prices[i]);
        }
    }
    EXPECT_EQ(TextAt("Menu/DonateMenu/Pack1Button/Name"), "Sack of crystals");
    // Rows count from 0, so the table's size is the first index without a pack: with four packs,
    // Pack4Button must not be shown.
    EXPECT_FALSE(Shown("Menu/DonateMenu/Pack" + std::to_string(table.purchases.size()) + "Button"));
}

TEST_F(DonateMenuTest, AConfirmedPurchaseCreditsThePackAndShowsThePrize) {
    // Starting from 2 crystals rather than 0 tells adding the pack to the balance apart from
    // overwriting it.
    SetMoney(0, 2);
    OpenDonate(true);
    ASSERT_TRUE(Click("Menu/DonateMenu/Pack1Button")) << last;
    EXPECT_TRUE(donate->Blocked());
    ASSERT_TRUE(Shown("TestStore/ConfirmButton"));
    EXPECT_EQ(Store().Crystals().Value(), 2) << "nothing is credited before the store answers";
    // A real tap on another pack lands on the store card's dim, and a press that gets through
    // anyway (a script's click) is held off by the blocker: the first purchase stays the one.
    const Pellix::Engine::Vec2 pack0 =
        Pellix::Engine::UI::RectOf(*Rt().ActiveScene().Find("Menu/DonateMenu/Pack0Button")).ScreenBounds().Center();
    // Press and release are put in separate frames so that the input is seen as a tap, not as a
    // state that came and went between two steps.
    Pellix::Engine::Input::PointerDown(0, pack0);
    Step();
    Pellix::Engine::Input::PointerUp(0, pack0);
    Step(2);
    // The click reports success even while the blocker is up, so its result proves nothing. The
    // evidence is the pending product, which must still be pack 1.
    EXPECT_TRUE(Click("Menu/DonateMenu/Pack0Button")) << last;
    EXPECT_EQ(TestStore().PendingProduct(), table.purchases[1].id);

    ASSERT_TRUE(Click("TestStore/ConfirmButton")) << last;
    EXPECT_FALSE(Shown("TestStore"));
    EXPECT_FALSE(donate->Blocked());
    EXPECT_EQ(Store().Crystals().Value(), 2 + table.purchases[1].crystals);
    EXPECT_TRUE(donate->PrizeShown());
    EXPECT_EQ(donate->PrizeText(), "+" + std::to_string(table.purchases[1].crystals));
    // PrizeIcon gives a pointer to a second pointer-like value. Both levels are asserted, which
    // ends the test before the name is read through a null.
    ASSERT_NE(donate->PrizeIcon(), nullptr);
    ASSERT_NE(*donate->PrizeIcon(), nullptr);
    EXPECT_EQ((*donate->PrizeIcon())->name, "Icons/Crystal");

    const std::vector<nlohmann::json> events = NewEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "donate");
    // The price as the store states it, without float noise ("2.490000009536743").
    EXPECT_EQ(events[0]["params"]["cost"].get<double>(), 2.49);
    // The serialized text is compared as well as the number, since the log holds text. A price
    // widened from float would fail both checks.
    EXPECT_EQ(events[0]["params"]["cost"].dump(), "2.49");
    EXPECT_EQ(events[0]["params"]["crystals"], table.purchases[1].crystals);

    ASSERT_TRUE(Click("Menu/DonateMenu/Prize/OkButton")) << last;
    EXPECT_FALSE(donate->PrizeShown());
    ASSERT_TRUE(Click("Menu/DonateMenu/BackButton")) << last;
    EXPECT_EQ(transfer->CurrentMenu(), MenuName::Main);
    // The restart shows that the credited balance was written to storage and not just held in
    // memory.
    Restart();
    EXPECT_EQ(Pellix::Global::Main::Instance().Store().Crystals().Value(), 2 + table.purchases[1].crystals);
}

// Regression: only the crystal shop credited a completed purchase, so one confirmed after the menu
// scene had gone (a real store answers whenever it likes) was paid for and never credited. The
// service root credits every completion exactly once, whatever screen is up, and also in a later
// run of the app with no crystal shop at all.
TEST_F(DonateMenuTest, APurchaseCompletedAfterTheSceneChangedOrARestartIsCreditedOnce) {
    SetMoney(0, 3);
    OpenDonate(true);
    // The reference points into the fixture's own table, not into the running app, so it stays
    // valid across both restarts below.
    const auto& pack = table.purchases[2];
    ASSERT_TRUE(Click("Menu/DonateMenu/Pack2Button")) << last;
    ASSERT_TRUE(Shown("TestStore/ConfirmButton"));
    // The store card belongs to the persistent scene, so it survives the scene change and can
    // still be confirmed while the popup is gone.
    Rt().LoadSceneNow("Game"); // the player leaves the menus while the store card is up
    Step();
    ASSERT_EQ(Rt().ActiveScene().Find("Menu/DonateMenu"), nullptr) << "no crystal shop listens now";
    ASSERT_TRUE(Click("TestStore/ConfirmButton")) << last;
    EXPECT_EQ(Store().Crystals().Value(), 3 + pack.crystals);
    std::vector<nlohmann::json> events = NewEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "donate");
    EXPECT_EQ(events[0]["params"]["crystals"], pack.crystals);

    Restart();
    // Main is fetched again after the restart instead of reusing anything obtained before it.
    Pellix::Global::Main& main = Pellix::Global::Main::Instance();
    EXPECT_EQ(main.Store().Crystals().Value(), 3 + pack.crystals) << "saved, and credited once";
    Pellix::Engine::Device::Instance().SetInternetReachable(true);
    main.Purchases().Buy(pack.id); // a new run, on a screen without a crystal shop
    Rt().Step();
    std::string why;
    ASSERT_TRUE(Pellix::Engine::UI::ClickWidgetAtPath("TestStore/ConfirmButton", why)) << why;
    Rt().Step();
    // Two purchases make two packs. If the new run credited the first completion again, the
    // balance would be 3 plus three packs.
    EXPECT_EQ(main.Store().Crystals().Value(), 3 + 2 * pack.crystals);
    Restart();
    EXPECT_EQ(Pellix::Global::Main::Instance().Store().Crystals().Value(), 3 + 2 * pack.crystals);
    const std::vector<nlohmann::json> lines = AnalyticsLines();
    size_t donations = 0;
    // The comparison adds 1 for a donate line and 0 for another. The count takes in both runs, so
    // a repeated event from either would raise it above 2.
    for (const nlohmann::json& line : lines) donations += line.value("name", "") == "donate";
    EXPECT_EQ(donations, 2u);
}

TEST_F(DonateMenuTest, ACancelledPurchaseOnlyLiftsTheBlocker) {
    // Both balances start above zero, so a change to either one in either direction would show.
    SetMoney(5, 1);
    OpenDonate(true);
    // Declared before the connection, so it is destroyed after it; the callback writes to it by
    // reference.
    std::vector<std::string> failures;
    Pellix::Engine::Connection failed = TestStore().OnPurchaseFailed.Subscribe(
        [&](const std::string& id, const Pellix::Engine::PurchaseFailure& f) {
            failures.push_back(id + " " + std::string(Pellix::Engine::ToString(f.reason)));
        });
    ASSERT_TRUE(Click("Menu/DonateMenu/Pack3Button")) << last;
    ASSERT_TRUE(Click("TestStore/CancelButton")) << last;
    // Id and reason are joined in one string, so a single comparison checks which product failed,
    // why, and that the failure was raised once.
    EXPECT_EQ(failures, std::vector<std::string>{table.purchases[3].id + " UserCancelled"});
    EXPECT_FALSE(donate->Blocked());
    EXPECT_FALSE(donate->PrizeShown());
    EXPECT_FALSE(Shown("TestStore"));
    EXPECT_EQ(Store().Crystals().Value(), 1);
    EXPECT_EQ(Store().Coins().Value(), 5);
    EXPECT_TRUE(NewEvents().empty());

    // The store takes the next purchase.
    ASSERT_TRUE(Click("Menu/DonateMenu/Pack0Button")) << last;
    EXPECT_TRUE(Shown("TestStore/ConfirmButton"));
}

TEST_F(DonateMenuTest, OfflineAPurchaseFailsAtOnceWithItsMessage) {
    SetMoney(0, 0);
    OpenDonate(false);
    std::vector<Pellix::Engine::PurchaseFailure> failures;
    Pellix::Engine::Connection failed = TestStore().OnPurchaseFailed.Subscribe(
        [&](const std::string&, const Pellix::Engine::PurchaseFailure& f) { failures.push_back(f); });
    ASSERT_TRUE(Click("Menu/DonateMenu/Pack0Button")) << last;
    // The failure has already arrived when the click returns, with no card to answer. The
    // assertion also guards the access to the first element below.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].reason, Pellix::Engine::PurchaseFailureReason::PurchasingUnavailable);
    EXPECT_EQ(failures[0].message, "no internet connection");
    EXPECT_FALSE(Shown("TestStore")) << "no card offline";
    EXPECT_FALSE(donate->Blocked());
    EXPECT_EQ(Store().Crystals().Value(), 0);
    EXPECT_TRUE(NewEvents().empty());
}

// Regression: Escape on the test store's card over the crystal packs over the main menu quit the
// app. The card on top takes the press; the next one closes the popup; only then does one quit.
TEST_F(DonateMenuTest, EscapeCancelsTheStoreCardBeforeAnythingIsPaid) {
    for (const MenuName under : {MenuName::Shop, MenuName::Main}) {
        SCOPED_TRACE(under == MenuName::Shop ? "over the shop" : "over the main menu");
        // The quit request lives in a device singleton and could be left from earlier, which would
        // fail the check at the end of the pass.
        Pellix::Engine::Device::Instance().ClearQuitRequest();
        SetMoney(0, 0);
        // The main menu pass needs no such call: the shop pass ends by going back to the main
        // menu.
        if (under == MenuName::Shop) transfer->ShowShop();
        Step();
        OpenDonate(true);
        ASSERT_EQ(transfer->CurrentMenu(), under);
        ASSERT_TRUE(Click("Menu/DonateMenu/Pack0Button")) << last;
        ASSERT_TRUE(Shown("TestStore"));
        Escape();
        EXPECT_FALSE(Shown("TestStore"));
        EXPECT_FALSE(TestStore().PurchaseInProgress());
        EXPECT_EQ(transfer->Popup(), MenuName::Donate);
        EXPECT_EQ(transfer->CurrentMenu(), under);
        Escape();
        EXPECT_EQ(transfer->Popup(), MenuName::None);
        EXPECT_EQ(transfer->CurrentMenu(), under);
        EXPECT_FALSE(Pellix::Engine::Device::Instance().QuitRequested());
        EXPECT_EQ(Store().Crystals().Value(), 0);
        EXPECT_TRUE(NewEvents().empty());
        // Over the shop, the presses close the card, the popup and then the shop itself. Over the
        // main menu the third press is the one after the loop, and it asks to quit.
        if (under == MenuName::Shop) {
            Escape();
            ASSERT_EQ(transfer->CurrentMenu(), MenuName::Main);
        }
    }
    Escape();
    EXPECT_TRUE(Pellix::Engine::Device::Instance().QuitRequested()) << "on the main menu with no popup";
    // Withdrawn so that the request does not carry over into a test that runs later in the same
    // process.
    Pellix::Engine::Device::Instance().ClearQuitRequest();
}

} // namespace

namespace {

TEST_F(DonateMenuTest, APrizeHookTakesThePrizeAndTheCardSpeaksThePlayersLanguage) {
    // Set before the popup opens, because the captions are taken when it is shown.
    Pellix::Localization::Localizator::Instance().SetLanguage(Pellix::Localization::Languages::Rus);
    std::vector<std::pair<int, bool>> prizes;
    // The hook receives the amount and whether it is coins; for a crystal pack the flag is false.
    donate->showPrize = [&](int count, bool isCoins) { prizes.emplace_back(count, isCoins); };
    OpenDonate(true);
    EXPECT_EQ(TextAt("Menu/DonateMenu/Pack2Button/Name"), "Сундук кристаллов") << "captions follow the language on Show";
    ASSERT_TRUE(Click("Menu/DonateMenu/Pack2Button")) << last;
    // The card is looked up in the persistent scene, not the active one that holds the menus.
    Pellix::Engine::GameObject* heading = Rt().PersistentScene().Find("TestStore/Panel/Heading");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->GetComponent<Pellix::Engine::UI::Text>()->GetText(), "Тестовый магазин");
    EXPECT_EQ(Rt().PersistentScene().Find("TestStore/Panel/Product")->GetComponent<Pellix::Engine::UI::Text>()->GetText(),
              "Сундук кристаллов");
    ASSERT_TRUE(Click("TestStore/ConfirmButton")) << last;
    EXPECT_EQ(prizes, (std::vector<std::pair<int, bool>>{{table.purchases[2].crystals, false}}));
    EXPECT_FALSE(donate->PrizeShown()) << "the hook replaces the menu's own prize display";
}

} // namespace
