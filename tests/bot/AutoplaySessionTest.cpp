// A first-time player's session through the real executable: the bot answers the privacy notice
// and every screen after it, follows the tutorial through all its phases (the tutorial run's prize
// buys the second location and the repair boost), tries the new location's endless run and plays
// level after level; the profile, read back with the project's own standard-tools reader, holds
// what the session earned.
#include "ProcessRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(AutoplaySessionTest, FreshProfilePlaysLevelAfterLevelAndKeepsWhatItEarned) {
    const std::string dir = TestSupport::FreshTempDir("autoplay-session");
    const auto result = TestSupport::RunPellix("--headless --seed 1 --autoplay --seconds 600 --stats --profile " + dir);
    ASSERT_EQ(result.status, 0) << TestSupport::LastLine(result.out);
    const auto stats = nlohmann::json::parse(TestSupport::LastLine(result.out));
    const int completed = stats["levelsCompleted"].get<int>();
    EXPECT_GE(completed, 5) << TestSupport::LastLine(result.out);
    int deaths = 0;
    for (const auto& [cause, n] : stats["deaths"].items()) deaths += n.get<int>();
    EXPECT_EQ(deaths + completed, stats["runsEnded"].get<int>()) << "every ended run has its cause";
    EXPECT_EQ(result.out.find("missing reference"), std::string::npos);
    EXPECT_EQ(result.out.find("no tutorial step named"), std::string::npos);

    // Each won level is settled once: its progression end says complete, and the profile keeps
    // its stars (or one star for a level skipped by its advert).
    std::ifstream analytics(dir + "/analytics.jsonl");
    int wins = 0;
    int starts = 0;
    std::vector<std::string> tutorial; // the tutorial's milestones, in order
    for (std::string line; std::getline(analytics, line);) {
        const auto event = nlohmann::json::parse(line);
        const std::string name = event["name"];
        if (name == "start_play_level") ++starts;
        if (event["service"] == "progression" && name == "end" && event["complete"] == true) ++wins;
        if (name == "tutorial_phase") tutorial.push_back("phase " + event["params"]["phase"].get<std::string>());
        // Purchases up to the tutorial's end are its milestones; the bot may shop on afterwards.
        const bool tutorialOver = tutorial.size() >= 6;
        if (name == "buy_location" && !tutorialOver) tutorial.push_back("bought " + event["params"]["location"].get<std::string>());
        if (name == "buy_boost" && !tutorialOver) tutorial.push_back("bought " + event["params"]["boost"].get<std::string>());
        if (name == "start_play_endless" && tutorial.size() == 5) tutorial.push_back("endless " + event["params"]["location"].get<std::string>());
    }
    EXPECT_EQ(wins, completed);
    EXPECT_GE(starts, completed) << "every level is started through the screens as a player would";
    const std::vector<std::string> path{"phase Greeting", "phase GameTutor", "bought Stones", "bought REPAIR", "phase EndText",
                                        "endless Stones"};
    EXPECT_EQ(tutorial, path);

    const auto profile = TestSupport::InspectProfile(dir);
    ASSERT_TRUE(profile.count("Forest")) << "the reader found no Forest record";
    EXPECT_EQ(profile.at("IsPlayed"), "True");
    const auto forest = nlohmann::json::parse(profile.at("Forest"));
    int won = 0;
    for (const auto& stars : forest["_values"]) won += stars.get<int>() >= 1;
    EXPECT_GE(won, completed) << profile.at("Forest");
    EXPECT_GT(std::stoi(profile.at("Coins")), 0) << "a won level credits its coins";
    EXPECT_EQ(profile.at("TutorPhase"), "5") << "the tutorial went through to its end";
    EXPECT_EQ(profile.at("Location"), "Stones") << "the tutorial's prize bought the second location";
    // The repair boost (kind 2) at its first level; the bot may have bought others since.
    const auto boosts = nlohmann::json::parse(profile.at("Boosts"));
    ASSERT_EQ(boosts["_keys"], nlohmann::json::parse("[1,2,3]")) << profile.at("Boosts");
    EXPECT_EQ(boosts["_values"][1], 0) << "and the repair boost: " << profile.at("Boosts");

    // Now and then the bot plays today's bridge from its card and watches a kept best run, as a
    // player would, and carries on playing afterwards.
    const std::string& out = result.out;
    const size_t daily = out.find("[Autoplay] menu: plays today's bridge");
    ASSERT_NE(daily, std::string::npos);
    EXPECT_NE(out.find("Loaded scene Game", daily), std::string::npos);
    EXPECT_NE(profile.at("Daily").find("\"attempts\""), std::string::npos) << profile.at("Daily");
    const size_t watch = out.find("[Autoplay] menu: watches the best run");
    ASSERT_NE(watch, std::string::npos);
    const size_t reached = out.find("[Replay] reached the recorded score", watch);
    ASSERT_NE(reached, std::string::npos) << "the watched run reaches its score";
    EXPECT_NE(out.find("Loaded scene Game", out.find("Loaded scene Menu", reached)), std::string::npos) << "and the bot plays on";
}

} // namespace
