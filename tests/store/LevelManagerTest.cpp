/*
 * Checks how the level manager records stars per level of a location, opens levels in turn and
 * keeps the record in a preference store. A star value of -1 means locked, 0 means open but not
 * won, and higher values are stars won. The tests build a small level configuration in memory and
 * take a manager reset to the fresh state, then set stars or open levels and read the result back.
 * Manager and test share one in-memory store, so a second manager can load what the first one
 * saved.
 */
#include "platform/assets/Config.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryPrefStore.h"
#include "store/LevelManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using Pellix::Engine::ConfigNode;
using Pellix::Engine::MemoryPrefStore;
using Pellix::Global::LevelCoords;
using Pellix::Global::LevelManager;
using Pellix::Levels::LevelsStoreConfig;

// A level configuration with `count` one-wave levels of "Forest" (and two of "Stones").
LevelsStoreConfig Config(int count) {
    nlohmann::json level = {
        {"generalData",
         {{"startPlatformSpeed", 2.0}, {"threeStarsValue", 30}, {"twoStarsValue", 20}, {"isGems", false},
          {"iconLevelContent", "Icons/LevelScore"}, {"stackHelping", false}}},
        {"levelData", {{"waves", {{{"platformContent", "Finish"}}}}}}};
    nlohmann::json forest = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        nlohmann::json l = level;
        l["generalData"]["threeStarsValue"] = 30 + i; // tells the levels apart
        forest.push_back(l);
    }
    // A braced list turns into a JSON object only if its elements are all pairs starting with a
    // string, so {level, level} becomes an array of two levels.
    const nlohmann::json root = {{"locations", {{{"key", "Forest"}, {"levels", forest}}, {{"key", "Stones"}, {"levels", {level, level}}}}}};
    return LevelsStoreConfig::FromConfig(ConfigNode(root, "test", "$"));
}

class LevelManagerTest : public ::testing::Test {
protected:
    // A fresh profile, as the first migration leaves it.
    LevelManager Fresh(int levels = 5) {
        LevelManager m(prefs, Config(levels));
        m.Load();
        m.ResetToDefault();
        return m;
    }
    // Belongs to the fixture rather than to Fresh(), so the stored data outlives any single
    // manager within a test.
    MemoryPrefStore prefs;
};

TEST_F(LevelManagerTest, FreshProfileOpensOnlyTheFirstLevel) {
    LevelManager m = Fresh();
    EXPECT_EQ(m.GetLevelStars({"Forest", 0}), 0);
    EXPECT_EQ(m.GetLevelStars({"Forest", 1}), -1);
    // The four locked levels hold -1 and are left out of the sum, which would otherwise be -4.
    EXPECT_EQ(m.CalculateLocationStars("Forest"), 0);
    const auto first = m.GetFirstLevelData();
    EXPECT_EQ(first.stars, 0);
    EXPECT_EQ(first.coords, (LevelCoords{"Forest", 0}));
    ASSERT_TRUE(first.levelConfig.has_value());
    EXPECT_EQ(first.levelConfig->generalData.threeStarsValue, 30);
}

TEST_F(LevelManagerTest, OpeningTheNextLevel) {
    LevelManager m = Fresh(3);
    EXPECT_TRUE(m.TryOpenNextLevel({"Forest", 0}));
    EXPECT_EQ(m.GetLevelStars({"Forest", 1}), 0);
    EXPECT_FALSE(m.TryOpenNextLevel({"Forest", 0})) << "already open";
    // Order matters here: level 2 is still locked at this point. Once the next call opens it, the
    // same request fails for another reason, that no level follows it.
    EXPECT_FALSE(m.TryOpenNextLevel({"Forest", 2})) << "a locked level opens nothing";
    EXPECT_TRUE(m.TryOpenNextLevel({"Forest", 1}));
    EXPECT_FALSE(m.TryOpenNextLevel({"Forest", 2})) << "the last level";
    EXPECT_EQ(m.GetLevelStars({"Forest", 3}), -1);
    EXPECT_TRUE(m.NextLevelExist({"Forest", 1}));
    EXPECT_FALSE(m.NextLevelExist({"Forest", 2}));
    // The coordinates are simply one index further, with no check against the three configured
    // levels; NextLevelExist is what tells whether such a level is there.
    EXPECT_EQ(m.GetNextLevelCoords({"Forest", 2}), (LevelCoords{"Forest", 3}));
}

