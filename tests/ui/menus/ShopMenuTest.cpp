/*
 * Plays through the shop by tapping objects, then compares what is drawn, what the shop's data
 * says and what the store holds. The items form one chain, boosts at positions 0 to 2 and runes at
 * 3 to 6, and a boost also has a level view of its own. The same action button can pay, open that
 * view, refuse, or lead to a popup for the missing currency; LastAnswer tells which. Expected
 * prices are read from the configs. A closing test builds the screens a second time and searches
 * the log for missing parts.
 */
#include "ShopScreensFixture.h"

#include "LogCapture.h"
#include "store/BoostConfig.h"
#include "store/RunesConfig.h"

#include <algorithm>

using Pellix::Boosts::BOOST_TYPE;
using Pellix::Runes::RUNE_TYPE;
using Pellix::UI::Menus::ArrowShopType;
using Pellix::UI::Menus::MenuName;
using Pellix::UI::Menus::ShopButtonAnswer;
using Pellix::UI::Menus::ShopData;

namespace {

const char* BUY = "Menu/ShopMenu/BuyButton";
const char* BACK = "Menu/ShopMenu/BackButton";
const char* LEFT = "Menu/ShopMenu/LeftArrow";
const char* RIGHT = "Menu/ShopMenu/RightArrow";

// The tap box of one level in the shown card's level row (Cell0 is the card shown first).
std::string LevelTap(int cell, int level) {
    // Levels count from 0 in the path but from 1 on the card: LevelTap(0, 3) ends in
    // Cell0/Levels/Level3, and the card then reads "Level 4".
    return "Menu/ShopMenu/CellRegion/Cell" + std::to_string(cell) + "/Levels/Level" + std::to_string(level);
}

class ShopMenuTest : public ShopScreensTest {
protected:
    // The frame lets the shop take its first update before anything is read or tapped.
    void OpenShop() {
        transfer->ShowShop();
        Step();
    }
    // Gives the index of the highest level bought, so 0 means that the first level is owned. The
    // -99 stands for a type with no entry and cannot be mistaken for a level.
    int BoostLevel(BOOST_TYPE type) { return Store().Boosts().Value().TryGetValue(type).value_or(-99); }
    // The title and the price the window's visible slot shows.
    std::string ShownTitle() {
        // The slots take turns as cards slide, so the visible one is looked up on each call; a
        // slot remembered from before an arrow press could be the one that has left the screen.
        const auto& slot = shop->GetGameObject().GetComponent<Pellix::UI::Menus::ShopWindow>()->MainCell();
        return slot.title->GetText();
    }
    std::string ShownValue() {
        const auto& slot = shop->GetGameObject().GetComponent<Pellix::UI::Menus::ShopWindow>()->MainCell();
        return slot.cell->valueText->GetText();
    }
    std::string ShownPrice() {
        const auto& slot = shop->GetGameObject().GetComponent<Pellix::UI::Menus::ShopWindow>()->MainCell();
        return slot.cell->coinValue->GetText();
    }
    Pellix::UI::Menus::MenuShopButton& ActionButton() {
        return *Rt().ActiveScene().Find(BUY)->GetComponent<Pellix::UI::Menus::MenuShopButton>();
    }
};

TEST_F(ShopMenuTest, ANewPlayerSeesTheLockedRepairBoostFirst) {
    OpenShop();
    const Pellix::Boosts::BoostConfig boosts = Pellix::Boosts::BoostConfig::LoadConfig();
    const ShopData data = shop->Data();
    EXPECT_EQ(ShownTitle(), "Autobuilder");
    EXPECT_EQ(ShownPrice(), std::to_string(boosts.GetLevel(BOOST_TYPE::REPAIR, 0).coinCost));
    EXPECT_FALSE(data.isOpen);
    EXPECT_TRUE(Shown("Menu/ShopMenu/CellRegion/Cell0/Lock"));
    EXPECT_FALSE(Shown("Menu/ShopMenu/CellRegion/Cell0/Owned"));
    EXPECT_EQ(TextAt("Menu/ShopMenu/BuyButton/Label"), "Unlock");
    EXPECT_EQ(data.leftArrow, ArrowShopType::Lock);
    EXPECT_TRUE(Shown(LEFT)) << "a locked arrow is shown";
    EXPECT_FALSE(Click(LEFT)) << "and ignores taps";
    EXPECT_FALSE(ActionButton().LooksActive()) << "0 coins cannot pay the price";
    // Looking at the shop without buying logs no analytics.
    EXPECT_TRUE(NewEvents().empty());
}

TEST_F(ShopMenuTest, APriceBeyondThePurseShakesOnceInAQuietColour) {
    // The resting place is read before the shop opens, because opening already starts the shake.
    // No arrow is pressed in this test, so the slot stays the visible one throughout.
    const auto& slot = shop->GetGameObject().GetComponent<Pellix::UI::Menus::ShopWindow>()->MainCell();
    Pellix::UI::Menus::ShopMenuCell& cell = *slot.cell.Get();
    Pellix::Engine::UI::RectTransform& row = Pellix::Engine::UI::RectOf(*cell.priceRow.Get());
    const Pellix::Engine::Vec2 rest = row.AnchoredPosition();
    OpenShop();
    EXPECT_TRUE(cell.Shaking());
    EXPECT_NE(row.AnchoredPosition().x, rest.x) << "the row is off its place while it shakes";
    const Pellix::Engine::Color shown = cell.coinValue->color;
    EXPECT_EQ(shown, cell.failColor);
    // Red may exceed the stronger of the other two channels by less than 0.1: (0.6, 0.55, 0.5)
    // gives 0.05 and passes, while (0.9, 0.2, 0.2) gives 0.7 and fails.
    EXPECT_LT(shown.r - std::max(shown.g, shown.b), 0.1f) << "no red alarm";
    EXPECT_TRUE(Shown("Menu/ShopMenu/CellRegion/Cell0/Lock/Price/MoneyIcon")) << "the currency icon stays";
    // Long enough for the shake to run out.
    Step(60);
    EXPECT_FALSE(cell.Shaking());
    EXPECT_EQ(row.AnchoredPosition().x, rest.x) << "the row is back in place";

    // The shop is closed and opened again with a full purse, since opening is what sets off the
    // shake.
    SetMoney(100000, 0);
    Escape();
    OpenShop();
    EXPECT_FALSE(cell.Shaking()) << "an affordable price stays still";
    EXPECT_EQ(cell.coinValue->color, cell.normalColor);
}

TEST_F(ShopMenuTest, BuyingABoostAndUpgradingItPaysEachLevelAndLogsIt) {
    const Pellix::Boosts::BoostConfig boosts = Pellix::Boosts::BoostConfig::LoadConfig();
    const int first = boosts.GetLevel(BOOST_TYPE::REPAIR, 0).coinCost;
    const int second = boosts.GetLevel(BOOST_TYPE::REPAIR, 1).coinCost;
    // The coins cover exactly two levels, so each purchase leaves a known rest: the second price
    // after the first one, then 0. The 2 crystals are there to show that they are not touched.
    SetMoney(first + second, 2);
    int bought = 0;
    Pellix::Engine::Connection counter = shop->OnShopBuy.Subscribe([&] { ++bought; });
    OpenShop();

    ASSERT_TRUE(Click(BUY)) << last;
    EXPECT_EQ(shop->LastAnswer(), ShopButtonAnswer::Buy);
    // Unlocking a boost is the same as buying its first level, which is stored as index 0.
    EXPECT_EQ(BoostLevel(BOOST_TYPE::REPAIR), 0);
    EXPECT_EQ(Store().Coins().Value(), second);
    EXPECT_EQ(bought, 1);
    EXPECT_TRUE(Shown("Menu/ShopMenu/CellRegion/Cell0/Owned"));
    // The button changes its meaning with its label: Unlock paid at once, Upgrade only opens the
    // level view, and there Buy pays again.
    EXPECT_EQ(TextAt("Menu/ShopMenu/BuyButton/Label"), "Upgrade");
    EXPECT_TRUE(Shown("Menu/ShopMenu/BuyButton/Price")) << "Upgrade says what the next level costs";
    EXPECT_EQ(TextAt("Menu/ShopMenu/BuyButton/Price/Value"), std::to_string(second));

    // The owned boost opens its level view on the next level to buy.
    ASSERT_TRUE(Click(BUY)) << last;
    EXPECT_EQ(shop->LastAnswer(), ShopButtonAnswer::AlreadyOpen);
    EXPECT_TRUE(shop->Provider().InLevelView());
    EXPECT_EQ(ShownTitle(), "Autobuilder") << "the level view keeps the boost's name";
    // Index 1 in the config is Level 2 on the card, so the value is looked up one below the number
    // shown.
    EXPECT_EQ(ShownValue(), "Level 2 · Platforms laid: " + std::to_string(boosts.GetLevel(BOOST_TYPE::REPAIR, 1).boostValue));
    EXPECT_FALSE(Shown("Menu/ShopMenu/BuyButton/Price")) << "the card shows the level's price";
    EXPECT_EQ(ShownPrice(), std::to_string(second));
    EXPECT_EQ(TextAt("Menu/ShopMenu/BuyButton/Label"), "Buy");
    EXPECT_TRUE(ActionButton().LooksActive());

    ASSERT_TRUE(Click(BUY)) << last;
    EXPECT_EQ(shop->LastAnswer(), ShopButtonAnswer::Buy);
    EXPECT_EQ(BoostLevel(BOOST_TYPE::REPAIR), 1);
    EXPECT_EQ(Store().Coins().Value(), 0);
    EXPECT_EQ(Store().Crystals().Value(), 2) << "boosts cost coins only";
    EXPECT_EQ(bought, 2);
    EXPECT_FALSE(Shown(BUY)) << "a bought level has no button";

    // Back closes the level view first, then leaves the shop.
    ASSERT_TRUE(Click(BACK)) << last;
    EXPECT_FALSE(shop->Provider().InLevelView());
    EXPECT_EQ(transfer->CurrentMenu(), MenuName::Shop);
    ASSERT_TRUE(Click(BACK)) << last;
    EXPECT_EQ(transfer->CurrentMenu(), MenuName::Main);
    EXPECT_FALSE(Shown("Menu/ShopMenu"));

    const std::vector<nlohmann::json> events = NewEvents();
    // Three presses on the button give two events, because the one in between only opened the
    // level view. The level in an event is the stored index, not the number on the card.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "buy_boost");
    EXPECT_EQ(events[0]["params"], (nlohmann::json{{"boost", "REPAIR"}, {"level", 0}}));
    EXPECT_EQ(events[1]["params"], (nlohmann::json{{"boost", "REPAIR"}, {"level", 1}}));

    // The purchases are saved: a new app run on the profile has them.
    Restart();
    // The store is fetched again after the restart, so the values read here are the saved ones.
    Pellix::Global::GameStore& reloaded = Pellix::Global::Main::Instance().Store();
    EXPECT_EQ(reloaded.Boosts().Value().TryGetValue(BOOST_TYPE::REPAIR).value_or(-99), 1);
    EXPECT_EQ(reloaded.Coins().Value(), 0);
}

TEST_F(ShopMenuTest, TheLevelRowPicksLevelsAndRefusesLevelsOutOfTurnSilently) {
    // The dictionary is copied, changed and set back as a whole. With index 0 stored, the first
    // level is owned and index 1 is the next in turn.
    Pellix::Store::BoostStoreDictionary levels = Store().Boosts().Value();
    levels.Set(BOOST_TYPE::REPAIR, 0);
    Store().Boosts().SetValue(levels);
    SetMoney(100000, 0);
    OpenShop();
    ASSERT_TRUE(Click(BUY)) << last; // opens the view on level 2 (index 1)
    ASSERT_EQ(shop->Provider().boostProvider.upgradeProvider.CurrentLevel(), 1);

    // Index 2 can be looked at but not bought, since index 1 has to come first; the full purse
    // rules out the price as the reason.
    ASSERT_TRUE(Click(LevelTap(0, 2))) << last;
    EXPECT_FALSE(shop->Frozen()) << "a level changes the card in place, no slide";
    EXPECT_EQ(shop->Provider().boostProvider.upgradeProvider.CurrentLevel(), 2);
    EXPECT_EQ(shop->Data().levelShown, 2);
    EXPECT_EQ(shop->Data().canBuy, false);
    EXPECT_FALSE(ActionButton().LooksActive()) << "two levels beyond the stored one looks inactive";
    Step(60); // the click sounds of the presses so far have ended
    const int before = OneShots();
    // The handler is called directly, so no tap adds a click sound of its own to the count.
    shop->ShopButtonClick();
    EXPECT_EQ(shop->LastAnswer(), ShopButtonAnswer::Restricted);
    EXPECT_EQ(OneShots(), before) << "Restricted plays no sound";
    EXPECT_EQ(BoostLevel(BOOST_TYPE::REPAIR), 0);

    // Going back to an owned level changes the view only; the stored level stays at 0.
    ASSERT_TRUE(Click(LevelTap(0, 0))) << last;
    EXPECT_EQ(shop->Provider().boostProvider.upgradeProvider.CurrentLevel(), 0);
    EXPECT_EQ(ShownTitle(), "Autobuilder");
    EXPECT_FALSE(Shown(BUY)) << "an owned level has no button";
    EXPECT_EQ(shop->Data().leftArrow, ArrowShopType::Lock) << "the arrows are the items' arrows: nothing before the first boost";
    Step(60);
    const int quiet = OneShots();
    // An owned level shows no button that could be tapped, so the handler is called directly
    // again.
    shop->ShopButtonClick();
    EXPECT_EQ(shop->LastAnswer(), ShopButtonAnswer::AlreadyOpen);
    EXPECT_EQ(OneShots(), quiet + 1) << "an owned level answers with the upgrade sound";
    EXPECT_TRUE(NewEvents().empty());
}

// One navigation: the arrows always step between items, from the list and from a level view
// alike; the level row is the one control for levels.
TEST_F(ShopMenuTest, ArrowsStepBetweenItemsFromTheLevelViewToo) {
    const Pellix::Boosts::BoostConfig boosts = Pellix::Boosts::BoostConfig::LoadConfig();
    SetMoney(100000, 0);
    OpenShop();
    // A boost not yet bought shows its levels too, and its first level can be bought there.
    ASSERT_TRUE(Click(LevelTap(0, 3))) << last;
    ASSERT_TRUE(shop->Provider().InLevelView());
    EXPECT_EQ(ShownTitle(), "Autobuilder");
    EXPECT_EQ(ShownValue(), "Level 4 · Platforms laid: " + std::to_string(boosts.GetLevel(BOOST_TYPE::REPAIR, 3).boostValue));
    EXPECT_EQ(ShownPrice(), std::to_string(boosts.GetLevel(BOOST_TYPE::REPAIR, 3).coinCost));
    // The 100000 coins would pay for it, but nothing is owned yet, so only the first level is in
    // turn.
    EXPECT_FALSE(shop->Data().canBuy);

    ASSERT_TRUE(Click(RIGHT)) << last;
    EXPECT_TRUE(shop->Frozen()) << "the next item slides in";
    // Waits for the slide to end, because taps are ignored while it runs.
    Settle();
    EXPECT_FALSE(shop->Provider().InLevelView()) << "the arrow left the level view";
    EXPECT_EQ(shop->Provider().Position(), 1);
    EXPECT_EQ(ShownTitle(), "Spare life");
    // Here -1 means that no level is picked, as in the plain list.
    EXPECT_EQ(shop->Data().levelShown, -1);

    ASSERT_TRUE(Click(LevelTap(1, 0))) << last; // the second slot shows the card now
    ASSERT_TRUE(shop->Provider().InLevelView());
    EXPECT_EQ(TextAt("Menu/ShopMenu/BuyButton/Label"), "Buy");
    ASSERT_TRUE(Click(BUY)) << last;
    EXPECT_EQ(shop->LastAnswer(), ShopButtonAnswer::Buy);
    // Buying the first level from the level view stores the same index 0 as unlocking from the
    // list.
    EXPECT_EQ(BoostLevel(BOOST_TYPE::HEALTH), 0);

    ASSERT_TRUE(Click(LEFT)) << last;
    Settle();
    EXPECT_FALSE(shop->Provider().InLevelView());
    EXPECT_EQ(shop->Provider().Position(), 0);
    EXPECT_EQ(ShownTitle(), "Autobuilder");
    EXPECT_FALSE(Click(LEFT)) << "the first item's left arrow is locked in either view";

    // A swipe is an arrow: it leaves the level view for the next item as well.
    ASSERT_TRUE(Click(LevelTap(0, 1))) << last;
    ASSERT_TRUE(shop->Provider().InLevelView());
    // The argument false steps forward, from position 0 to 1, as a finger moving to the left does.
    shop->ShopWindowScrolling(false);
    Settle();
    EXPECT_FALSE(shop->Provider().InLevelView());
    EXPECT_EQ(shop->Provider().Position(), 1);

    // Runes have no level row: the description rises into its place, clear of the picture and
    // the price.
    namespace UIK = Pellix::Engine::UI;
    // Gives the screen rectangle of a part of the visible card. The layout is brought up to date
    // first, as a rectangle could otherwise date from before the last change of content.
    const auto cardPart = [this](const char* what) {
        const auto& slot = shop->GetGameObject().GetComponent<Pellix::UI::Menus::ShopWindow>()->MainCell();
        UIK::Canvas::ForceUpdateCanvases();
        return UIK::RectOf(slot.cell->GetGameObject().GetTransform().Find(what)->GetGameObject()).ScreenBounds();
    };
    // Measured on the boost at position 1, which has a level row; two more arrow presses then lead
    // to position 3, the first rune.
    const UIK::Rect boostText = cardPart("Description");
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Click(RIGHT)) << last;
        Settle();
    }
    ASSERT_EQ(ShownTitle(), "Golem rune");
    EXPECT_EQ(shop->Data().levelCount, 0);
    EXPECT_FALSE(shop->Provider().boostProvider.IsUpgrade());
    const UIK::Rect runeText = cardPart("Description");
    // The screen's y grows upwards here, so a larger y is higher and YMax is the top edge. The
    // text must end no higher than the bottom of the picture and begin no lower than the top of
    // the price.
    EXPECT_GT(runeText.y, boostText.y) << "higher up on a rune's card";
    EXPECT_LE(runeText.YMax(), cardPart("Icon").y) << "below the picture";
    EXPECT_GE(runeText.y, cardPart("Lock").YMax()) << "above the price";
}

