// Runs the real executable the way a player or a tool would.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ProcessRunner.h"

#include <filesystem>
#include <fstream>
#include <string>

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
    const Result bad = RunPellix("--no-such-option");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("--no-such-option"), std::string::npos);
}

TEST(CommandLineTest, StatsEndWithTheFrameCount) {
    const std::string profile = FreshTempDir("stats");
    const Result r = RunPellix("--headless --frames 600 --stats --profile " + profile);
    ASSERT_EQ(r.status, 0) << r.out;
    const auto stats = nlohmann::json::parse(LastLine(r.out));
    EXPECT_EQ(stats["frames"], 600);
    EXPECT_DOUBLE_EQ(stats["host_seconds"].get<double>(), 10.0);
    EXPECT_TRUE(stats.contains("frame_us_p99"));
    EXPECT_NE(LastLine(r.out).find("\"frames\": 600"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(profile + "/pellix.log"));
}

TEST(CommandLineTest, ScriptQuitStopsTheRunAndBadLinesFail) {
    const std::string dir = FreshTempDir("script");
    {
        std::ofstream(dir + "/ok.txt") << "at 1.0 tap 540 1500\nat 1.5 key Escape\nat 2.0 quit\n";
        std::ofstream(dir + "/bad.txt") << "at 1.0 tap 540 1500\n# fine\nat 1.5 wiggle\n";
    }
    const Result ok = RunPellix("--headless --seconds 30 --stats --profile " + dir + " --script " + dir + "/ok.txt");
    ASSERT_EQ(ok.status, 0) << ok.out;
    const auto stats = nlohmann::json::parse(LastLine(ok.out));
    EXPECT_NEAR(stats["host_seconds"].get<double>(), 2.0, 1.0 / 60 + 1e-9);

    const Result bad = RunPellix("--headless --profile " + dir + " --script " + dir + "/bad.txt");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("line 3"), std::string::npos) << bad.out;
}
