// The first meetings of endless mode, played by the bot through the real executable: a fresh
// player's first session teaches each action once (Attack for gates and skeletons, Defend for
// golems, stones and jumpers, Jump for gaps) and the coins on a platform; the profile keeps them,
// so a later session teaches nothing again.
#include "ProcessRunner.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace {

// "[Lessons] taught: NAME" lines by name.
std::map<std::string, int> Taught(const std::string& out) {
    std::map<std::string, int> taught;
    std::istringstream lines(out);
    const std::string mark = "[Lessons] taught: ";
    for (std::string line; std::getline(lines, line);) {
        if (const size_t at = line.find(mark); at != std::string::npos) ++taught[line.substr(at + mark.size())];
    }
    return taught;
}

TEST(FirstMeetingsTest, EachActionIsTaughtOncePerPlayerAndNotInALaterSession) {
    const std::string dir = TestSupport::FreshTempDir("first-meetings");
    const auto first = TestSupport::RunPellix("--headless --seed 1 --play endless:Forest --autoplay --seconds 150 --profile " + dir);
    ASSERT_EQ(first.status, 0) << first.out.substr(first.out.size() > 2000 ? first.out.size() - 2000 : 0);
    const std::map<std::string, int> taught = Taught(first.out);
    for (const char* lesson : {"Attack", "Defend", "Jump", "Coins"}) {
        EXPECT_EQ(taught.count(lesson) ? taught.at(lesson) : 0, 1) << lesson;
    }
    for (const auto& [name, count] : taught) EXPECT_EQ(count, 1) << name << " taught more than once";
    const auto profile = TestSupport::InspectProfile(dir);
    ASSERT_TRUE(profile.count("Lessons")) << "the reader found no lessons";
    for (const char* lesson : {"Attack", "Defend", "Jump", "Coins"}) {
        EXPECT_NE(profile.at("Lessons").find(lesson), std::string::npos) << profile.at("Lessons");
    }

    const auto later = TestSupport::RunPellix("--headless --seed 2 --play endless:Forest --autoplay --seconds 150 --profile " + dir);
    ASSERT_EQ(later.status, 0);
    // A later session may meet something new (a boost bought meanwhile), never a lesson again.
    for (const auto& [name, count] : Taught(later.out)) EXPECT_EQ(taught.count(name), 0u) << name << " taught again";
}

} // namespace