TEST_F(ShopMenuTest, AFullyBoughtBoostOpensOnItsLastLevelWithNothingToBuy) {
    // With n levels the indices run from 0 to n - 1, so storing n - 1 means that all are bought.
    // For n = 5 the store holds 4 and the card says "Level 5".
    const int n = static_cast<int>(Pellix::Boosts::BoostConfig::LoadConfig().GetBoost(BOOST_TYPE::REPAIR).levels.size());
    Pellix::Store::BoostStoreDictionary levels = Store().Boosts().Value();
    levels.Set(BOOST_TYPE::REPAIR, n - 1);
    Store().Boosts().SetValue(levels);
    SetMoney(100000, 0);
    OpenShop();
    // The list keeps saying Upgrade even when nothing is left to buy, so the level view can still
    // be opened to look at the levels.
    EXPECT_EQ(TextAt("Menu/ShopMenu/BuyButton/Label"), "Upgrade");
    ASSERT_TRUE(Click(BUY)) << last;
    EXPECT_EQ(shop->LastAnswer(), ShopButtonAnswer::AlreadyOpen);
    EXPECT_EQ(shop->Provider().boostProvider.upgradeProvider.CurrentLevel(), n - 1);
    EXPECT_EQ(ShownTitle(), "Autobuilder");
    // Only the beginning is compared; what follows the dot is the boost's value at that level.
    EXPECT_EQ(ShownValue().rfind("Level " + std::to_string(n) + " · ", 0), 0u) << ShownValue();
    EXPECT_TRUE(shop->Data().isOpen);
    EXPECT_FALSE(Shown(BUY));
    EXPECT_EQ(shop->Data().rightArrow, ArrowShopType::Visible) << "the arrows step on to the next item";
    EXPECT_EQ(Store().Coins().Value(), 100000);
    EXPECT_TRUE(NewEvents().empty());
}

