// The player models of --bot-skill: when a player expects the swinging platform to line up, the
// named skills, and a perfect player holding an endless run of the real game scene.
#include "EngineFixture.h"
#include "ProcessRunner.h"

#include "GameModule.h"
#include "app/Main.h"
#include "bot/Autoplay.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/host/HostInput.h"
#include "run/GameHandler.h"
#include "scenes/DevEntry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <numeric>
#include <string>

namespace {

using namespace Pellix;

TEST(BotSkillTest, SecondsToLineUpFollowsTheSwingAndItsTurns) {
    struct Case {
        float x;
        bool right;
        float target;
        double seconds; // at speed 2, edge 2
        const char* why;
    };
    const Case cases[] = {
        {0.0f, true, 1.0f, 0.5, "ahead: straight on"},
        {0.0f, false, -1.0f, 0.5, "ahead, moving left"},
        {1.0f, true, 1.0f, 0.0, "in line now"},
        {0.0f, true, -1.0f, (2.0 + 3.0) / 2, "behind: on to the edge and back"},
        {-1.5f, false, 1.0f, (0.5 + 3.0) / 2, "behind, moving left"},
        {1.9f, true, 3.0f, 0.05, "beyond the edge: it lines up best at the turn"},
        {0.0f, true, -3.0f, (2.0 + 4.0) / 2, "beyond the far edge: at the far turn"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Scenes::Autoplay::SecondsToLineUp(c.x, c.right, 2.0f, c.target, 2.0f), c.seconds, 1e-6) << c.why;
    }
    EXPECT_EQ(Scenes::Autoplay::SecondsToLineUp(0.5f, true, 0.0f, 1.0f, 2.0f), 0.0) << "still: nothing to wait for";
}

TEST(BotSkillTest, NamedSkillsGrowSlowerAndLooserFromPerfectToNew) {
    const char* names[] = {"perfect", "skilled", "average", "new"};
    double spread = -1, reaction = -1;
    float miss = -1;
    for (const char* name : names) {
        const auto skill = Scenes::BotSkill::Named(name);
        ASSERT_TRUE(skill.has_value()) << name;
        EXPECT_EQ(skill->name, name);
        EXPECT_GT(skill->timingSigma, spread) << name;
        EXPECT_GT(skill->reaction, reaction) << name;
        EXPECT_GT(skill->firstMissChance, miss) << name;
        spread = skill->timingSigma;
        reaction = skill->reaction;
        miss = skill->firstMissChance;
    }
    const auto perfect = Scenes::BotSkill::Named("perfect");
    EXPECT_EQ(perfect->timingSigma + perfect->reaction + perfect->reactionSigma + perfect->firstMissChance, 0.0);
    EXPECT_FALSE(Scenes::BotSkill::Named("expert").has_value());
    EXPECT_FALSE(Scenes::BotSkill::Named("").has_value());
}

// An unknown skill on the command line is refused with the names it takes.
class BotSkillOptionTest : public EngineTest {
protected:
    ~BotSkillOptionTest() override { Global::Main::Configure({}); }
};

TEST_F(BotSkillOptionTest, UnknownSkillIsRefused) {
    Engine::HostOptions options;
    options.headless = true;
    options.extra = {{"bot-skill", "expert"}};
    try {
        MakeGameModule().start(rt, options);
        ADD_FAILURE() << "an unknown skill was taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("perfect|skilled|average|new"), std::string::npos) << e.what();
    }
}

// The perfect player, through the real game scene and the module's own bot: endless runs and a
// late Forest level without a death or a failed stack. The endless sessions are ones in which a
// bot pressing at fixed distances died (a golem in Castle, a gap in Forest, a fake platform in
// Stones, a stone reaching the character in the air after a jump in Castle).
struct PerfectCase {
    const char* play;
    uint64_t seed;
    int seconds; // of the run; a level is played to its end within them
};

class PerfectPlayerTest : public EngineTest, public ::testing::WithParamInterface<PerfectCase> {
protected:
    void SetUp() override {
        const PerfectCase& c = GetParam();
        dir = TestSupport::FreshTempDir("perfect-player");
        Engine::Random::Seed(c.seed); // the session's own, as --seed gives it
        Engine::HostOptions options;
        options.headless = true;
        options.profileDir = dir;
        options.seed = c.seed;
        options.seedGiven = true;
        options.extra = {{"play", c.play}, {"bot-skill", "perfect"}};
        module = MakeGameModule();
        module.start(rt, options);
        // The bot acts through the host's input, as the host wires it.
        Engine::HostInput::SetHooks(module.click, module.action);
        Engine::HostInput::SetFps(60);
        Global::MainSettings settings = Global::Main::Settings();
        settings.profileDir = dir;
        Global::Main::Configure(std::move(settings));
        bot = module.makeAutoplay(c.seed);
    }
    void TearDown() override {
        bot.reset();
        Engine::HostInput::SetHooks({}, {});
        owned.reset();
        Global::Main::Configure({});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void Frame() {
        Engine::HostInput::SetFrame(frame++);
        bot->BeforeFrame();
        Step();
    }
    std::string dir;
    Engine::GameModule module;
    std::unique_ptr<Engine::IAutoplay> bot;
    uint64_t frame = 0;
};

TEST_P(PerfectPlayerTest, NeverDies) {
    const PerfectCase& c = GetParam();
    ASSERT_NE(bot, nullptr);
    while (frame < 60 * 5 && !Game::GameHandler::Instance()) Frame();
    ASSERT_NE(Game::GameHandler::Instance(), nullptr) << "the run never started";
    const bool level = Game::GameHandler::Instance()->IsPlayLevel();
    const uint64_t until = frame + 60 * static_cast<uint64_t>(c.seconds);
    while (frame < until && !Game::GameHandler::Instance()->GameEnd()) Frame();
    const Game::GameHandler& handler = *Game::GameHandler::Instance();
    EXPECT_EQ(handler.DeathType(), Game::DeathType::None)
        << "died after " << frame / 60.0 << " s: " << Game::ToString(handler.DeathType());
    const Scenes::RunStats& stats = Scenes::RunStats::Current();
    if (level) {
        // The finish: the run is over once the victory has played.
        EXPECT_TRUE(handler.GameEnd()) << "the level was not finished in " << c.seconds << " s";
        for (int wait = 0; wait < 60 * 10 && stats.runsEnded == 0; ++wait) Frame();
        EXPECT_EQ(stats.levelsCompleted, 1);
    } else {
        EXPECT_FALSE(handler.GameEnd());
        EXPECT_GT(stats.idealStacks, c.seconds / 2) << "the bridge was built on, not waited out";
    }
    EXPECT_EQ(std::accumulate(stats.deaths.begin(), stats.deaths.end(), 0), 0);
    EXPECT_EQ(stats.failedStacks, 0);
    EXPECT_EQ(stats.normalStacks, 0) << "every tap lands in the ideal band";
}

INSTANTIATE_TEST_SUITE_P(Sessions, PerfectPlayerTest,
                         ::testing::Values(PerfectCase{"endless:Stones", 3, 60}, PerfectCase{"endless:Castle", 2, 30},
                                           PerfectCase{"endless:Forest", 4, 30}, PerfectCase{"endless:Stones", 9, 50},
                                           PerfectCase{"endless:Castle", 8, 160},
                                           PerfectCase{"level:Forest:27", 1, 200}),
                         [](const ::testing::TestParamInfo<PerfectCase>& info) {
                             std::string name = std::string(info.param.play) + "_seed" + std::to_string(info.param.seed);
                             for (char& ch : name)
                                 if (ch == ':') ch = '_';
                             return name;
                         });

// Where gems are the goal the perfect player takes every one, the flying ones too (it stacks
// towards a gem that flies beside a platform, and back towards the middle after), so three stars
// are within a player's reach: Forest 9 holds three on platforms and three in the air.
class PerfectGemsTest : public PerfectPlayerTest {};

TEST_P(PerfectGemsTest, TakesEveryGem) {
    const PerfectCase& c = GetParam();
    ASSERT_NE(bot, nullptr);
    while (frame < 60 * 5 && !Game::GameHandler::Instance()) Frame();
    ASSERT_NE(Game::GameHandler::Instance(), nullptr) << "the run never started";
    const Game::GameHandler& handler = *Game::GameHandler::Instance();
    ASSERT_TRUE(handler.CurrentLevel().generalData.isGems);
    const int goal = handler.CurrentLevel().generalData.threeStarsValue;
    const uint64_t until = frame + 60 * static_cast<uint64_t>(c.seconds);
    while (frame < until && !handler.GameEnd()) Frame();
    EXPECT_EQ(handler.DeathType(), Game::DeathType::None) << Game::ToString(handler.DeathType());
    const Scenes::RunStats& stats = Scenes::RunStats::Current();
    for (int wait = 0; wait < 60 * 10 && stats.runsEnded == 0; ++wait) Frame();
    EXPECT_EQ(stats.levelsCompleted, 1);
    EXPECT_GE(stats.bestCompletedGems, goal) << "three stars";
    EXPECT_EQ(stats.failedStacks, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, PerfectGemsTest, ::testing::Values(PerfectCase{"level:Forest:8", 1, 120}),
                         [](const ::testing::TestParamInfo<PerfectCase>& info) { return "Forest9_seed" + std::to_string(info.param.seed); });

} // namespace
