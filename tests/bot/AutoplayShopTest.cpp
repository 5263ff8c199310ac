#include "ui/menus/ShopScreensFixture.h"

#include "store/BoostConfig.h"
#include "store/RunesConfig.h"
#include "bot/AutoplayShop.h"

#include <algorithm>

using Pellix::Boosts::BOOST_TYPE;
using Pellix::Runes::RUNE_TYPE;
using Pellix::UI::Menus::MenuName;

namespace {

class AutoplayShopTest : public ShopScreensTest {
protected:
    // Runs the bot for host seconds; returns the host times of its presses.
    std::vector<double> Play(double seconds, int keepCoins = 0) {
        std::vector<double> presses;
        const double end = Pellix::Engine::Time::RealTime() + seconds;
        while (Pellix::Engine::Time::RealTime() < end) {
            if (Pellix::Scenes::AnswerShop(Rt().ActiveScene(), keepCoins)) presses.push_back(Pellix::Engine::Time::RealTime());
            Step();
        }
        return presses;
    }
    int Level(BOOST_TYPE type) { return Store().Boosts().Value().TryGetValue(type).value_or(-99); }
};

TEST_F(AutoplayShopTest, TheBotBuysWhatItCanAffordThenLeavesTheShop) {
    const Pellix::Boosts::BoostConfig boosts = Pellix::Boosts::BoostConfig::LoadConfig();
    const Pellix::Runes::RunesConfig runes = Pellix::Runes::RunesConfig::LoadConfig();
    // Greedy in shop order: the repair boost and its second level take every coin; the golem
    // rune, then (the repair rune being too dear) the gate rune take every crystal.
    const int repair = boosts.GetLevel(BOOST_TYPE::REPAIR, 0).coinCost + boosts.GetLevel(BOOST_TYPE::REPAIR, 1).coinCost;
    const int golem = runes.GetRune(RUNE_TYPE::Golem).cost;
    const int gate = runes.GetRune(RUNE_TYPE::Gate).cost;
    ASSERT_LT(gate, runes.GetRune(RUNE_TYPE::Repair).cost);
    SetMoney(repair, golem + gate);
    transfer->ShowShop();
    Step();
    ASSERT_TRUE(Pellix::Scenes::ShopHasAffordable());

    const std::vector<double> presses = Play(40);
    EXPECT_EQ(Level(BOOST_TYPE::REPAIR), 1);
    EXPECT_EQ(Level(BOOST_TYPE::HEALTH), -1);
    EXPECT_EQ(Level(BOOST_TYPE::TIME), -1);
    EXPECT_EQ(Store().Coins().Value(), 0);
    const auto& owned = Store().Runes().Value();
    EXPECT_TRUE(owned.TryGetValue(RUNE_TYPE::Golem).value_or(false));
    EXPECT_TRUE(owned.TryGetValue(RUNE_TYPE::Gate).value_or(false));
    EXPECT_FALSE(owned.TryGetValue(RUNE_TYPE::Repair).value_or(true));
    EXPECT_FALSE(owned.TryGetValue(RUNE_TYPE::Skeleton).value_or(true));
    EXPECT_EQ(Store().Crystals().Value(), 0);
    EXPECT_FALSE(Pellix::Scenes::ShopHasAffordable());
    EXPECT_EQ(transfer->CurrentMenu(), MenuName::Main) << "it backs out when nothing is left to buy";
    ASSERT_FALSE(presses.empty());
    for (size_t i = 1; i < presses.size(); ++i) EXPECT_GE(presses[i] - presses[i - 1], 0.5 - 1e-6);
    EXPECT_TRUE(Play(3).empty()) << "on the main menu it leaves the other screens to the other answers";
}

TEST_F(AutoplayShopTest, TheBotKeepsTheCoinsItIsToldToKeep) {
    const Pellix::Boosts::BoostConfig boosts = Pellix::Boosts::BoostConfig::LoadConfig();
    const int repair = boosts.GetLevel(BOOST_TYPE::REPAIR, 0).coinCost;
    SetMoney(repair + 50, 0);
    transfer->ShowShop();
    Step();
    Play(10, repair);
    EXPECT_EQ(Level(BOOST_TYPE::REPAIR), -1);
    EXPECT_EQ(Store().Coins().Value(), repair + 50);
    EXPECT_EQ(transfer->CurrentMenu(), MenuName::Main);
}

// Regression: the bot took the next level of a boost stored at the end of the 32-bit range as
// stored + 1 (an overflow). Such a boost is bought out; the bot buys the others.
TEST_F(AutoplayShopTest, TheBotTakesALevelBeyondTheTableAsBoughtOut) {
    const Pellix::Boosts::BoostConfig boosts = Pellix::Boosts::BoostConfig::LoadConfig();
    const int health = boosts.GetLevel(BOOST_TYPE::HEALTH, 0).coinCost;
    const int time = boosts.GetLevel(BOOST_TYPE::TIME, 0).coinCost;
    Pellix::Store::BoostStoreDictionary levels = Store().Boosts().Value();
    levels.Set(BOOST_TYPE::REPAIR, 2147483647);
    Store().Boosts().SetValue(levels);
    SetMoney(health + time, 0);
    transfer->ShowShop();
    Step();
    ASSERT_TRUE(Pellix::Scenes::ShopHasAffordable());
    Play(30);
    EXPECT_EQ(Level(BOOST_TYPE::REPAIR), 2147483647);
    EXPECT_EQ(Level(BOOST_TYPE::HEALTH), 0);
    EXPECT_EQ(Level(BOOST_TYPE::TIME), 0);
    EXPECT_EQ(Store().Coins().Value(), 0);
    EXPECT_EQ(transfer->CurrentMenu(), MenuName::Main);
}

TEST_F(AutoplayShopTest, TheBotConfirmsTheStoreCardAndTakesThePrize) {
    Pellix::Engine::Device::Instance().SetInternetReachable(true);
    transfer->ShowDonate();
    Step();
    ASSERT_TRUE(Click("Menu/DonateMenu/Pack0Button")) << last;
    Play(5);
    EXPECT_GT(Store().Crystals().Value(), 0);
    EXPECT_FALSE(donate->PrizeShown());
    EXPECT_EQ(transfer->Popup(), MenuName::None);
}

// Away from the menus (a run's score screen asks before going back to them) the answer comes from
// the configurations: the cheapest next boost level, a rune for its crystals, and nothing for a
// boost stored beyond its table.
TEST_F(AutoplayShopTest, AwayFromTheMenusTheBotStillKnowsWhatItCanAfford) {
    const Pellix::Boosts::BoostConfig boosts = Pellix::Boosts::BoostConfig::LoadConfig();
    const Pellix::Runes::RunesConfig runes = Pellix::Runes::RunesConfig::LoadConfig();
    int cheapest = 1 << 30;
    for (const auto& boost : boosts.boosts.Values()) cheapest = std::min(cheapest, boost.levels.at(0).coinCost);
    const int golem = runes.GetRune(RUNE_TYPE::Golem).cost;
    Rt().RegisterScene("Run", [](Pellix::Engine::Scene&) {});
    Rt().LoadSceneNow("Run");
    Step();
    ASSERT_EQ(Rt().ActiveScene().Find("Menu/ShopMenu"), nullptr);

    Pellix::Store::BoostStoreDictionary bought;
    for (const auto& boost : boosts.boosts.Values()) bought.Set(boost.type, static_cast<int>(boost.levels.size()) - 1);
    Pellix::Store::BoostStoreDictionary beyond = bought;
    beyond.Set(BOOST_TYPE::REPAIR, 2147483647);
    struct Case {
        const char* what;
        int coins;
        int crystals;
        const Pellix::Store::BoostStoreDictionary* levels; // nullptr: none bought
        bool affordable;
    };
    const Case cases[] = {
        {"a coin short of the cheapest boost", cheapest - 1, 0, nullptr, false},
        {"the cheapest boost", cheapest, 0, nullptr, true},
        {"every boost bought out, no crystals", 1 << 30, 0, &bought, false},
        {"every boost bought out, the golem rune's crystals", 0, golem, &bought, true},
        {"a boost stored beyond its table", 1 << 30, 0, &beyond, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store().Boosts().SetValue(c.levels ? *c.levels : Pellix::Store::BoostStoreDictionary{});
        SetMoney(c.coins, c.crystals);
        EXPECT_EQ(Pellix::Scenes::ShopHasAffordable(), c.affordable);
    }
}

} // namespace
