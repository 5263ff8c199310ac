/*
 * Checks the list of locations: its shipped order, lookups by id, the part of it open to a player,
 * and the errors for bad data. The order of the list is itself a rule, since the open locations
 * are those from the first up to the one being played. Error tests copy the shipped JSON, spoil
 * one member and expect its path in the ConfigError.
 */
#include "store/LocationConfig.h"
#include "platform/assets/Config.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Pellix::Engine::ConfigError;
using Pellix::Engine::ConfigNode;
using namespace Pellix::Locations;

// Reduces locations to their ids, so that a comparison covers content and order without the other
// members.
std::vector<std::string> Ids(const std::vector<Location>& list) {
    std::vector<std::string> ids;
    for (const Location& l : list) ids.push_back(l.id);
    return ids;
}

TEST(LocationConfigTest, ShippedLocationsInTheirOrder) {
    const LocationConfig config = LocationConfig::LoadConfig();
    EXPECT_EQ(Ids(config.locations), (std::vector<std::string>{"Forest", "Stones", "Castle", "Tutorial"}));
    EXPECT_EQ(config.FirsrLocation().id, "Forest");
    EXPECT_EQ(config.GetLocation("Forest").maxCombo, 5);
    EXPECT_EQ(config.GetLocation("Stones").maxCombo, 7);
    EXPECT_EQ(config.GetLocation("Castle").maxCombo, 10);
    EXPECT_LT(config.GetLocation("Stones").coinValue, config.GetLocation("Castle").coinValue);
}

// The playing location is included: "Castle" gives three ids and leaves out "Tutorial" behind it.
// With no playing location just the first is open, the same result as for "Forest".
TEST(LocationConfigTest, AvailableLocationsRunUpToThePlayingOne) {
    const LocationConfig config = LocationConfig::LoadConfig();
    EXPECT_EQ(Ids(config.GetAvailableLocations(std::nullopt)), std::vector<std::string>{"Forest"});
    EXPECT_EQ(Ids(config.GetAvailableLocations("Castle")), (std::vector<std::string>{"Forest", "Stones", "Castle"}));
    EXPECT_EQ(Ids(config.GetAvailableLocations("Forest")), std::vector<std::string>{"Forest"});
    // Ids are case-sensitive, and an empty id is an unknown one, not the same as no location at
    // all.
    for (const char* bad : {"castle", "Nowhere", ""}) {
        try {
            config.GetAvailableLocations(std::string(bad));
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "[Location Config] Can`t find location");
        }
        EXPECT_THROW(config.GetLocation(bad), std::invalid_argument);
    }
    // A default-constructed config has no locations, so there is no first one to return and the
    // call throws.
    EXPECT_THROW(LocationConfig{}.FirsrLocation(), std::invalid_argument);
}

TEST(LocationConfigTest, BadMembersNameTheirJsonPath) {
    // Starting from the shipped file means that the spoiled member is the one thing that can be
    // refused.
    const nlohmann::json good = Pellix::Engine::Assets::LoadJson(LocationConfig::FILE_NAME);
    struct Case {
        const char* member;
        nlohmann::json value;
        const char* path;
    };
    // The path is as narrow as the mistake: a colour with three numbers names the whole member,
    // while four numbers with one out of range name the element, lightColor[2].
    const Case cases[] = {
        {"lightColor", {1.0, 1.0, 1.0}, "$.locations[1].lightColor"},
        {"lightColor", {1.0, 1.0, 2.0, 1.0}, "$.locations[1].lightColor[2]"},
        {"maxCombo", 0, "$.locations[1].maxCombo"},
        {"startSpeed", "fast", "$.locations[1].startSpeed"},
        {"id", "", "$.locations[1].id"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so one spoiled member doesn't hide the next.
        nlohmann::json bad = good;
        bad["locations"][1][c.member] = c.value;
        try {
            LocationConfig::FromConfig(ConfigNode(bad, "LocationConfig.json", "$"));
            ADD_FAILURE() << c.path;
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.JsonPath(), c.path);
        }
    }
    // An empty list is refused while reading, so a config that came through FromConfig has a first
    // location.
    nlohmann::json empty = {{"locations", nlohmann::json::array()}};
    EXPECT_THROW(LocationConfig::FromConfig(ConfigNode(empty, "LocationConfig.json", "$")), ConfigError);
}

} // namespace
