// A first-time player's whole path through the real game, from the privacy notice to the end of
// the tutorial, with the profile (read back by the project's standard-tools reader) and the
// analytics file checked after each phase.
#include "EngineFixture.h"
#include "LogCapture.h"
#include "ProcessRunner.h"
#include "tutorial/TutorialRunPlayer.h"

#include "GameModule.h"
#include "app/Main.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"
#include "run/GameHandler.h"
#include "bot/Autoplay.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Pellix;

class FirstTimePlayerTest : public EngineTest {
protected:
    void SetUp() override {
        dir = TestSupport::FreshTempDir("first-time-player");
        Engine::HostOptions options;
        options.headless = true;
        options.profileDir = dir;
        MakeGameModule().start(rt, options);
        // The service root is made on the first frame: on this profile folder.
        Global::MainSettings settings = Global::Main::Settings();
        settings.profileDir = dir;
        Global::Main::Configure(std::move(settings));
    }
    void TearDown() override {
        owned.reset();
        Global::Main::Configure({});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string SceneName() { return Engine::SceneManager::ActiveScene().Name(); }
    bool Showing(const std::string& path) {
        Engine::GameObject* object = Engine::SceneManager::ActiveScene().Find(path);
        return object && object->ActiveInHierarchy();
    }
    // Waits (up to maxFrames) for the widget to show, looks at it for half a second, presses it.
    void Press(const std::string& path, int maxFrames = 60 * 10) {
        for (int i = 0; i < maxFrames && !Showing(path); ++i) Step();
        ASSERT_TRUE(Showing(path)) << path << " never showed in " << SceneName();
        Step(30);
        std::string why;
        ASSERT_TRUE(Engine::UI::ClickWidgetAtPath(path, why)) << why;
        Step();
    }
    void WaitForScene(const std::string& name, int maxFrames = 60 * 10) {
        for (int i = 0; i < maxFrames && SceneName() != name; ++i) Step();
        ASSERT_EQ(SceneName(), name);
    }
    // The analytics events written since the last call, as "name" or "name:param".
    std::vector<std::string> NewEvents() {
        std::ifstream file(dir + "/analytics.jsonl");
        std::vector<std::string> all;
        for (std::string line; std::getline(file, line);) {
            const auto event = nlohmann::json::parse(line);
            if (event.value("service", "") != "events") continue;
            std::string text = event["name"];
            if (event.contains("params")) {
                for (const char* key : {"phase", "location", "boost"}) {
                    if (event["params"].contains(key)) text += ":" + event["params"][key].get<std::string>();
                }
            }
            all.push_back(text);
        }
        std::vector<std::string> fresh(all.begin() + static_cast<long>(std::min(seen, all.size())), all.end());
        seen = all.size();
        return fresh;
    }
    static bool Has(const std::vector<std::string>& events, const std::string& event) {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    std::map<std::string, std::string> Profile() { return TestSupport::InspectProfile(dir); }

    std::string dir;
    size_t seen = 0;
};

TEST_F(FirstTimePlayerTest, FromThePrivacyNoticeToTheEndOfTheTutorial) {
    TestSupport::LogCapture log;
    // Privacy, then level 1 with its tap hint and message, played by the careful bot.
    Press("Transfer/PrivacyWindow/ConfirmButton");
    WaitForScene("Game");
    Scenes::Autoplay bot(1, 0.0f);
    bool hinted = false, messaged = false;
    for (int i = 0; i < 60 * 120 && SceneName() == "Game"; ++i) {
        hinted = hinted || Showing("Game/UI/TutorialHint");
        messaged = messaged || Showing("Game/UI/TutorialInfo");
        Game::GameHandler* handler = Game::GameHandler::Instance();
        // Level 1 won: the player goes to the menus instead of the next level.
        if (handler && handler->GameEnd() && Showing("Game/UI/ScoreLevelMenu/ExitButton")) {
            Press("Game/UI/ScoreLevelMenu/ExitButton");
            break;
        }
        bot.BeforeFrame();
        Step();
    }
    EXPECT_TRUE(hinted);
    EXPECT_TRUE(messaged);
    WaitForScene("Menu");
    std::vector<std::string> events = NewEvents();
    EXPECT_TRUE(Has(events, "start_play_level:Forest")) << ::testing::PrintToString(events);
    EXPECT_TRUE(Has(events, "game_win_level:Forest"));
    auto profile = Profile();
    EXPECT_EQ(profile["TutorPhase"], "0");
    const int levelCoins = std::stoi(profile["Coins"]);

    // The greeting.
    Press("Menu/Tutorial/Message/OkButton");
    Step(60);
    EXPECT_EQ(NewEvents(), std::vector<std::string>{"tutorial_phase:Greeting"});
    EXPECT_EQ(Profile()["TutorPhase"], "1");

    // The highlighted Play buttons lead to the tutorial run; played through, it pays its prize.
    Press("Menu/MainMenu/PlayButton");
    Press("Menu/LocationMenu/PlayButton");
    WaitForScene("Game");
    for (int i = 0; i < 60 && !Game::GameHandler::Instance(); ++i) Step();
    ASSERT_NE(Game::GameHandler::Instance(), nullptr);
    ASSERT_TRUE(Game::GameHandler::Instance()->TutorialLocation());
    TestSupport::TutorialRunPlayer player([this](int frames) { Step(frames); });
    for (int i = 0; i < 60 * 120 && !Showing("Game/UI/PrizeWindow/OkButton"); ++i) player.Act();
    EXPECT_EQ(player.pausedWithHint, (std::set<std::string>{"down", "up"}));
    Press("Game/UI/PrizeWindow/OkButton"); // the coins
    Press("Game/UI/PrizeWindow/OkButton"); // the crystal
    WaitForScene("Menu");
    EXPECT_EQ(NewEvents(), std::vector<std::string>{"tutorial_phase:GameTutor"});
    profile = Profile();
    EXPECT_EQ(profile["TutorPhase"], "2");
    EXPECT_EQ(profile["Coins"], std::to_string(levelCoins + 400 + 80)) << "the second location's price and the repair boost's";
    EXPECT_EQ(profile["Crystals"], "1");

    // The second location: the arrow towards it, then its buy button.
    Press("Menu/MainMenu/PlayButton");
    Press("Menu/LocationMenu/Window/RightArrow");
    Press("Menu/LocationMenu/PlayButton");
    Step(60);
    EXPECT_EQ(NewEvents(), std::vector<std::string>{"buy_location:Stones"});
    profile = Profile();
    EXPECT_EQ(profile["TutorPhase"], "3");
    EXPECT_EQ(profile["Location"], "Stones");
    EXPECT_EQ(profile["Coins"], std::to_string(levelCoins + 80));

    // The repair boost: back, the shop, its action button; then the closing text.
    Press("Menu/LocationMenu/BackButton");
    Press("Menu/MainMenu/ShopButton");
    Press("Menu/ShopMenu/BuyButton");
    Step(60);
    EXPECT_EQ(NewEvents(), std::vector<std::string>{"buy_boost:REPAIR"});
    profile = Profile();
    EXPECT_EQ(profile["TutorPhase"], "4");
    EXPECT_EQ(profile["Boosts"], R"({"_keys":[1,2,3],"_values":[-1,0,-1]})");
    EXPECT_EQ(profile["Coins"], std::to_string(levelCoins));

    Press("Menu/Tutorial/Message/OkButton");
    Step(60);
    EXPECT_EQ(NewEvents(), std::vector<std::string>{"tutorial_phase:EndText"});
    EXPECT_EQ(Profile()["TutorPhase"], "5");
    EXPECT_FALSE(Showing("Menu/Tutorial/SkipButton")) << "the overlay is gone";
    EXPECT_EQ(log.Lines().find("no tutorial step named"), std::string::npos);
    EXPECT_EQ(log.Lines().find("missing reference"), std::string::npos) << log.Lines();
}

} // namespace
