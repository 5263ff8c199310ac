// A first-time player's session through the real executable: the bot answers the privacy notice
// and every screen after it, and plays level after level; the profile, read back with the
// project's own standard-tools reader, holds what the session earned.
#include "ProcessRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

TEST(AutoplaySessionTest, FreshProfilePlaysLevelAfterLevelAndKeepsWhatItEarned) {
    const std::string dir = TestSupport::FreshTempDir("autoplay-session");
    const auto result = TestSupport::RunPellix("--headless --seed 1 --autoplay --seconds 600 --stats --profile " + dir);
    ASSERT_EQ(result.status, 0) << TestSupport::LastLine(result.out);
    const auto stats = nlohmann::json::parse(TestSupport::LastLine(result.out));
    const int completed = stats["levelsCompleted"].get<int>();
    EXPECT_GE(completed, 5) << TestSupport::LastLine(result.out);
    EXPECT_EQ(result.out.find("missing reference"), std::string::npos);
    EXPECT_EQ(result.out.find("no tutorial step named"), std::string::npos);

    // Each won level is settled once: its progression end says complete, and the profile keeps
    // its stars (or one star for a level skipped by its advert).
    std::ifstream analytics(dir + "/analytics.jsonl");
    int wins = 0;
    int starts = 0;
    for (std::string line; std::getline(analytics, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event["name"] == "start_play_level") ++starts;
        if (event["service"] == "progression" && event["name"] == "end" && event["complete"] == true) ++wins;
    }
    EXPECT_EQ(wins, completed);
    EXPECT_GE(starts, completed) << "every level is started through the screens as a player would";

    const auto profile = TestSupport::InspectProfile(dir);
    ASSERT_TRUE(profile.count("Forest")) << "the reader found no Forest record";
    EXPECT_EQ(profile.at("IsPlayed"), "True");
    const auto forest = nlohmann::json::parse(profile.at("Forest"));
    int won = 0;
    for (const auto& stars : forest["_values"]) won += stars.get<int>() >= 1;
    EXPECT_GE(won, completed) << profile.at("Forest");
    EXPECT_GT(std::stoi(profile.at("Coins")), 0) << "a won level credits its coins";
}

} // namespace
