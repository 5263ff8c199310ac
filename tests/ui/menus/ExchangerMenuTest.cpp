/*
 * Checks the popup that turns crystals into coins at 50 coins each, from the slider to the saved
 * balance. OpenExchanger shows the popup for the balance set beforehand; the slider or the stepper
 * buttons choose an amount, the labels follow it, and the exchange button moves the money and logs
 * one event when something was taken. The amount is bounded at the moment of the exchange by the
 * crystals still owned and by the room left in the coin balance. SetMoney therefore comes before
 * OpenExchanger, as the slider's maximum reflects the balance.
 */
#include "ShopScreensFixture.h"

using Pellix::UI::Menus::MenuName;

namespace {

const char* EXCHANGE = "Menu/ExchangerMenu/ExchangeButton";

class ExchangerMenuTest : public ShopScreensTest {
protected:
    void OpenExchanger() {
        transfer->ShowExchanger();
        Step();
    }
    Pellix::Engine::UI::Slider& Slider() { return *exchanger->Slider(); }
};

// Three crystals give 3 * 50 = 150 coins, so 20 coins become 170 and 7 crystals become 4.
TEST_F(ExchangerMenuTest, ExchangingThreeOfSevenCrystalsPaysFiftyCoinsEach) {
    SetMoney(20, 7);
    OpenExchanger();
    EXPECT_EQ(Slider().MaxValue(), 7);
    EXPECT_EQ(Slider().Value(), 0);
    EXPECT_TRUE(Slider().IsInteractable());

    Slider().SetValue(3); // as a drag to the third step would
    EXPECT_EQ(TextAt("Menu/ExchangerMenu/Panel/CrystalValue"), "x3");
    EXPECT_EQ(TextAt("Menu/ExchangerMenu/Panel/CoinValue"), "x150");

    ASSERT_TRUE(Click(EXCHANGE)) << last;
    EXPECT_EQ(Store().Crystals().Value(), 4);
    EXPECT_EQ(Store().Coins().Value(), 170);
    EXPECT_EQ(Slider().Value(), 0) << "the slider starts over";
    EXPECT_EQ(Slider().MaxValue(), 4) << "with the new balance";
    EXPECT_EQ(TextAt("Menu/ExchangerMenu/Panel/CrystalValue"), "x0");

    const std::vector<nlohmann::json> events = NewEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "crystal_exchange");
    EXPECT_EQ(events[0]["params"], (nlohmann::json{{"crystals", 3}, {"coins", 150}}));

    // The steppers move one crystal at a time within the balance.
    ASSERT_TRUE(Click("Menu/ExchangerMenu/PlusButton")) << last;
    ASSERT_TRUE(Click("Menu/ExchangerMenu/PlusButton")) << last;
    EXPECT_EQ(TextAt("Menu/ExchangerMenu/Panel/CoinValue"), "x100");
    ASSERT_TRUE(Click("Menu/ExchangerMenu/MinusButton")) << last;
    EXPECT_EQ(exchanger->CrystalField().Value(), 1);

    ASSERT_TRUE(Click("Menu/ExchangerMenu/BackButton")) << last;
    EXPECT_EQ(transfer->Popup(), MenuName::None);
    EXPECT_TRUE(Shown("Menu/MainMenu"));
    Restart();
    EXPECT_EQ(Pellix::Global::Main::Instance().Store().Crystals().Value(), 4) << "the exchange is saved";
}

TEST_F(ExchangerMenuTest, WithoutCrystalsNothingCanBeExchanged) {
    SetMoney(20, 0);
    OpenExchanger();
    EXPECT_FALSE(Slider().IsInteractable());
    EXPECT_EQ(TextAt("Menu/ExchangerMenu/Panel/CrystalValue"), "x0");
    EXPECT_EQ(TextAt("Menu/ExchangerMenu/Panel/CoinValue"), "x0");
    // The plus button refuses the click, while the exchange button accepts it and does nothing.
    // The unchanged coins and the empty event list prove the latter.
    EXPECT_FALSE(Click("Menu/ExchangerMenu/PlusButton"));
    ASSERT_TRUE(Click(EXCHANGE)) << last;
    EXPECT_EQ(Store().Coins().Value(), 20);
    EXPECT_TRUE(NewEvents().empty());
}

