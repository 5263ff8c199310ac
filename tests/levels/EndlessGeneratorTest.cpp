/*
 * Asks the endless and level generators of a built run scene for platforms one at a time and
 * checks what comes back. Store data goes in before Build, while counters and the wave
 * subscription are set up after it, ahead of the first request. The endless tests tell platforms
 * apart by object name alone; the level test asks until the waves run out.
 */
#include "run/RunSceneFixture.h"

namespace {

using namespace Pellix;

// Only plain platforms advance the counters; a due boost comes before a due special.
TEST_F(RunSceneTest, EndlessCountersSpaceOutSpecialsAndBoosts) {
    store->Boosts().Value().Set(Boosts::BOOST_TYPE::REPAIR, 0);
    Build();
    // With {2, 2} on both, each falls due after two plain platforms, so the whole sequence can be
    // predicted.
    endless->specialInfo = {2, 2};
    endless->boostInfo = {2, 2};
    endless->specialInfo.Reset();
    endless->boostInfo.Reset();
    auto kind = [](Platforms::Platform* p) {
        const std::string& n = p->GetGameObject().Name();
        return n.find("Boost") != std::string::npos ? 'B' : (n.find("Forest") == 0 && n.find("Platform") != std::string::npos ? 'S' : 'P');
    };
    std::string sequence;
    for (int i = 0; i < 8; ++i) sequence += kind(endless->GeneratePlatform());
    // Both due after two plain platforms: the boost first, the special at the next request, and
    // neither advances the counters.
    EXPECT_EQ(sequence, "PPBSPPBS");
}

TEST_F(RunSceneTest, EndlessWithEveryBoostLockedNeverOffersABoost) {
    Build();
    // With {0, 0} no plain platforms are needed in between, so only the locks can hold a boost
    // back.
    endless->boostInfo = {0, 0};
    endless->boostInfo.Reset();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(endless->GeneratePlatform()->GetGameObject().Name().find("Boost"), std::string::npos);
    }
    EXPECT_EQ(endless->boostInfo.CountValue(), 0);
}

TEST_F(RunSceneTest, LevelWavesReportTheirCountAndRunOut) {
    store->SetIsPlayLevel(true);
    Global::CombineLevelData data;
    data.levelConfig = Levels::LevelConfig{};
    data.levelConfig->levelData.waves.resize(3);
    store->SetLevelData(data);
    std::vector<std::pair<int, int>> waves;
    Build();
    auto connection = level->OnWaveSpawned.Subscribe([&](int n, int total) { waves.emplace_back(n, total); });
    level->Reset();
    EXPECT_NE(level->GeneratePlatform(), nullptr);
    EXPECT_NE(level->GeneratePlatform(), nullptr);
    EXPECT_NE(level->GeneratePlatform(), nullptr);
    // The fourth request adds no pair, so the list below ends at {3, 3}.
    EXPECT_EQ(level->GeneratePlatform(), nullptr);
    EXPECT_EQ(waves, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
}

} // namespace
