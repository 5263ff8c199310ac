/*
 * Checks how level configs are read and what they promise the game. Most tests build a small JSON
 * tree with Level, wrap it in a ConfigNode that carries a file name and a path, and look at the
 * parsed levels or at the file and path in the error. One test goes through a real file and swaps
 * the global asset root for that time, and the last reads the shipped levels and checks their
 * difficulty curve.
 */
#include "store/LevelsStoreConfig.h"
#include "platform/assets/Config.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

namespace {

using Pellix::Engine::Assets;
using Pellix::Engine::ConfigError;
using Pellix::Engine::ConfigNode;
using namespace Pellix::Levels;

// Builds the JSON of one valid level around the given waves. The thresholds are 20 and 30, so a
// test that wants a bad level spoils one member of the result.
nlohmann::json Level(nlohmann::json waves, bool isGems = false) {
    return {{"generalData",
             {{"startPlatformSpeed", 2.0}, {"threeStarsValue", 30}, {"twoStarsValue", 20}, {"isGems", isGems},
              {"iconLevelContent", "Icons/LevelScore"}, {"stackHelping", true}}},
            {"levelData", {{"waves", std::move(waves)}}}};
}

// The two "Forest" records hold one and two levels, so the size alone tells which record was
// taken, and the Coin wave confirms it.
TEST(LevelsStoreConfigTest, FirstRecordOfAKeyWinsAndUnknownKeysFail) {
    const nlohmann::json root = {
        {"locations",
         {{{"key", "Forest"}, {"levels", {Level({{{"platformContent", "Coin"}}})}}},
          {{"key", "Forest"}, {"levels", {Level({{}}), Level({{}})}}}}}};
    const LevelsStoreConfig config = LevelsStoreConfig::FromConfig(ConfigNode(root, "test.json", "$"));
    ASSERT_EQ(config.GetLevels("Forest").size(), 1u);
    EXPECT_EQ(config.GetLevels("Forest")[0].levelData.waves[0].platformContent, WavePlatformContent::Coin);
    // A try block instead of EXPECT_THROW, because the message must match too: it repeats the key
    // as it was asked for.
    try {
        config.GetLevels("forest");
        FAIL() << "keys are case-sensitive";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Can't find levels of forest location");
    }
}

TEST(LevelsStoreConfigTest, WavesReadTheirMembersAndDefaults) {
    const nlohmann::json root = {
        {"locations",
         {{{"key", "Forest"},
           {"levels",
            {Level({{{"platformType", "MECHANIC_BRIDGE"}, {"platformPosition", -0.5}, {"tutorFactory", "JumpHint"}},
                    {{"platformContent", "Gem"}, {"entity", "Gem"}, {"entityPosition", 0.25}},
                    {}})}}}}}};
    // Held by value: the parsed config is a temporary that dies at the end of this statement, and
    // a reference into it would dangle.
    const LevelConfig level = LevelsStoreConfig::FromConfig(ConfigNode(root, "test.json", "$")).GetLevels("Forest")[0];
    const auto& w = level.levelData.waves;
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].platformType, WavePlatformType::MECHANIC_BRIDGE);
    EXPECT_FLOAT_EQ(w[0].platformPosition, -0.5f);
    EXPECT_EQ(w[0].tutorFactory, "JumpHint");
    // The third wave gives no member at all, so it must equal a default-constructed one.
    EXPECT_EQ(w[2], LevelWaveData{});
    // The second wave alone makes up the count: its platform carries a gem and its entity is
    // another.
    EXPECT_EQ(level.GemsCount(), 2) << "one gem on a platform and one flying";
}

// Both thresholds are inclusive: 19 gives one star, 20 two, 29 still two and 30 three. Completing
// the level is worth one star even with a goal of 0, and without completing it 500 gives none.
TEST(LevelsStoreConfigTest, StarsAtTheThresholds) {
    LevelGeneralData g;
    g.twoStarsValue = 20;
    g.threeStarsValue = 30;
    const struct {
        int goal;
        bool completed;
        int stars;
    } cases[] = {{0, true, 1}, {19, true, 1}, {20, true, 2}, {29, true, 2}, {30, true, 3}, {500, true, 3}, {500, false, 0}};
    for (const auto& c : cases) EXPECT_EQ(g.Stars(c.goal, c.completed), c.stars) << c.goal << " " << c.completed;
}

// In turn a name that is no platform type, a position out of range (-0.5 is accepted elsewhere,
// 1.5 is not), and a number where a string belongs.
TEST(LevelsStoreConfigTest, BadMembersNameTheirJsonPath) {
    const struct {
        nlohmann::json wave;
        const char* path;
    } cases[] = {
        {{{"platformType", "Bridge"}}, "$.locations[0].levels[0].levelData.waves[1].platformType"},
        {{{"platformPosition", 1.5}}, "$.locations[0].levels[0].levelData.waves[1].platformPosition"},
        {{{"entity", 2}}, "$.locations[0].levels[0].levelData.waves[1].entity"},
    };
    for (const auto& c : cases) {
        // The spoiled wave stands second, behind an empty valid one, so the expected waves[1]
        // proves that the path counts the elements.
        const nlohmann::json root = {{"locations", {{{"key", "Forest"}, {"levels", {Level({{}, c.wave})}}}}}};
        try {
            LevelsStoreConfig::FromConfig(ConfigNode(root, "Configs/LevelsStore.json", "$"));
            // ADD_FAILURE doesn't leave the test, so the remaining cases still run after one
            // fails.
            ADD_FAILURE() << c.path;
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.JsonPath(), c.path);
            EXPECT_EQ(e.File(), "Configs/LevelsStore.json");
        }
    }
    nlohmann::json thresholds = Level({{}});
    // Each value is fine by itself; 10 is wrong only next to the 20 for two stars. The error is
    // put on the three-star member.
    thresholds["generalData"]["threeStarsValue"] = 10;
    const nlohmann::json root = {{"locations", {{{"key", "Forest"}, {"levels", {thresholds}}}}}};
    try {
        LevelsStoreConfig::FromConfig(ConfigNode(root, "x.json", "$"));
        ADD_FAILURE() << "three stars below two stars";
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.JsonPath(), "$.locations[0].levels[0].generalData.threeStarsValue");
    }
}