// The slider still says 5 when the balance drops to 2. The exchange takes the smaller number,
// giving 2 * 50 = 100 coins and leaving no crystals rather than -3.
TEST_F(ExchangerMenuTest, AnAmountAboveABalanceThatFellMeanwhileIsBoundedByIt) {
    SetMoney(0, 5);
    OpenExchanger();
    Slider().SetValue(5);
    Store().Crystals().SetValue(2); // spent elsewhere while the exchanger stayed open
    ASSERT_TRUE(Click(EXCHANGE)) << last;
    EXPECT_EQ(Store().Crystals().Value(), 0);
    EXPECT_EQ(Store().Coins().Value(), 100);
}

// Regression: crystals * 50 was taken in 32 bits, so exchanging 50,000,000 crystals credited
// -1,817,288,696 coins. The exchange takes only the crystals whose coins the balance can hold;
// the rest stay crystals, and nothing is lost or minted.
TEST_F(ExchangerMenuTest, AFortuneInCrystalsExchangesOnlyWhatTheCoinBalanceCanHold) {
    // The largest 32-bit signed value, which is the most coins the balance can hold.
    constexpr int INT_END = 2147483647;
    struct Case {
        int coins, crystals;
        int exchanged; // crystals taken
    };
    // The crystals taken are the free room divided by 50, rounded down, and at most those owned.
    // With 1234 coins the room is 2147482413, so 42949648 crystals go and 7050352 stay. With room
    // for 100 coins, 2 of 3 crystals go; with a full balance, none.
    const Case cases[] = {
        {1234, 50000000, (INT_END - 1234) / 50},
        {0, INT_END, INT_END / 50},
        {INT_END - 100, 3, 2},
        {INT_END, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, " + std::to_string(c.crystals) + " crystals");
        SetMoney(c.coins, c.crystals);
        // Moves the mark up to the lines logged so far, so that NewEvents returns just this case's
        // events.
        baseline = AnalyticsLines().size();
        OpenExchanger();
        Slider().SetValue(Slider().MaxValue()); // dragged to the end
        EXPECT_EQ(TextAt("Menu/ExchangerMenu/Panel/CrystalValue"), "x" + std::to_string(c.crystals));
        const std::string shown = TextAt("Menu/ExchangerMenu/Panel/CoinValue");
        // The label prices the whole selection, capped at the integer limit, whatever the coin
        // balance is: in the third case it says x150 although 100 coins are credited. The product
        // is taken in 64 bits because 50 * 50000000 exceeds an int.
        EXPECT_EQ(shown, "x" + std::to_string(std::min<long long>(50LL * c.crystals, INT_END)));
        ASSERT_TRUE(Click(EXCHANGE)) << last;
        EXPECT_EQ(Store().Crystals().Value(), c.crystals - c.exchanged);
        // This sum fits in an int because the expected count was derived from the room left; the
        // third case lands exactly on the limit.
        EXPECT_EQ(Store().Coins().Value(), c.coins + 50 * c.exchanged);
        const std::vector<nlohmann::json> events = NewEvents();
        if (c.exchanged == 0) {
            EXPECT_TRUE(events.empty());
        } else {
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0]["params"], (nlohmann::json{{"crystals", c.exchanged}, {"coins", 50 * c.exchanged}}));
        }
        // Closes the popup so that the next case opens it afresh with its own balance.
        transfer->Back();
        Step();
    }
    Restart();
    EXPECT_EQ(Pellix::Global::Main::Instance().Store().Coins().Value(), INT_END) << "the last exchange is saved";
}

TEST_F(ExchangerMenuTest, GetCrystalsOpensTheCrystalShopAndEscapeGoesBack) {
    transfer->ShowShop();
    Step();
    OpenExchanger();
    ASSERT_TRUE(Click("Menu/ExchangerMenu/BuyCrystalsButton")) << last;
    EXPECT_EQ(transfer->Popup(), MenuName::Donate);
    EXPECT_FALSE(Shown("Menu/ExchangerMenu"));
    Escape(); // back to where the crystal packs were opened from
    EXPECT_EQ(transfer->Popup(), MenuName::Exchanger);
    EXPECT_TRUE(Shown("Menu/ExchangerMenu"));
    EXPECT_FALSE(Shown("Menu/DonateMenu"));
    Escape();
    EXPECT_EQ(transfer->Popup(), MenuName::None);
    EXPECT_EQ(transfer->CurrentMenu(), MenuName::Shop);
    EXPECT_TRUE(Shown("Menu/ShopMenu"));
    Escape();
    EXPECT_EQ(transfer->CurrentMenu(), MenuName::Main);
    EXPECT_TRUE(Shown("Menu/MainMenu"));
}

} // namespace
