#include "EngineFixture.h"

#include "app/Main.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "run/GameHandler.h"
#include "scenes/DevEntry.h"
#include "scenes/GameScene.h"
#include "store/GameStore.h"

namespace {

using namespace Pellix;

// With no input at all the character walks off the end of the stacked bridge.
TEST_F(EngineTest, GameSceneWithoutInputEndsByAFall) {
    Global::Main::Configure({});
    Scenes::ApplyPlayOption("endless:Forest", Global::Main::Instance().Store());
    rt.RegisterScene("Game", Scenes::BuildGameScene);
    rt.LoadSceneNow("Game");
    std::vector<Game::DeathType> deaths;
    Step();
    Game::GameHandler* handler = Game::GameHandler::Instance();
    ASSERT_NE(handler, nullptr);
    auto connection = handler->OnRunEnded.Subscribe([&](Game::DeathType t, bool) { deaths.push_back(t); });
    // Stops at the first death, or after 1200 frames (20 s), so a run that never ends fails
    // instead of hanging.
    for (int i = 0; i < 20 * 60 && deaths.empty(); ++i) Step();
    ASSERT_FALSE(deaths.empty());
    EXPECT_EQ(deaths[0], Game::DeathType::Fall);
}

TEST(DevEntryTest, BadPlayValuesAreRefusedWithTheirReason) {
    // In order: no location, an unknown one, a negative index, one too large, a non-number, and an
    // unknown mode.
    for (const char* bad : {"endless", "endless:Nowhere", "level:Forest:-1", "level:Forest:999", "level:Forest:x", "menu"}) {
        SCOPED_TRACE(bad);
        Engine::Runtime rt;
        Global::Main::Configure({});
        EXPECT_THROW(Scenes::ApplyPlayOption(bad, Global::Main::Instance().Store()), std::invalid_argument);
    }
}

// Regression: deaths of cause None (a ghost names none) were left out of --stats, so a session's
// causes added up to fewer than its ended runs.
TEST(RunStatsTest, EveryCauseOfDeathIsCountedNoneToo) {
    Scenes::RunStats s;
    s.runsEnded = 5;
    s.levelsCompleted = 1;
    s.deaths[static_cast<size_t>(Game::DeathType::None)] = 2;
    s.deaths[static_cast<size_t>(Game::DeathType::Stone)] = 2;
    nlohmann::ordered_json stats;
    s.AddTo(stats);
    EXPECT_EQ(stats["deaths"]["None"], 2);
    EXPECT_EQ(stats["deaths"]["Stone"], 2);
    int sum = 0;
    for (const auto& [cause, n] : stats["deaths"].items()) sum += n.get<int>();
    EXPECT_EQ(sum + stats["levelsCompleted"].get<int>(), stats["runsEnded"].get<int>());
}

} // namespace