// Regression: a stored level at the end of the 32-bit range overflowed when the shop took the
// next level (s + 1). A level beyond the table counts as the table's last: bought out.
TEST_F(ShopMenuTest, AStoredLevelBeyondTheTableCountsAsItsLast) {
    const int n = static_cast<int>(Pellix::Boosts::BoostConfig::LoadConfig().GetBoost(BOOST_TYPE::REPAIR).levels.size());
    Pellix::Store::BoostStoreDictionary levels = Store().Boosts().Value();
    levels.Set(BOOST_TYPE::REPAIR, 2147483647);
    Store().Boosts().SetValue(levels);
    SetMoney(100000, 0);
    OpenShop();
    EXPECT_EQ(TextAt("Menu/ShopMenu/BuyButton/Label"), "Upgrade");
    // This is a count and the current level below is an index, so the same oversized number is
    // limited to n here and to n - 1 there.
    EXPECT_EQ(shop->Data().levelsOwned, n);
    ASSERT_TRUE(Click(BUY)) << last;
    EXPECT_EQ(shop->LastAnswer(), ShopButtonAnswer::AlreadyOpen);
    EXPECT_EQ(shop->Provider().boostProvider.upgradeProvider.CurrentLevel(), n - 1);
    EXPECT_EQ(ShownValue().rfind("Level " + std::to_string(n) + " · ", 0), 0u) << ShownValue();
    EXPECT_TRUE(shop->Data().isOpen);
    EXPECT_FALSE(Shown(BUY)) << "nothing left to buy";
    EXPECT_EQ(Store().Coins().Value(), 100000);
    EXPECT_EQ(BoostLevel(BOOST_TYPE::REPAIR), 2147483647) << "the shop changes no stored level it only reads";
    EXPECT_TRUE(NewEvents().empty());
}