// A broken file on disk: the error names the file and the member.
TEST(LevelsStoreConfigTest, BrokenAssetFileReportsFileAndPath) {
    namespace fs = std::filesystem;
    // The asset root is global, so the old one is kept here and set again at the end.
    const std::string oldRoot = Assets::Root();
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path root = fs::temp_directory_path() / ("pellix-levels-" + std::to_string(::getpid()));
    fs::create_directories(root / "Configs");
    nlohmann::json bad = {{"locations", {{{"key", "Forest"}, {"levels", {Level({{}})}}}}}};
    bad["locations"][0]["levels"][0]["generalData"]["isGems"] = "no";
    // The stream is a temporary: it is destroyed, and so flushed and closed, at the end of this
    // statement, before the file is read.
    std::ofstream(root / "Configs" / "LevelsStore.json") << bad.dump(2);
    Assets::SetRoot(root.string());
    // Without this a LevelsStore.json cached by an earlier test could be served in place of the
    // broken one.
    Assets::ClearCache();
    try {
        LevelsStoreConfig::LoadConfig();
        // Must not be FAIL, which returns at once and would skip the lines below that restore the
        // root and remove the directory.
        ADD_FAILURE() << "the broken file loaded";
    } catch (const ConfigError& e) {
        EXPECT_NE(e.File().find("Configs/LevelsStore.json"), std::string::npos) << e.File();
        EXPECT_EQ(e.JsonPath(), "$.locations[0].levels[0].generalData.isGems");
    }
    // The cache is cleared once more after the root is back, so nothing read from the temporary
    // directory stays for later tests.
    Assets::SetRoot(oldRoot);
    Assets::ClearCache();
    fs::remove_all(root);
}

// The shipped levels of "Forest": the curve of the content brief, and every goal reachable.
TEST(LevelsStoreConfigTest, ShippedForestLevelsFollowTheCurve) {
    const LevelsStoreConfig config = LevelsStoreConfig::LoadConfig();
    const auto& levels = config.GetLevels("Forest");
    // Fatal on purpose: the lines below index the first level and call front and back, which need
    // a list that isn't empty.
    ASSERT_GE(levels.size(), 30u);
    EXPECT_EQ(levels[0].levelData.waves[0].tutorFactory, "TapHint");
    // Starting at 0 lets the first level pass the comparison with its predecessor. After a level
    // at 2.5 the next may start at 2.45, but not at 2.3.
    float speed = 0.0f;
    float hardest = 0.0f;
    int gemGoals = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const LevelConfig& l = levels[i];
        const auto& waves = l.levelData.waves;
        // A level that proved harder than its neighbours may start a little slower than the one before.
        EXPECT_GE(l.generalData.startPlatformSpeed, speed - 0.1f) << "start speeds drop by a nudge at most";
        speed = l.generalData.startPlatformSpeed;
        hardest = std::max(hardest, speed);
        EXPECT_EQ(waves.back().platformContent, WavePlatformContent::Finish);
        // The last wave is a finish and the count is one, so together no finish can stand earlier
        // and cut the level short.
        int finishes = 0;
        for (const auto& w : waves) finishes += w.platformContent == WavePlatformContent::Finish;
        EXPECT_EQ(finishes, 1);
        // Stack helping is on for exactly the first three levels, i = 0 to 2, and off from the
        // fourth on.
        EXPECT_EQ(l.generalData.stackHelping, i < 3);
        if (l.generalData.isGems) {
            ++gemGoals;
            EXPECT_LE(l.generalData.threeStarsValue, l.GemsCount()) << "three stars need no more gems than exist";
        }
        // Starts at 1 because each wave is compared with the one before it.
        for (size_t k = 1; k < waves.size(); ++k) {
            const bool special = waves[k].platformType != WavePlatformType::Default;
            const bool prevSpecial = waves[k - 1].platformType != WavePlatformType::Default;
            EXPECT_FALSE(special && prevSpecial) << "wave " << k << ": specials never follow each other";
        }
    }
    EXPECT_FLOAT_EQ(levels.front().generalData.startPlatformSpeed, 2.0f);
    // The speed steering adds up to half a unit for a player far ahead: the last levels start near
    // 3.1 and reach about 3.6.
    EXPECT_NEAR(levels.back().generalData.startPlatformSpeed, 3.1f, 0.05f);
    // The last level is also the fastest: small drops are allowed along the way, but no earlier
    // level may start above it.
    EXPECT_FLOAT_EQ(hardest, levels.back().generalData.startPlatformSpeed);
    EXPECT_EQ(levels.front().levelData.waves.size(), 15u);
    EXPECT_EQ(levels.back().levelData.waves.size(), 60u);
    EXPECT_GE(gemGoals, 5);
}

} // namespace
