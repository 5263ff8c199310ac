/*
 * Drives a BoostActivator against an in-memory store and fresh life and coin counters, so each
 * test sees just the effect of its own boosts. A test sets the bought level and mode in the store,
 * activates a boost, then reads the counters, the recorded stack requests or the global time
 * scale. Slow-downs run as scheduler routines, so they advance only through Step, and frames stand
 * for time at 60 per second. The time scale is shared by every routine.
 */
#include "EngineFixture.h"

#include "content/BoostActivator.h"
#include "content/RunCounters.h"
#include "platform/assets/Config.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/routines/TaskManager.h"
#include "store/GameStore.h"

#include <memory>
#include <vector>

namespace {

using namespace Pellix;
using Boosts::BOOST_TYPE;
using Engine::RoutineScheduler;
using Engine::Time;
using Game::BoostActivator;

// boostValue = 100 x kind + 10 x level: every value tells where it came from.
Boosts::BoostConfig TestConfig() {
    // All three kinds are built because FromConfig expects a complete set. REPAIR is kind 2, for
    // example, so its level 1 carries 100 * 2 + 10 * 1 = 210.
    nlohmann::json root = {{"boosts", nlohmann::json::array()}};
    for (const char* name : {"HEALTH", "REPAIR", "TIME"}) {
        const int kind = static_cast<int>(*Boosts::ParseBoostType(name));
        nlohmann::json levels = nlohmann::json::array();
        for (int level = 0; level < 3; ++level) {
            levels.push_back({{"boostValue", 100 * kind + 10 * level}, {"coinCost", 10 + level}, {"description", "d"}});
        }
        root["boosts"].push_back({{"type", name}, {"name", "n"}, {"icon", "i"}, {"levels", levels}});
    }
    return Boosts::BoostConfig::FromConfig(Engine::ConfigNode(root, "test", "$"));
}

// The activator works on the fixture's own store and counters, so a change made through SetLevel
// after construction is seen by the next call.
class BoostActivatorTest : public EngineTest {
protected:
    BoostActivatorTest() {
        activator = std::make_unique<BoostActivator>(store, life, coins, [this](int n) { stacked.push_back(n); },
                                                     TestConfig());
    }
    void SetLevel(BOOST_TYPE type, int level) { store.Boosts().Value().Set(type, level); }
    bool Running(Engine::RoutineHandle h) const { return RoutineScheduler::Instance().Running(h); }
    // Frames until the latest slow-down ends, pausing it for pauseFrames from frame pauseAt.
    int FramesToEnd(int pauseAt, int pauseFrames) {
        // The handle is read right after activation because the activator keeps only the latest
        // one.
        activator->ActivateBoost(BOOST_TYPE::TIME);
        const Engine::RoutineHandle h = activator->SlowDownHandle();
        int frames = 0;
        // The cap keeps a slow-down that never ends from hanging the test.
        while (Running(h) && frames < 2000) {
            // A pauseAt of -1 matches no frame, which gives the unpaused baseline.
            if (frames == pauseAt) {
                const float kept = Time::TimeScale();
                Time::SetTimeScale(0);
                // Paused frames are counted too, so a run paused for 90 frames should come out 90
                // longer. This also moves frames past pauseAt, so the pause happens once.
                for (int i = 0; i < pauseFrames; ++i, ++frames) {
                    Step();
                    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the slow-down must not unpause, frame " << frames;
                }
                // The scale from before the pause is put back, as the routine may be in the middle
                // of a ramp.
                Time::SetTimeScale(kept);
            }
            Step();
            ++frames;
        }
        EXPECT_EQ(Time::TimeScale(), 1.0f);
        return frames;
    }

