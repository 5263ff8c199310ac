// Runs the real executable the way a player or a tool would.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ProcessRunner.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using TestSupport::FreshTempDir;
using TestSupport::LastLine;
using TestSupport::RunPellix;
using Result = TestSupport::ProcessResult;

TEST(CommandLineTest, VersionAndHelp) {
    const Result v = RunPellix("--version");
    EXPECT_EQ(v.status, 0);
    EXPECT_NE(v.out.find("pellix " PELLIX_VERSION), std::string::npos) << v.out;
    const Result h = RunPellix("--help");
    EXPECT_EQ(h.status, 0);
    EXPECT_NE(h.out.find("--headless"), std::string::npos);
    EXPECT_NE(h.out.find("--stats"), std::string::npos);
    // An unknown option is an error that names the option, not something passed over.
    const Result bad = RunPellix("--no-such-option");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("--no-such-option"), std::string::npos);
}

TEST(CommandLineTest, StatsEndWithTheFrameCount) {
    const std::string profile = FreshTempDir("stats");
    const Result r = RunPellix("--headless --frames 600 --stats --profile " + profile);
    ASSERT_EQ(r.status, 0) << r.out;
    // Log lines may come before the statistics, so only the last line of the output is parsed.
    const auto stats = nlohmann::json::parse(LastLine(r.out));
    EXPECT_EQ(stats["frames"], 600);
    // Host time is counted in frames, not read from a clock: 600 frames at 60 a second are exactly
    // 10 seconds, however fast the run was.
    EXPECT_DOUBLE_EQ(stats["host_seconds"].get<double>(), 10.0);
    EXPECT_TRUE(stats.contains("frame_us_p99"));
    // Searching the raw line also pins its spacing, which the parsed value can't show.
    EXPECT_NE(LastLine(r.out).find("\"frames\": 600"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(profile + "/pellix.log"));
}

TEST(CommandLineTest, ScriptQuitStopsTheRunAndBadLinesFail) {
    const std::string dir = FreshTempDir("script");
    {
        // The tap stays clear of the boot screen's privacy link, which would open a browser.
        std::ofstream(dir + "/ok.txt") << "at 1.0 tap 540 200\nat 1.5 key Escape\nat 2.0 quit\n";
        std::ofstream(dir + "/bad.txt") << "at 1.0 tap 540 1500\n# fine\nat 1.5 wiggle\n";
    }
    const Result ok = RunPellix("--headless --seconds 30 --stats --profile " + dir + " --script " + dir + "/ok.txt");
    ASSERT_EQ(ok.status, 0) << ok.out;
    const auto stats = nlohmann::json::parse(LastLine(ok.out));
    // The limit is 30 seconds, so a run of about 2 shows that the script's quit ended it. The
    // margin is one frame, 1/60 second, plus a little for rounding.
    EXPECT_NEAR(stats["host_seconds"].get<double>(), 2.0, 1.0 / 60 + 1e-9);

    const Result bad = RunPellix("--headless --profile " + dir + " --script " + dir + "/bad.txt");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("line 3"), std::string::npos) << bad.out;
}

TEST(CommandLineTest, NumbersThatNeverEndARunAreRefused) {
    const std::string profile = FreshTempDir("seconds");
    // A time compared with nan or inf never reaches it, and 1e400 is too large for a double. The
    // value -1 is finite, but is refused with the same message.
    for (const char* seconds : {"nan", "inf", "-inf", "1e400", "-1"}) {
        const Result r = RunPellix(std::string("--headless --seconds ") + seconds + " --profile " + profile);
        EXPECT_EQ(r.status, 1) << seconds;
        EXPECT_NE(r.out.find("[Host] --seconds expects a finite number of seconds"), std::string::npos) << r.out;
    }
}

TEST(CommandLineTest, AScriptThatIsNotARegularFileOfAtMostOneMegabyteIsRefused) {
    const std::string dir = FreshTempDir("script-file");
    std::ofstream(dir + "/nan.txt") << "at 0.5 tap 1 2\nat nan tap 540 1500\nat 1 quit\n";
    std::ofstream(dir + "/tap.txt") << "at 0.5 tap nan nan\n";
    struct Case {
        std::string script;
        // The temporary folder's path differs between runs, so for the files in it only the end of
        // the path is matched.
        const char* message;
    };
    // /dev/zero used to be read until memory ran out; a folder ran as an empty script.
    for (const Case& c : {Case{"/dev/zero", "[Script] /dev/zero: not a regular file"},
                          Case{dir, ": not a regular file"},
                          Case{dir + "/nan.txt", "nan.txt: line 2: bad time 'nan'"},
                          Case{dir + "/tap.txt", "tap.txt: line 1: bad point 'nan nan'"}}) {
        // The frame limit makes the run end even if a script were wrongly accepted, so the test
        // fails instead of hanging.
        const Result r = RunPellix("--headless --frames 600 --profile " + dir + "/profile --script " + c.script);
        EXPECT_EQ(r.status, 1) << c.script << ": " << r.out;
        EXPECT_NE(LastLine(r.out).find(c.message), std::string::npos) << r.out;
    }
}