TEST_F(ShopMenuTest, ArrowsWalkFromTheBoostsIntoTheRunesAndBack) {
    OpenShop();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Click(RIGHT)) << last;
        EXPECT_TRUE(shop->Frozen()) << "a slide runs";
        // The tap is accepted but must not add a step: three rounds end at position 3, where
        // counted presses would have led to 6.
        EXPECT_TRUE(Click(RIGHT)) << "a press during the slide is ignored, not refused";
        Settle();
    }
    EXPECT_EQ(shop->Provider().Position(), 3);
    EXPECT_EQ(ShownTitle(), "Golem rune");
    // Runes are priced in crystals, so the price on the card is now in the other currency.
    EXPECT_FALSE(shop->Data().isCoins);
    EXPECT_EQ(ShownPrice(), std::to_string(Pellix::Runes::RunesConfig::LoadConfig().GetRune(RUNE_TYPE::Golem).cost));
    ASSERT_TRUE(Click(LEFT)) << last;
    Settle();
    EXPECT_EQ(ShownTitle(), "Slow time");
    // From position 2, four steps lead to 6, the last item.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Click(RIGHT)) << last;
        Settle();
    }
    EXPECT_EQ(shop->Provider().Position(), 6);
    EXPECT_EQ(shop->Data().rightArrow, ArrowShopType::Lock) << "the last rune ends the chain";
    EXPECT_FALSE(Click(RIGHT));

    // Leaving mid-slide and coming back: the shop is not stuck frozen, and it reopens where it was.
    ASSERT_TRUE(Click(LEFT)) << last;
    // The position changes at the press and not at the end of the slide, so the shop left halfway
    // from 6 to 5 is expected to reopen on 5.
    Escape();
    ASSERT_EQ(transfer->CurrentMenu(), MenuName::Main);
    OpenShop();
    EXPECT_FALSE(shop->Frozen());
    EXPECT_EQ(shop->Provider().Position(), 5);
    EXPECT_EQ(ShownTitle(), "Gate rune");
}