    Engine::MemoryPrefStore prefs;
    Global::GameStore store{prefs, 0};
    Game::LifeManager life;
    Game::CoinManager coins;
    std::vector<int> stacked;
    // Declared last and so destroyed first, before the store, counters and list it uses.
    std::unique_ptr<BoostActivator> activator;
};

// GetBoostLevel reports the stored level untouched even where GetBoostValue falls back: TIME
// bought at 7 yields 320, the value of level 2, while its level still reads 7.
TEST_F(BoostActivatorTest, BoostValueFollowsModeTutorialAndBoughtLevel) {
    struct Case {
        BOOST_TYPE type;
        int bought;
        bool level, tutorial;
        int expected;
    };
    const Case cases[] = {
        {BOOST_TYPE::HEALTH, 2, false, false, 120}, // endless: the bought level
        {BOOST_TYPE::HEALTH, -1, true, false, 100}, // level mode, never bought: first level
        {BOOST_TYPE::TIME, 0, true, false, 300},
        {BOOST_TYPE::TIME, 1, true, false, 310},
        {BOOST_TYPE::REPAIR, 2, false, true, 3},    // tutorial run: always 3
        {BOOST_TYPE::REPAIR, -1, true, true, 3},
        {BOOST_TYPE::REPAIR, 1, true, false, 210},
        {BOOST_TYPE::TIME, 7, false, false, 320},   // beyond the asset: logged, last level
        {BOOST_TYPE::HEALTH, -1, false, false, 100}, // endless, not bought: logged, first level
    };
    // The store carries over between cases, so each one sets the level and both flags again.
    for (const Case& c : cases) {
        SetLevel(c.type, c.bought);
        store.SetIsPlayLevel(c.level);
        store.SetTutorialLocation(c.tutorial);
        EXPECT_EQ(activator->GetBoostValue(c.type), c.expected)
            << Boosts::ToString(c.type) << " bought " << c.bought << " level " << c.level << " tutorial " << c.tutorial;
        EXPECT_EQ(activator->GetBoostLevel(c.type), c.bought);
    }
}

TEST_F(BoostActivatorTest, HealthGrantsTheLifeAndRepairStacksTheConfiguredCount) {
    SetLevel(BOOST_TYPE::REPAIR, 1);
    activator->ActivateBoost(BOOST_TYPE::HEALTH);
    EXPECT_TRUE(life.HasLife());
    activator->ActivateBoost(BOOST_TYPE::REPAIR);
    activator->ActivateBoost(BOOST_TYPE::NONE);
    // One entry shows that only REPAIR reached the stack callback, and that NONE did nothing
    // there.
    EXPECT_EQ(stacked, (std::vector<int>{210}));
    EXPECT_EQ(coins.Coin(), 0);
    // The handle stays null until a TIME boost starts a slow-down.
    EXPECT_TRUE(activator->SlowDownHandle().IsNull());
}

TEST_F(BoostActivatorTest, TimeBoostPaysLevelPlusOneCoinsAtOnce) {
    for (int level : {0, 2}) {
        coins.Restart();
        SetLevel(BOOST_TYPE::TIME, level);
        activator->ActivateBoost(BOOST_TYPE::TIME);
        EXPECT_EQ(coins.Coin(), level + 1);
        // The configured values would hold the slow-down for 300 or 320 seconds, so it is cut
        // short before the next round.
        activator->Reset();
    }
}

TEST_F(BoostActivatorTest, SlowDownRampsHoldsInRealSecondsAndEndsAtOne) {
    // The routine is started directly, with a two-second hold, so neither the store nor the
    // configured values play a part.
    const Engine::RoutineHandle h = Tasks::TaskManager::StartTask(BoostActivator::SlowDown(2.0f, 1, coins));
    std::vector<float> scales;
    // scales[f] is the scale after f steps. Five seconds cover the whole course of 60 frames down,
    // 120 held and 60 up, with a second to spare.
    for (int frame = 0; frame < 60 * 5; ++frame) {
        scales.push_back(Time::TimeScale());
        Step();
    }
    EXPECT_FALSE(Running(h));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // Down over one real second, monotonically.
    for (int f = 1; f < 60; ++f) EXPECT_LE(scales[f], scales[f - 1]) << f;
    EXPECT_GT(scales[30], 0.5f);
    EXPECT_LT(scales[30], 1.0f);
    // Held at the bottom for two real seconds (game time runs at half speed meanwhile).
    for (int f = 62; f < 60 + 120; ++f) EXPECT_EQ(scales[f], BoostActivator::slowDownTimeValue) << f;
    // Back up within the following second.
    EXPECT_GT(scales[60 + 120 + 30], 0.5f);
    // Frame 240 is the nominal end; four more allow for rounding at the phase changes.
    EXPECT_EQ(scales[60 + 120 + 64], 1.0f);
}

TEST_F(BoostActivatorTest, SlowDownWaitsOutAPauseInEveryPhase) {
    // A two-second hold keeps the runs short.
    nlohmann::json root = {{"boosts", nlohmann::json::array()}};
    for (const char* name : {"HEALTH", "REPAIR", "TIME"}) {
        root["boosts"].push_back({{"type", name},
                                  {"name", "n"},
                                  {"icon", "i"},
                                  {"levels", {{{"boostValue", 2}, {"coinCost", 1}, {"description", "d"}}}}});
    }
    // Replaces the fixture's activator, whose shortest TIME hold of 300 seconds is 18000 frames,
    // far over the cap in FramesToEnd. The stack callback can be null because only TIME is
    // activated here.
    activator = std::make_unique<BoostActivator>(
        store, life, coins, nullptr, Boosts::BoostConfig::FromConfig(Engine::ConfigNode(root, "test", "$")));
    SetLevel(BOOST_TYPE::TIME, 0);

    const int baseline = FramesToEnd(-1, 0);
    EXPECT_NEAR(baseline, 60 + 120 + 60, 4);
    for (int pauseAt : {20, 100, 200}) { // ramp down, hold, ramp up
        SCOPED_TRACE(pauseAt);
        // Compared with the measured baseline, not a fixed 240, so rounding in the ramps cancels
        // out. Each paused run should take about 330 frames.
        EXPECT_NEAR(FramesToEnd(pauseAt, 90), baseline + 90, 2);
    }
}

TEST_F(BoostActivatorTest, SecondTimeBoostRunsBesideTheFirstAndKeepsOnlyTheNewHandle) {
    SetLevel(BOOST_TYPE::TIME, 0);
    activator->ActivateBoost(BOOST_TYPE::TIME);
    const Engine::RoutineHandle first = activator->SlowDownHandle();
    Step(10);
    activator->ActivateBoost(BOOST_TYPE::TIME);
    const Engine::RoutineHandle second = activator->SlowDownHandle();
    EXPECT_NE(first, second);
    EXPECT_TRUE(Running(first));
    EXPECT_TRUE(Running(second));
    // Each activation at level 0 pays one coin, even while another slow-down runs.
    EXPECT_EQ(coins.Coin(), 2);

    Step(5);
    activator->Reset();
    EXPECT_FALSE(Running(second));
    EXPECT_TRUE(Running(first)); // only the latest slow-down is cut short
    // Reset puts the scale back at once, without waiting for a step, although the first routine is
    // still alive.
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // The activator no longer holds this handle, so the test has to stop the routine itself.
    Tasks::TaskManager::StopTask(first);
}

} // namespace
