/*
 * Checks the shipped boost and rune assets and the errors raised for broken ones. The shipped
 * files are loaded and held to their pricing rules, then copies of the same JSON are damaged in
 * one place each and parsed again. Each parse must fail with a ConfigError whose path points at
 * the damaged spot. The enumeration names and numbers that the assets and other code depend on are
 * pinned as well.
 */
#include "store/BoostConfig.h"
#include "store/RunesConfig.h"
#include "platform/assets/Config.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Pellix::Engine::Assets;
using Pellix::Engine::ConfigError;
using Pellix::Engine::ConfigNode;
using namespace Pellix::Boosts;
using namespace Pellix::Runes;

TEST(BoostConfigTest, ShippedBoostsHaveFourLevelsOrMoreAtRisingPrices) {
    const BoostConfig config = BoostConfig::LoadConfig();
    for (BOOST_TYPE t : {BOOST_TYPE::HEALTH, BOOST_TYPE::REPAIR, BOOST_TYPE::TIME}) {
        SCOPED_TRACE(std::string(ToString(t)));
        const BoostInfo& info = config.GetBoost(t);
        EXPECT_EQ(info.type, t);
        // Fatal on failure, because the checks below index into the levels.
        ASSERT_GE(info.levels.size(), 4u);
        for (size_t i = 1; i < info.levels.size(); ++i) {
            EXPECT_GT(info.levels[i].coinCost, info.levels[i - 1].coinCost);
            // Prices must rise strictly, but a level may keep the value of the one before.
            EXPECT_GE(info.levels[i].boostValue, info.levels[i - 1].boostValue);
        }
        EXPECT_GT(info.levels[0].boostValue, 0);
    }
    EXPECT_THROW(config.GetBoost(BOOST_TYPE::NONE), std::invalid_argument);
    EXPECT_THROW(config.GetLevel(BOOST_TYPE::TIME, 99), std::invalid_argument);
    EXPECT_THROW(config.GetLevel(BOOST_TYPE::TIME, -1), std::invalid_argument);
    // Comparing addresses shows that GetLevel returns a reference into the config, which must
    // therefore outlive it.
    EXPECT_EQ(&config.GetLevel(BOOST_TYPE::TIME, 1), &config.GetBoost(BOOST_TYPE::TIME).levels[1]);
}

TEST(BoostConfigTest, ShippedRunesAreAllPriced) {
    const RunesConfig config = RunesConfig::LoadConfig();
    for (RUNE_TYPE t : {RUNE_TYPE::Golem, RUNE_TYPE::Gate, RUNE_TYPE::Skeleton, RUNE_TYPE::Repair}) {
        EXPECT_GT(config.GetRune(t).cost, 0) << ToString(t);
        EXPECT_EQ(config.GetRune(t).type, t);
    }
}

TEST(BoostConfigTest, BadAssetsNameTheirJsonPath) {
    // Every case starts from a fresh copy of the valid asset, so its single change is the only
    // thing that can be reported.
    const nlohmann::json good = Assets::LoadJson(BoostConfig::FILE_NAME);
    struct Case {
        nlohmann::json json;
        const char* path;
    };
    std::vector<Case> cases;
    {
        nlohmann::json j = good;
        j["boosts"][1]["type"] = "SPEED";
        cases.push_back({j, "$.boosts[1].type"});
    }
    {
        nlohmann::json j = good;
        // A repeated kind is reported at the later entry, not at the first one that used the name.
        j["boosts"][2]["type"] = "HEALTH";
        cases.push_back({j, "$.boosts[2].type"});
    }
    {
        nlohmann::json j = good;
        // A missing kind has no entry of its own to point at, so the path names the whole array.
        j["boosts"].erase(2);
        cases.push_back({j, "$.boosts"});
    }
    {
        nlohmann::json j = good;
        // Index 3 exists because shipped boosts have at least four levels.
        j["boosts"][0]["levels"][3]["coinCost"] = -5;
        cases.push_back({j, "$.boosts[0].levels[3].coinCost"});
    }
    {
        nlohmann::json j = good;
        j["boosts"][0]["levels"] = nlohmann::json::array();
        cases.push_back({j, "$.boosts[0].levels"});
    }
    for (const Case& c : cases) {
        try {
            BoostConfig::FromConfig(ConfigNode(c.json, "BoostsConfig.json", "$"));
            // Reached only when the damaged asset was accepted.
            ADD_FAILURE() << c.path;
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.JsonPath(), c.path) << e.what();
        }
    }

    nlohmann::json runes = Assets::LoadJson(RunesConfig::FILE_NAME);
    runes["runes"][3]["type"] = "Golem";
    try {
        RunesConfig::FromConfig(ConfigNode(runes, "RunesConfig.json", "$"));
        ADD_FAILURE() << "a rune configured twice";
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.JsonPath(), "$.runes[3].type");
    }
}

TEST(BoostConfigTest, EnumerationNamesRoundTrip) {
    for (BOOST_TYPE t : {BOOST_TYPE::NONE, BOOST_TYPE::HEALTH, BOOST_TYPE::REPAIR, BOOST_TYPE::TIME}) {
        EXPECT_EQ(ParseBoostType(ToString(t)), t);
    }
    for (RUNE_TYPE t : {RUNE_TYPE::Golem, RUNE_TYPE::Gate, RUNE_TYPE::Skeleton, RUNE_TYPE::Repair}) {
        EXPECT_EQ(ParseRuneType(ToString(t)), t);
    }
    // Names are matched with their case, and an unknown one gives an empty optional, not an
    // exception.
    EXPECT_EQ(ParseBoostType("health"), std::nullopt);
    // Pins the numbers, so inserting or reordering enumerators ahead of these fails here.
    EXPECT_EQ(static_cast<int>(BOOST_TYPE::TIME), 3);
    EXPECT_EQ(static_cast<int>(RUNE_TYPE::Repair), 3);
}

} // namespace