TEST_F(ShopMenuTest, TooFewCrystalsForARuneOpensTheCrystalShopAndBackReturnsToIt) {
    // One crystal short is the closest case that still has to be refused. The 500 coins show that
    // they are not taken in place of crystals.
    const int shortOf = Pellix::Runes::RunesConfig::LoadConfig().GetRune(RUNE_TYPE::Golem).cost - 1;
    SetMoney(500, shortOf);
    OpenShop();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Click(RIGHT)) << last;
        Settle();
    }
    ASSERT_EQ(ShownTitle(), "Golem rune");
    ASSERT_TRUE(Click(BUY)) << last;
    EXPECT_EQ(shop->LastAnswer(), ShopButtonAnswer::LackCrystals);
    // The crystal shop opens as a popup over the shop and hides it meanwhile; closing it brings
    // back the same rune, not the first item.
    EXPECT_EQ(transfer->Popup(), MenuName::Donate);
    EXPECT_TRUE(Shown("Menu/DonateMenu"));
    EXPECT_FALSE(Shown("Menu/ShopMenu"));
    EXPECT_EQ(Store().Crystals().Value(), shortOf);
    EXPECT_EQ(Store().Coins().Value(), 500);
    // The fallback is true, so a missing entry would fail as well: the rune must be present and
    // marked as not owned.
    EXPECT_FALSE(Store().Runes().Value().TryGetValue(RUNE_TYPE::Golem).value_or(true));

    ASSERT_TRUE(Click("Menu/DonateMenu/BackButton")) << last;
    EXPECT_EQ(transfer->Popup(), MenuName::None);
    EXPECT_TRUE(Shown("Menu/ShopMenu"));
    EXPECT_EQ(ShownTitle(), "Golem rune");
    EXPECT_TRUE(NewEvents().empty()) << "nothing was bought";
}

