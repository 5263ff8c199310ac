/*
 * Sends events through the analytics manager, its level progression and the progress adapter, and
 * compares the JSON lines they leave in a file with literal text. The fixture gives a test its own
 * folder and a service whose clock stands at 7.0, so whole lines can be compared once that fixed
 * head is cut off. A test builds a manager or adapter over this service, makes its calls, then
 * reads the file back through Lines(). The social manager test uses no file and looks at the
 * captured log instead.
 */
#include "LogCapture.h"
#include "analytics/AnalyticEvents.h"
#include "analytics/AnalyticManager.h"
#include "analytics/ProgressAnalytic.h"
#include "analytics/SocialManager.h"
#include "platform/assets/Config.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/SocialService.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace Pellix;
using namespace Pellix::Global;
namespace fs = std::filesystem;

namespace {

class AnalyticManagerTest : public ::testing::Test {
protected:
    // The quiet switch is global to the process, so the destructor turns it off again for the
    // tests that follow.
    AnalyticManagerTest() { Engine::Log::SetQuiet(true); }
    ~AnalyticManagerTest() override {
        Engine::Log::SetQuiet(false);
        fs::remove_all(dir);
    }
    // The lines written so far, with the time stamp cut off ("t" is the clock's business).
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            // The head must match the fixed clock's output exactly. A line starting {"t": 7.0,
            // "service" comes back as {"service". A wrong head is reported but does not stop the
            // loop, and a line shorter than the head makes substr throw.
            const std::string head = "{\"t\": 7.0, ";
            EXPECT_EQ(line.rfind(head, 0), 0u) << line;
            lines.push_back("{" + line.substr(head.size()));
        }
        return lines;
    }
    static fs::path TestDir() {
        // The process id keeps parallel runs apart and the test name keeps tests of one run apart.
        // The name is read from the running test, so this must be called while a test is active,
        // as fixture construction is.
        fs::path d = fs::temp_directory_path() / ("pellix-analytic-" + std::to_string(getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(d);
        return d;
    }
    // Members are initialised in declaration order: path needs dir, and file needs path, so these
    // three lines must keep their order.
    fs::path dir = TestDir();
    std::string path = (dir / "analytics.jsonl").string();
    Engine::AnalyticsService file{path, [] { return 7.0; }};
};

} // namespace

TEST_F(AnalyticManagerTest, EveryCatalogueEventHasItsNameParametersAndTypes) {
    using namespace AnalyticEvents;
    // Each pair holds an event and the rest of its line after the service member. The rows also
    // pin the number formats: a bool is written as 0 or 1, a cost of 2.0 keeps its decimal point,
    // and an event without parameters has no "params" member at all.
    const std::pair<AnalyticEvent, std::string> cases[] = {
        {StartPlayLevel("Forest", 1), R"("name": "start_play_level", "params": {"location": "Forest", "level": 1}})"},
        {StartPlayEndless("Stones"), R"("name": "start_play_endless", "params": {"location": "Stones"}})"},
        {GameDeathLevel("Golem", 40, 5, 1, "Forest", 3),
         R"("name": "game_death_level", "params": {"type": "Golem", "score": 40, "coins": 5, "gems": 1, "location": "Forest", "level": 3}})"},
        {GameDeathEndless("WrongStack", 17, 2, false),
         R"("name": "game_death_endless", "params": {"type": "WrongStack", "score": 17, "coins": 2, "hasLife": 0}})"},
        {GameDeathEndless("Fall", 1, 0, true),
         R"("name": "game_death_endless", "params": {"type": "Fall", "score": 1, "coins": 0, "hasLife": 1}})"},
        {GameWinLevel("Forest", 2, 90, 12, 3, 2),
         R"("name": "game_win_level", "params": {"location": "Forest", "level": 2, "score": 90, "coins": 12, "gems": 3, "stars": 2}})"},
        {NewHighscore(250, "Castle"), R"("name": "new_highscore", "params": {"highscore": 250, "location": "Castle"}})"},
        {AdWatch(30, 1), R"("name": "ad_watch", "params": {"coins": 30, "crystals": 1}})"},
        {BuyBoost(Boosts::BOOST_TYPE::HEALTH, 0), R"("name": "buy_boost", "params": {"boost": "HEALTH", "level": 0}})"},
        {BuyRune(Runes::RUNE_TYPE::Skeleton), R"("name": "buy_rune", "params": {"rune": "Skeleton"}})"},
        {BuyLocation("Stones"), R"("name": "buy_location", "params": {"location": "Stones"}})"},
        {CrystalExchange(5, 500), R"("name": "crystal_exchange", "params": {"crystals": 5, "coins": 500}})"},
        {Donate(2.0, 100), R"("name": "donate", "params": {"cost": 2.0, "crystals": 100}})"},
        {Donate(0.99, 20), R"("name": "donate", "params": {"cost": 0.99, "crystals": 20}})"},
        {Resurrect(3), R"("name": "resurrect", "params": {"crystals": 3}})"},
        {TutorialPhaseDone(Tutor::TutorialPhase::Greeting), R"("name": "tutorial_phase", "params": {"phase": "Greeting"}})"},
        {Bare(INTER_SHOW_1), R"("name": "inter_show_1"})"},
        {Bare(REWARD_EARN_5), R"("name": "reward_earn_5"})"},
    };
    AnalyticManager manager(false, file);
    EXPECT_EQ(manager.ServiceCount(), 1u);
    std::vector<std::string> expected;
    for (const auto& [event, tail] : cases) {
        manager.LogEvent(event);
        // The tails carry the closing brace but not the opening one, so prefix and tail together
        // make one full object.
        expected.push_back(R"({"service": "events", )" + tail);
    }
    // Comparing the whole list also checks the order and that each event gave exactly one line.
    EXPECT_EQ(Lines(), expected);
}

