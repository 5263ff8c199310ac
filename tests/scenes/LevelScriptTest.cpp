// Level 1 of the Forest played by scripted taps through the real executable: a brisk rhythm
// reaches the finish; a slow one, once a tap has stacked the platform the newcomer's first run
// waits with, lets the character run off the end of the bridge.
#include "ProcessRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Rhythm {
    const char* name;
    double interval;     // seconds between taps
    int completed;       // levels completed in the run
    bool deathsLogged;   // "game_death_level" events in the analytics file
    int seconds;         // host seconds played
};

size_t CountOf(const std::string& text, const std::string& needle) {
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

void PrintTo(const Rhythm& r, std::ostream* os) { *os << r.name; }

} // namespace

class LevelScriptTest : public ::testing::TestWithParam<Rhythm> {};

TEST_P(LevelScriptTest, TapRhythmDecidesTheLevel) {
    const Rhythm& r = GetParam();
    const std::string dir = TestSupport::FreshTempDir(std::string("level-script-") + r.name);
    {
        std::ofstream script(dir + "/taps.txt");
        // The taps land where level 1's message card has its OK button (canvas y 1000), so the rhythm also closes
        // the message that pauses the first attempt.
        for (double t = 1.0; t < r.seconds; t += r.interval) script << "at " << t << " tap 540 1000\n";
    }
    const auto result = TestSupport::RunPellix("--headless --seed 1 --profile " + dir + " --play level:Forest:0 --script " +
                                               dir + "/taps.txt --seconds " + std::to_string(r.seconds) + " --stats");
    ASSERT_EQ(result.status, 0) << result.out;
    const auto stats = nlohmann::json::parse(TestSupport::LastLine(result.out));
    EXPECT_EQ(stats["levelsCompleted"].get<int>(), r.completed) << TestSupport::LastLine(result.out);
    std::ifstream in(dir + "/analytics.jsonl");
    std::stringstream analytics;
    analytics << in.rdbuf();
    const size_t deaths = CountOf(analytics.str(), "\"game_death_level\"");
    if (r.deathsLogged) {
        EXPECT_GT(deaths, 0u);
        EXPECT_NE(analytics.str().find("\"type\": \"Fall\""), std::string::npos);
    } else {
        EXPECT_EQ(deaths, 0u) << "a completed level logs no death";
    }
}

INSTANTIATE_TEST_SUITE_P(Forest1, LevelScriptTest,
                         ::testing::Values(Rhythm{"Brisk", 0.4, 1, false, 26}, Rhythm{"Slow", 1.37, 0, true, 40}),
                         [](const auto& info) { return std::string(info.param.name); });