TEST_F(ShopMenuTest, TooFewCoinsOpensTheExchangerAndEnoughBuysTheRune) {
    // The test needs 10 coins to be too few for the first boost and 3 crystals to be enough for
    // the Golem rune, so the prices in the configs have to keep to that.
    SetMoney(10, 3);
    OpenShop();
    ASSERT_TRUE(Click(BUY)) << last;
    EXPECT_EQ(shop->LastAnswer(), ShopButtonAnswer::LackCoins);
    EXPECT_EQ(transfer->Popup(), MenuName::Exchanger);
    Escape();
    EXPECT_EQ(transfer->Popup(), MenuName::None) << "Escape closes the popup over the shop";
    EXPECT_EQ(transfer->CurrentMenu(), MenuName::Shop);
    EXPECT_EQ(Store().Coins().Value(), 10);

    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Click(RIGHT)) << last;
        Settle();
    }
    ASSERT_TRUE(Click(BUY)) << last;
    EXPECT_EQ(shop->LastAnswer(), ShopButtonAnswer::Buy);
    // Here the fallback is false, the opposite of the refused case, so a missing entry counts as
    // not bought.
    EXPECT_TRUE(Store().Runes().Value().TryGetValue(RUNE_TYPE::Golem).value_or(false));
    EXPECT_EQ(Store().Crystals().Value(), 3 - Pellix::Runes::RunesConfig::LoadConfig().GetRune(RUNE_TYPE::Golem).cost);
    EXPECT_FALSE(Shown(BUY)) << "an owned rune has no button";
    const std::vector<nlohmann::json> events = NewEvents();
    // The attempt with too few coins logged nothing, which leaves the rune's event as the only
    // one.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "buy_rune");
    EXPECT_EQ(events[0]["params"], (nlohmann::json{{"rune", "Golem"}}));

    Escape();
    EXPECT_EQ(transfer->CurrentMenu(), MenuName::Main);
}