TEST_F(LevelManagerTest, LevelPastTheConfiguredOnesHasNoConfigAndIsLocked) {
    LevelManager m = Fresh(2);
    const auto data = m.GetLevelData({"Forest", 7});
    EXPECT_FALSE(data.levelConfig.has_value());
    EXPECT_EQ(data.stars, -1);
    EXPECT_EQ(m.GetAllLevelsData("Forest").size(), 2u);
}

TEST_F(LevelManagerTest, OpenAllLevelsKeepsWonStars) {
    LevelManager m = Fresh(6);
    m.SetLevelStars(3, {"Forest", 0});
    m.SetLevelStars(2, {"Forest", 1});
    m.SetLevelStars(1, {"Forest", 2});
    m.OpenAllLevels("Forest");
    const int expected[] = {3, 2, 1, 0, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.GetLevelStars({"Forest", i}), expected[i]) << i;
    EXPECT_EQ(m.CalculateLocationStars("Forest"), 6);
}

TEST_F(LevelManagerTest, OnlyForestHasARecord) {
    LevelManager m = Fresh();
    // Stones has two configured levels, so these throws come from the missing star record, not
    // from the configuration. Only the star sum tolerates that and gives 0.
    EXPECT_THROW(m.GetLevelStars({"Stones", 0}), std::invalid_argument);
    EXPECT_THROW(m.SetLevelStars(1, {"Stones", 0}), std::invalid_argument);
    EXPECT_THROW(m.GetAllLevelsData("Stones"), std::invalid_argument);
    EXPECT_THROW(m.TryOpenNextLevel({"Stones", 0}), std::invalid_argument);
    EXPECT_EQ(m.CalculateLocationStars("Stones"), 0);
    try {
        m.LevelsCount("Castle");
        FAIL() << "no levels of Castle";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Can't find levels of Castle location");
    }
}

TEST_F(LevelManagerTest, StarsSurviveSaveAndLoad) {
    {
        LevelManager m = Fresh();
        m.SetLevelStars(2, {"Forest", 0});
        m.TryOpenNextLevel({"Forest", 0});
        m.Save();
    }
    // Built without Fresh(), whose reset would replace the loaded stars with the default ones.
    LevelManager again(prefs, Config(5));
    again.Load();
    EXPECT_EQ(again.GetLevelStars({"Forest", 0}), 2);
    EXPECT_EQ(again.GetLevelStars({"Forest", 1}), 0);
    EXPECT_EQ(again.GetLevelStars({"Forest", 2}), -1);
}

// Regression: a level played before it was reached (--play level:L:N) and won left gaps in the
// record (_keys [0, 8, 9]). The levels below it are filled in as locked.
TEST_F(LevelManagerTest, AStarWrittenPastTheOpenLevelsLeavesNoGap) {
    LevelManager m = Fresh(12);
    m.SetLevelStars(2, {"Forest", 8});
    m.TryOpenNextLevel({"Forest", 8});
    // Stars of -1 can't prove an entry exists, since an index past the last level also reads as
    // -1; HasEntry tells the two apart.
    for (int i = 0; i <= 9; ++i) EXPECT_TRUE(m.HasEntry({"Forest", i})) << i;
    EXPECT_FALSE(m.HasEntry({"Forest", 10}));
    EXPECT_EQ(m.GetLevelStars({"Forest", 0}), 0) << "kept";
    for (int i = 1; i < 8; ++i) EXPECT_EQ(m.GetLevelStars({"Forest", i}), -1) << i;
    EXPECT_EQ(m.GetLevelStars({"Forest", 8}), 2);
    EXPECT_EQ(m.GetLevelStars({"Forest", 9}), 0);
    // The record is 0, seven times -1, 2 and 0. Adding the locked entries as they stand would give
    // -5.
    EXPECT_EQ(m.CalculateLocationStars("Forest"), 2);
}

TEST(LevelCoordsTest, NamesCountFromOne) {
    EXPECT_EQ((LevelCoords{"Forest", 0}).LevelName(), "Forest 1");
    EXPECT_EQ((LevelCoords{"Forest", 2}).LevelName(), "Forest 3");
    EXPECT_EQ((LevelCoords{"Forest", 2}).LevelNormalize(), 3);
}

} // namespace
