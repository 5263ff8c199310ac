// The run's screens played by script through the executable, as a player's taps on them would:
// a lost level's skip advert, the endless score screen's advert and restart. The profile is read
// back with scripts/inspect-profile, the events from the analytics file.
#include "ProcessRunner.h"

#include "economy/AdWatchTransaction.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

int EventsNamed(const std::string& dir, const std::string& name) {
    std::ifstream in(dir + "/analytics.jsonl");
    int n = 0;
    for (std::string line; std::getline(in, line);) n += nlohmann::json::parse(line)["name"] == name;
    return n;
}

struct Flow {
    const char* name;
    double closeAt;      // host seconds; the advert runs 15 s from its start at 11 s
    const char* forest;  // the Forest record afterwards
    int watchedToTheEnd; // AdInfo.rewardedShowedFull
};

void PrintTo(const Flow& f, std::ostream* os) { *os << f.name; }

class SkipLevelFlowTest : public ::testing::TestWithParam<Flow> {};

// With no taps the character walks off level 2 at about 9 s (level 1 waits for a newcomer's first
// tap); the result screen follows.
TEST_P(SkipLevelFlowTest, SkipAdvertPaysOnlyWhenWatchedToTheEnd) {
    const Flow& f = GetParam();
    const std::string dir = TestSupport::FreshTempDir(std::string("skip-flow-") + f.name);
    {
        std::ofstream script(dir + "/flow.txt");
        script << "at 11 click Game/UI/ScoreLevelMenu/SkipLevelAdWatcher/AdButton\n"
               << "at " << f.closeAt << " click Advert/CloseButton\n"
               << "at 28 quit\n";
    }
    const auto result = TestSupport::RunPellix("--headless --seed 1 --play level:Forest:1 --script " + dir + "/flow.txt --profile " +
                                               dir + " --stats");
    ASSERT_EQ(result.status, 0) << result.out.substr(result.out.size() > 2000 ? result.out.size() - 2000 : 0);
    const auto profile = TestSupport::InspectProfile(dir);
    ASSERT_TRUE(profile.count("Forest") && profile.count("AdInfo")) << "the reader found no profile";
    EXPECT_EQ(nlohmann::json::parse(profile.at("Forest")), nlohmann::json::parse(f.forest));
    EXPECT_EQ(nlohmann::json::parse(profile.at("AdInfo"))["rewardedShowedFull"].get<int>(), f.watchedToTheEnd);
    EXPECT_EQ(EventsNamed(dir, "reward_show_1"), 1);
    EXPECT_EQ(EventsNamed(dir, "reward_earn_1"), f.watchedToTheEnd);
    EXPECT_EQ(EventsNamed(dir, "game_death_level"), 1);
}

INSTANTIATE_TEST_SUITE_P(Forest1, SkipLevelFlowTest,
                         ::testing::Values(Flow{"WatchedToTheEnd", 27, R"({"_keys":[0,1,2],"_values":[0,1,0]})", 1},
                                           Flow{"ClosedEarly", 14, R"({"_keys":[0],"_values":[0]})", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// An endless run with no taps ends at about 5 s with a score below the resurrect offer's 50: the
// score screen follows at once. Its advert watched to the end pays the offer's coins (at least 10),
// the prize window's OK closes it and Restart starts the next run.
TEST(ScoreScreenFlowTest, AdvertWatchedToTheEndPaysItsCoinsThenRestartPlaysOn) {
    const std::string dir = TestSupport::FreshTempDir("score-flow");
    {
        std::ofstream script(dir + "/flow.txt");
        script << "at 10.5 click Game/UI/ScoreMenu/AdWatcher/AdButton\n"
               << "at 26 click Advert/CloseButton\n"
               << "at 27 click Game/UI/PrizeWindow/OkButton\n"
               << "at 28 click Game/UI/ScoreMenu/RestartButton\n"
               << "at 30 quit\n";
    }
    const auto result = TestSupport::RunPellix("--headless --seed 1 --play endless:Forest --script " + dir + "/flow.txt --profile " + dir +
                                               " --stats");
    ASSERT_EQ(result.status, 0) << result.out.substr(result.out.size() > 2000 ? result.out.size() - 2000 : 0);
    const auto stats = nlohmann::json::parse(TestSupport::LastLine(result.out));
    EXPECT_EQ(stats["runs"].get<int>(), 2) << "Restart started the next run";
    const auto profile = TestSupport::InspectProfile(dir);
    ASSERT_TRUE(profile.count("Coins")) << "the reader found no profile";
    EXPECT_EQ(profile.at("Coins"), std::to_string(Pellix::Transactions::AdWatchTransaction::MIN_COINS));
    EXPECT_EQ(nlohmann::json::parse(profile.at("AdInfo"))["rewardedShowedFull"].get<int>(), 1);
    EXPECT_EQ(EventsNamed(dir, "ad_watch"), 1);
    EXPECT_EQ(EventsNamed(dir, "game_death_endless"), 1);
}

} // namespace