TEST_F(ShopMenuTest, SwipingAcrossTheCardStepsLikeTheArrows) {
    OpenShop();
    const Pellix::Engine::Vec2 centre{Pellix::Engine::Screen::Width() * 0.5f, Pellix::Engine::Screen::Height() * 0.5f};
    // Presses at the centre, moves in six equal parts with a frame after each, and lifts at the
    // end point. With dx = -200 each part is about 33 pixels. The frames in between make it a drag
    // and not a single jump, and the card is given time to settle before the position is read.
    auto swipe = [&](float dx) {
        Pellix::Engine::Input::PointerDown(0, centre);
        Step();
        for (int i = 1; i <= 6; ++i) {
            Pellix::Engine::Input::PointerMove(0, {centre.x + dx * static_cast<float>(i) / 6.0f, centre.y});
            Step();
        }
        Pellix::Engine::Input::PointerUp(0, {centre.x + dx, centre.y});
        Step();
        Settle();
    };
    swipe(-200); // finger to the left: the next card
    EXPECT_EQ(shop->Provider().Position(), 1);
    swipe(200);
    EXPECT_EQ(shop->Provider().Position(), 0);
    swipe(200); // nothing left of the first card
    EXPECT_EQ(shop->Provider().Position(), 0);
}

} // namespace