TEST_F(AnalyticManagerTest, IgnoredEventsReachNoService) {
    AnalyticManager manager(true, file);
    EXPECT_EQ(manager.ServiceCount(), 0u);
    manager.LogEvent(AnalyticEvents::StartPlayLevel("Forest", 1));
    // The progression can still be called when events are ignored, but a start leaves it not
    // started, so the stop below has nothing to end.
    manager.LevelProgression().StartLevel({"Forest", 0});
    EXPECT_FALSE(manager.LevelProgression().IsLevelStarted());
    manager.LevelProgression().StopLevel({false, true, 1, 1, 1});
    // A file that was never created also reads as an empty list.
    EXPECT_TRUE(Lines().empty());
}

TEST_F(AnalyticManagerTest, OneProgressionPerLevelAttempt) {
    AnalyticManager manager(false, file);
    LevelProgression& progression = manager.LevelProgression();
    progression.StopLevel({false, true, 1, 1, 1}); // nothing started: ignored
    // Repeated starts of the level already running count as one attempt and write a single "start"
    // line.
    for (int restart = 0; restart < 3; ++restart) progression.StartLevel({"Forest", 2});
    EXPECT_TRUE(progression.IsLevelStarted());
    // The level index counts from 0 and the reported name from 1, so index 2 gives "Forest 3".
    EXPECT_EQ(progression.LastLevelName(), "Forest 3");
    progression.StopLevel({.playerExit = false, .isComplete = true, .score = 40, .gems = 0, .stars = 2});
    progression.StopLevel({false, true, 99, 99, 3}); // already ended
    progression.StartLevel({"Forest", 3});
    progression.StopLevel({.playerExit = true}); // left through the in-run menu
    // Four starts and four stops leave four lines, one start and one end for each of the two
    // attempts. Only the completed attempt carries "spent" and "earned"; the one the player left
    // has just "complete": false.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           R"({"service": "progression", "name": "start", "progression": "Forest 3"})",
                           R"({"service": "progression", "name": "end", "progression": "Forest 3", "complete": true, "spent": {"score": 40, "gems": 0}, "earned": {"stars": 2}})",
                           R"({"service": "progression", "name": "start", "progression": "Forest 4"})",
                           R"({"service": "progression", "name": "end", "progression": "Forest 4", "complete": false})",
                       }));
}

TEST_F(AnalyticManagerTest, ProgressAdapterValidatesKeysAndTypes) {
    const nlohmann::json good = {{"appKey", "0f8fad5b-d9cb-469f-a165-70867728950e"},
                                 {"secretKey", "a12231e98423790fa70c83313aaf2de8"}};
    // Here the adapter is used without a manager. It writes under the "progression" service, while
    // the manager's catalogue events above went under "events".
    ProgressAnalytic adapter(file, ProgressAnalytic::Keys::FromConfig(Engine::ConfigNode(good, "A.json", "$")));
    adapter.LogEvent("custom", std::vector<AnalyticParameter>{{"n", 1}});
    EXPECT_EQ(Lines(), std::vector<std::string>{R"({"service": "progression", "name": "custom", "params": {"n": 1}})"});

    AnalyticParameter odd("odd", 1);
    // The constructor is given no type, so a valid parameter is made first and its type is then
    // overwritten with a value the adapter has to refuse.
    odd.Type = static_cast<ParameterType>(7);
    EXPECT_THROW(adapter.LogEvent("bad", std::vector<AnalyticParameter>{odd}), std::invalid_argument);

    // The last row has the right length but the wrong characters, so a check of the length alone
    // would let it through.
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"appKey", "not-a-uuid"},
                                     {"secretKey", "short"}, {"secretKey", std::string(32, '-')}}) {
        // Starting from the good keys and changing one value means that an error can only come
        // from that value.
        nlohmann::json bad = good;
        bad[key] = value;
        // A plain try block is used because the path inside the exception matters too: a bad
        // "appKey" must be reported as "$.appKey".
        try {
            (void)ProgressAnalytic::Keys::FromConfig(Engine::ConfigNode(bad, "A.json", "$"));
            ADD_FAILURE() << key << " " << value;
        } catch (const Engine::ConfigError& e) {
            EXPECT_EQ(e.JsonPath(), "$." + key);
        }
    }
}

TEST(SocialManagerTest, ReportsActivationOnInitialisation) {
    // The capture comes first so that it is in place when the constructors below run. Building the
    // manager is enough to activate the app; no other call is made.
    TestSupport::LogCapture log;
    Engine::SocialService service;
    SocialManager manager(service);
    EXPECT_EQ(service.Activations(), 1);
    EXPECT_NE(Engine::Log::Captured().find("[SocialService] app activated"), std::string::npos);
}