TEST(CommandLineTest, ARecordedAutoplaySessionReplaysToTheSameStats) {
    const std::string dir = FreshTempDir("record");
    struct Case {
        const char* game;
        std::vector<const char*> recorded; // what the bot must have done
    };
    // A fresh profile starts at the boot screen, where the bot answers the privacy notice, and
    // goes on to the tutorial; endless runs are where it taps and presses actions.
    for (const Case& c : {Case{"--seed 41", {" click Transfer/PrivacyWindow/ConfirmButton\n"}},
                          Case{"--seed 7 --play endless:Forest", {" down 540 1248\n", " up 540 1248\n", " action "}}}) {
        const std::string game = std::string("--headless --stats ") + c.game;
        const std::string record = dir + "/session.txt";
        const Result played = RunPellix(game + " --autoplay --frames 3600 --profile " + FreshTempDir("record-a") + " --record " + record);
        ASSERT_EQ(played.status, 0) << played.out;
        const Result replayed = RunPellix(game + " --profile " + FreshTempDir("record-b") + " --script " + record);
        ASSERT_EQ(replayed.status, 0) << replayed.out;

        auto stats = [](const Result& r) {
            auto s = nlohmann::json::parse(LastLine(r.out));
            for (const char* timing : {"wall_seconds", "frame_us_mean", "frame_us_p99", "first_frame_ms", "rss_peak_kb"}) s.erase(timing);
            return s;
        };
        const auto original = stats(played);
        EXPECT_EQ(stats(replayed), original) << c.game;
        EXPECT_EQ(original["frames"], 3600);
        EXPECT_GE(original["runs"].get<int>(), 1) << LastLine(played.out);
        std::ifstream in(record);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("# pellix --script " + record + " " + c.game), std::string::npos) << text.substr(0, 400);
        for (const char* line : c.recorded) EXPECT_NE(text.find(line), std::string::npos) << c.game << ": " << line;
        EXPECT_NE(text.find("at 60 quit\n"), std::string::npos);
        if (std::string(c.game).find("endless") != std::string::npos) {
            // Steps and stacks play with a per-play pitch and level drawn from the audio's own
            // random series; the stats above show that it leaves the game's series alone.
            int varied = 0;
            for (const auto& [name, count] : original["sounds"].items()) {
                if (name.rfind("footstep_", 0) == 0 || name.rfind("stack_", 0) == 0) varied += count.get<int>();
            }
            EXPECT_GT(varied, 0) << original["sounds"].dump();
        }
    }
}

// Two taps at two moments inside one frame (both fire at frame 151, 2.5 to 2.5167 s): each is
// judged at its moment and both stack (on the bridge seed 9 lays); the recording keeps the
// moments, and its replay gives the same --stats.
TEST(CommandLineTest, TapsInsideAFrameAreRecordedAtTheirMomentsAndReplayToTheSameStats) {
    const std::string dir = FreshTempDir("record-moments");
    {
        std::ofstream script(dir + "/taps.txt");
        script << "at 2.503 tap 540 1500\nat 2.512 tap 540 1500\nat 7 quit\n";
    }
    const std::string game = "--headless --stats --seed 9 --play endless:Forest";
    const Result played = RunPellix(game + " --profile " + FreshTempDir("moments-a") + " --script " + dir + "/taps.txt --record " + dir + "/rec.txt");
    ASSERT_EQ(played.status, 0) << played.out;
    const Result replayed = RunPellix(game + " --profile " + FreshTempDir("moments-b") + " --script " + dir + "/rec.txt");
    ASSERT_EQ(replayed.status, 0) << replayed.out;
    auto stats = [](const Result& r) {
        auto s = nlohmann::json::parse(LastLine(r.out));
        for (const char* timing : {"wall_seconds", "frame_us_mean", "frame_us_p99", "first_frame_ms", "rss_peak_kb"}) s.erase(timing);
        return s;
    };
    const auto original = stats(played);
    EXPECT_EQ(stats(replayed), original);
    EXPECT_EQ(original["stacks"]["ideal"].get<int>() + original["stacks"]["normal"].get<int>(), 2) << LastLine(played.out);
    std::ifstream in(dir + "/rec.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* line : {"at 2.503 down 540 1500\n", "at 2.503 up 540 1500\n", "at 2.512 down 540 1500\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    }
}
