#include "EngineFixture.h"

#include "platform/core/Random.h"
#include "run/GameLocationManager.h"
#include "store/LocationConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Pellix::Engine::Random;
using Pellix::Game::GameLocationManager;

std::vector<std::string> Order(const GameLocationManager& manager) {
    std::vector<std::string> ids;
    for (const auto& l : manager.Locations()) ids.push_back(l.id);
    return ids;
}

// Every run's order of locations comes from the random state at its start alone: a run after
// any number of runs in the same scene draws the order a scene's first run draws (a kept run
// watched again goes through the same locations).
TEST_F(EngineTest, EachRestartDrawsTheOrderFromTheRandomStateAlone) {
    for (const char* playing : {"Stones", "Castle"}) {
        SCOPED_TRACE(playing);
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            Random::Seed(seed);
            GameLocationManager fresh(Pellix::Locations::LocationConfig::LoadConfig(), std::string(playing));
            const std::vector<std::string> first = Order(fresh);
            EXPECT_EQ(first.back(), playing) << "every run starts in the playing location";
            GameLocationManager used(Pellix::Locations::LocationConfig::LoadConfig(), std::string(playing));
            for (int run = 0; run < static_cast<int>(seed); ++run) used.Restart();
            Random::Seed(seed);
            GameLocationManager again(Pellix::Locations::LocationConfig::LoadConfig(), std::string(playing));
            Random::Seed(seed);
            used.Restart();
            EXPECT_EQ(Order(used), first) << "seed " << seed;
            EXPECT_EQ(Order(again), first) << "seed " << seed;
        }
    }
}

} // namespace