namespace {

// Every widget of the three screens is found and every text has its translation: building them
// again on a second canvas and opening each logs no missing reference, icon or locale id.
TEST_F(ShopScreensTest, TheScreensBuildWithEveryReferenceIconAndText) {
    // Capturing starts before the second build, so messages from building and from showing the
    // screens both end up in it.
    TestSupport::LogCapture log;
    Pellix::Engine::Scene& scene = Rt().ActiveScene();
    // The second set gets its own root, canvas and transfer, so it is not wired into the menus
    // that the fixture already has.
    Pellix::Engine::GameObject* second = scene.CreateObject("Menu2");
    second->AddComponent<Pellix::Engine::UI::Canvas>(0);
    auto* otherTransfer = second->AddComponent<Pellix::UI::Menus::MenuTransfer>();
    const Pellix::Scenes::ShopScreens screens = Pellix::Scenes::BuildShopScreens(scene, *second, *otherTransfer);
    // Each screen is shown for a frame, which also brings out messages that appear only on
    // opening, and is hidden again before the next one.
    for (Pellix::UI::Menus::IGameMenu* menu : {screens.shopMenu, screens.exchangerMenu, screens.donateMenu}) {
        menu->Show();
        Step();
        menu->Hide();
    }
    // The phrases searched for must match the wording of the logged messages, so the two have to
    // be changed together. The whole log is printed when one of them is found.
    const std::string& lines = log.Lines();
    EXPECT_EQ(lines.find("missing reference"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("no icon"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("Can't find"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("No button"), std::string::npos) << lines;
}

} // namespace
