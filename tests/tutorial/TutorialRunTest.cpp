// The scripted tutorial run as a player meets it, in the real game scene, played by slides.
#include "EngineFixture.h"
#include "LogCapture.h"
#include "tutorial/TutorialRunPlayer.h"

#include "GameModule.h"
#include "app/Main.h"
#include "store/BoostConfig.h"
#include "levels/LevelGenerator.h"
#include "store/LocationConfig.h"
#include "platform/assets/Config.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/UI.h"
#include "content/ComboManager.h"
#include "content/RunCounters.h"
#include "bridge/Platform.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "store/GameStore.h"
#include "tutorial/SpawnPlatformInfo.h"
#include "tutorial/TutorialControllUI.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPanels.h"
#include "ui/run/PrizeWindow.h"
#include "ui/run/TutorialFailUI.h"
#include "app/Localizator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <set>

namespace {

using namespace Pellix;
using Tutor::GameTutorState;

class TutorialRunTest : public EngineTest {
protected:
    void StartTutorialRun(Tutor::TutorialPhase phase) {
        Engine::HostOptions options;
        options.headless = true;
        options.extra.push_back({"play", "tutorial"});
        MakeGameModule().start(rt, options);
        for (int i = 0; i < 300 && !Game::GameHandler::Instance(); ++i) Step();
        handler = Game::GameHandler::Instance();
        ASSERT_NE(handler, nullptr);
        Global::GameStore& store = Global::Main::Instance().Store();
        store.TutorPhase().SetValue(phase);
        Engine::Scene& scene = Engine::SceneManager::ActiveScene();
        manager = scene.Find("Game/TutorialRun")->GetComponent<Tutor::TutorialManager>();
        info = scene.Find("Game/UI/TutorialInfo")->GetComponent<Tutor::TutorialInfoUI>();
        hint = scene.Find("Game/UI/TutorialControl")->GetComponent<Tutor::TutorialControllUI>();
        prize = scene.Find("Game/UI/PrizeWindow")->GetComponent<UI::PrizeWindow>();
        ASSERT_TRUE(manager && info && hint && prize);
    }
    bool Click(const std::string& path) {
        std::string why;
        const bool ok = Engine::UI::ClickWidgetAtPath(path, why);
        EXPECT_TRUE(ok) << why;
        return ok;
    }
    void Slide(bool up) {
        Engine::Input::SlideGesture(up ? Engine::SlideDirection::Up : Engine::SlideDirection::Down);
        Step();
    }
    // Plays the run as a careful player until done().
    template <typename Done>
    bool PlayUntil(Done done, int maxFrames) {
        for (int frames = 0; frames < maxFrames && !done(); ++frames) player.Act();
        return done();
    }
    TestSupport::TutorialRunPlayer player{[this](int frames) { Step(frames); }};
    Game::GameHandler* handler = nullptr;
    Tutor::TutorialManager* manager = nullptr;
    Tutor::TutorialInfoUI* info = nullptr;
    Tutor::TutorialControllUI* hint = nullptr;
    UI::PrizeWindow* prize = nullptr;
};

// The first marked platform waits until it swings into line, is snapped exactly onto its
// predecessor's line, pauses the run with its panel; OK shows the down arrows (still paused); a
// down slide stacks it ideally and the run goes on. Taps meanwhile never stack, nor does a slide
// under the pause menu.
TEST_F(TutorialRunTest, MarkedPlatformPausesInLineAndADownSlideStacksIt) {
    StartTutorialRun(Tutor::TutorialPhase::End);
    const Tutor::SpawnPlatformInfo& first = manager->QueueInfos().front();
    ASSERT_EQ(first.number, 1);
    ASSERT_TRUE(first.showInfo);
    Platforms::Platform* platform = first.platform.Get();
    ASSERT_NE(platform, nullptr);

    for (int i = 0; i < 60 * 20 && manager->State() == GameTutorState::Start; ++i) {
        Engine::Input::PointerDown(0, {Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.35f});
        Step();
        Engine::Input::PointerUp(0, {Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.35f});
    }
    ASSERT_EQ(manager->State(), GameTutorState::Info);
    EXPECT_EQ(handler->PlatformConstructor()->SelectedPlatform(), platform) << "taps never stack in the tutorial";
    EXPECT_EQ(platform->GetTransform().Position().x, platform->Prev()->GetTransform().Position().x) << "snapped into line";
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(info->Shown());

    Slide(false);
    EXPECT_EQ(manager->State(), GameTutorState::Info) << "a slide during the panel is ignored";
    Step(150); // OK shows after two seconds of real time
    Click("Game/UI/TutorialInfo/OkButton");
    EXPECT_EQ(manager->State(), GameTutorState::Input);
    EXPECT_TRUE(hint->Shown());
    EXPECT_FALSE(hint->ShowsUp());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "the slide hint keeps the run paused";

    Slide(true);
    EXPECT_EQ(manager->State(), GameTutorState::Input) << "an up slide is not the one asked for";
    // The pause menu over the hint holds slides back, and Continue leaves the run still paused.
    ASSERT_TRUE(Click("Game/UI/PauseButton"));
    Slide(false);
    EXPECT_EQ(manager->State(), GameTutorState::Input) << "a slide under the pause menu";
    ASSERT_TRUE(Click("Game/UI/PauseMenu/ContinueButton"));
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    Slide(false);
    EXPECT_EQ(manager->State(), GameTutorState::Start);
    EXPECT_EQ(manager->PhaseNumber(), 1);
    EXPECT_FALSE(hint->Shown());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    Step(60);
    EXPECT_TRUE(platform->IsStacked());
    EXPECT_EQ(handler->Combo()->ComboValue(), 1) << "stacked exactly in line: ideal";
}

// The whole script played through: ignored steps never queue, the last step asks for a down
// slide, waits for the character to reach its platform (five platforms stack by themselves) and an
// up slide; the closing text comes two seconds later; on the first play-through OK advances the
// phase and pays the second location's price plus the repair boost's first level, and a crystal,
// shown in two prize windows, then the menus. After the script, plain platforms keep coming.
TEST_F(TutorialRunTest, FirstPlayThroughEndsWithThePrizeAndTheMenus) {
    TestSupport::LogCapture log;
    StartTutorialRun(Tutor::TutorialPhase::GameTutor);
    Global::GameStore& store = Global::Main::Instance().Store();
    const int coins = store.Coins().Value();
    const int crystals = store.Crystals().Value();

    std::set<int> queued;
    ASSERT_TRUE(PlayUntil(
        [&] {
            for (const Tutor::SpawnPlatformInfo& step : manager->QueueInfos()) queued.insert(step.number);
            return manager->State() == GameTutorState::End;
        },
        60 * 120));
    EXPECT_EQ(player.endedFrames, 0) << "a careful player never ends the run";
    EXPECT_EQ(queued.count(8) + queued.count(9) + queued.count(10), 0u) << "ignored steps are never queued";
    EXPECT_EQ(queued.count(12), 1u);
    EXPECT_EQ(player.pausedWithHint, (std::set<std::string>{"down", "up"}));
    EXPECT_EQ(manager->PhaseNumber(), 12);

    Step(60);
    EXPECT_FALSE(info->Shown()) << "the closing text waits two seconds";
    const int spawnedByScript = manager->InfoCounter();
    Step(90);
    ASSERT_TRUE(info->Shown());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(manager->InfoCounter(), spawnedByScript) << "the script is used up";
    EXPECT_NE(handler->PlatformConstructor()->LastPlatform(), nullptr) << "plain platforms keep coming";

    Step(150);
    Click("Game/UI/TutorialInfo/OkButton");
    const int price = Locations::LocationConfig::LoadConfig().locations.at(1).coinValue +
                      Boosts::BoostConfig::LoadConfig().GetLevel(Boosts::BOOST_TYPE::REPAIR, 0).coinCost;
    EXPECT_EQ(store.TutorPhase().Value(), Tutor::TutorialPhase::BuyLocation);
    EXPECT_EQ(store.Coins().Value(), coins + price);
    EXPECT_EQ(store.Crystals().Value(), crystals + 1);
    ASSERT_TRUE(prize->Visible());
    Click("Game/UI/PrizeWindow/OkButton");
    ASSERT_TRUE(prize->Visible()) << "the crystal comes in a second window";
    Click("Game/UI/PrizeWindow/OkButton");
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    for (int i = 0; i < 300 && Engine::SceneManager::ActiveScene().Name() != "Menu"; ++i) Step();
    EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), "Menu");
    EXPECT_NE(log.Lines().find("tutorial_phase"), std::string::npos);
    EXPECT_EQ(log.Lines().find("missing reference"), std::string::npos) << log.Lines();
}

// Played again once the phase is past the run: the closing OK goes straight back to the menus,
// and nothing is paid. A level chosen there next is a level again, not the tutorial.
TEST_F(TutorialRunTest, ReplayPastThePhaseReturnsWithoutAPrize) {
    StartTutorialRun(Tutor::TutorialPhase::End);
    Global::GameStore& store = Global::Main::Instance().Store();
    const int coins = store.Coins().Value();
    ASSERT_TRUE(PlayUntil([&] { return info->Shown() && manager->State() == GameTutorState::End; }, 60 * 120));
    Step(150);
    Click("Game/UI/TutorialInfo/OkButton");
    EXPECT_FALSE(prize->Visible());
    EXPECT_EQ(store.Coins().Value(), coins);
    EXPECT_EQ(store.TutorPhase().Value(), Tutor::TutorialPhase::End);
    for (int i = 0; i < 300 && Engine::SceneManager::ActiveScene().Name() != "Menu"; ++i) Step();
    ASSERT_EQ(Engine::SceneManager::ActiveScene().Name(), "Menu");

    Step(60);
    ASSERT_TRUE(Click("Menu/MainMenu/PlayButton"));
    Step(60);
    ASSERT_TRUE(Click("Menu/LocationMenu/Window/CellRegion/Card/LevelsButton"));
    Step(60);
    ASSERT_TRUE(Click("Menu/LocationMenu/PlayButton"));
    for (int i = 0; i < 300 && !Game::GameHandler::Instance(); ++i) Step();
    Game::GameHandler* level = Game::GameHandler::Instance();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->IsPlayLevel());
    EXPECT_FALSE(level->TutorialLocation());
    EXPECT_EQ(dynamic_cast<Game::LevelGenerator*>(level->PlatformConstructor()->PlatformGenerator()) != nullptr, true);
}

// The action button does what an up slide does: where the run waits for one, it acts and ends the
// script; anywhere else it does nothing.
TEST_F(TutorialRunTest, TheActionButtonIsTheUpSlide) {
    StartTutorialRun(Tutor::TutorialPhase::End);
    ASSERT_TRUE(PlayUntil([&] { return manager->State() == GameTutorState::Action; }, 60 * 120));
    ASSERT_TRUE(Click("Game/UI/ActionButton"));
    EXPECT_EQ(manager->State(), GameTutorState::End);
    EXPECT_FALSE(hint->Shown());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

// Regression: a mistimed slide restarted the scripted run from its first step, every panel again.
// A run that ends (the player let a platform pass) resumes at the step the player failed at: the
// steps before it are laid again as stacked bridge, and no death is logged as an endless run's.
TEST_F(TutorialRunTest, AFailedRunResumesAtTheFailedStep) {
    TestSupport::LogCapture log;
    StartTutorialRun(Tutor::TutorialPhase::End);
    ASSERT_TRUE(PlayUntil([&] { return manager->PhaseNumber() >= 2; }, 60 * 60));
    // Step 3 waits for a down slide that never comes: the character walks off the bridge.
    for (int i = 0; i < 60 * 30 && !handler->GameEnd(); ++i) Step();
    ASSERT_TRUE(handler->GameEnd());
    // Before the run starts again it says why it failed, over the closing curtain.
    Engine::GameObject* failObject = Engine::SceneManager::ActiveScene().Find("Game/UI/TutorialFail");
    ASSERT_NE(failObject, nullptr);
    auto* fail = failObject->GetComponent<UI::TutorialFailUI>();
    auto* failGroup = failObject->GetComponent<Engine::UI::CanvasGroup>();
    auto* failText = failObject->GetTransform().Find("Label")->GetGameObject().GetComponent<Engine::UI::Text>();
    ASSERT_TRUE(fail && failGroup && failText);
    Step(30);
    ASSERT_TRUE(handler->GameEnd());
    EXPECT_TRUE(fail->Showing());
    EXPECT_GT(failGroup->alpha, 0.9f);
    EXPECT_EQ(handler->DeathType(), Game::DeathType::Fall) << "the character walked off the bridge";
    EXPECT_EQ(failText->GetText(), Localization::Localizator::Instance().GetText("tutor_run_fail_fall"));
    EXPECT_FALSE(failText->GetText().empty());
    for (int i = 0; i < 60 * 10 && handler->GameEnd(); ++i) Step();
    ASSERT_FALSE(handler->GameEnd());
    EXPECT_FALSE(fail->Showing()) << "the next attempt starts clear";
    EXPECT_EQ(failGroup->alpha, 0.0f);
    EXPECT_EQ(manager->PhaseNumber(), 2);
    EXPECT_EQ(manager->ResumeStep(), 2);
    ASSERT_FALSE(manager->QueueInfos().empty());
    EXPECT_EQ(manager->QueueInfos().front().number, 3);
    EXPECT_EQ(manager->State(), GameTutorState::Start);
    EXPECT_FALSE(info->Shown()) << "the first step's panel is not shown again";
    // The start's stacked platforms and the two steps passed, then the failed step swinging.
    Game::Constructor* constructor = handler->PlatformConstructor();
    int stacked = 0;
    for (Platforms::Platform* p = constructor->FirstPlatform(); p && p != manager->QueueInfos().front().platform.Get(); p = p->Next()) ++stacked;
    EXPECT_EQ(stacked, constructor->platformStartStacked + 2);
    EXPECT_EQ(log.Lines().find("game_death_endless"), std::string::npos) << log.Lines();
    // The resumed run plays on to the end of the script.
    EXPECT_TRUE(PlayUntil([&] { return manager->State() == GameTutorState::End; }, 60 * 180));
}

// Regression: a resumed run laid the steps before the failed one as bare bridge, and the coins
// and score they gave were gone. A run that fails after the coin step and the repair boost resumes
// with the run's coins and score as they stood at the failure (the coin and the boost's platforms
// included), on the HUD too, and plays on from there.
TEST_F(TutorialRunTest, AResumedRunKeepsWhatTheStepsBeforeGave) {
    StartTutorialRun(Tutor::TutorialPhase::End);
    Game::Constructor* constructor = handler->PlatformConstructor();
    auto headIs = [&](int number) {
        return !manager->QueueInfos().empty() && manager->QueueInfos().front().number == number &&
               constructor->SelectedPlatform() == manager->QueueInfos().front().platform.Get() && constructor->PlatformToStack() == 0;
    };
    // Step 11 comes after the coin (5) and the boost (7) with the three platforms it stacks.
    ASSERT_TRUE(PlayUntil([&] { return headIs(11); }, 60 * 120));
    // It waits for a down slide that never comes: the character walks off the bridge.
    for (int i = 0; i < 60 * 30 && !handler->GameEnd(); ++i) Step();
    ASSERT_TRUE(handler->GameEnd());
    const int coins = handler->Coins()->Coin();
    const int score = handler->Score()->Score();
    EXPECT_GE(coins, 1) << "the coin step's coin";
    EXPECT_GT(score, 0);
    int hudCoins = -1;
    Engine::Connection shown = handler->Coins()->OnChanged.Subscribe([&](int value, int) { hudCoins = value; });
    for (int i = 0; i < 60 * 10 && handler->GameEnd(); ++i) Step();
    ASSERT_FALSE(handler->GameEnd());
    EXPECT_EQ(manager->ResumeStep(), 10);
    EXPECT_EQ(handler->Coins()->Coin(), coins);
    EXPECT_EQ(handler->Score()->Score(), score);
    EXPECT_EQ(hudCoins, coins) << "the counter's listeners (the HUD) hear the restored coins";
    shown.Disconnect();
    // Stacking the failed step adds to what was restored.
    ASSERT_TRUE(PlayUntil([&] { return manager->PhaseNumber() >= 11; }, 60 * 60));
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_GT(handler->Score()->Score(), score);
    EXPECT_GE(handler->Coins()->Coin(), coins);
}

// The script asset's mistakes name the JSON path.
TEST(TutorialScriptTest, BadStepsNameTheirPath) {
    struct Case {
        const char* json;
        const char* path;
        const char* says;
    };
    const Case cases[] = {
        {R"({"steps": [{"type": "Wall"}]})", "$.steps[0].type", "Wall"},
        {R"({"steps": [{"type": "Platform", "showInfo": true}]})", "$.steps[0]", "infoText"},
        {R"({"steps": [{"type": "Platform", "showInfo": true, "infoText": ""}]})", "$.steps[0].infoText", "text"},
        {R"({"steps": [{"type": "Special", "swipeUp": true}, {"type": "Platform"}]})", "$.steps[0].swipeUp", "last"},
        {R"({"steps": [{"type": "Coin", "ignore": 1}]})", "$.steps[0].ignore", "bool"},
    };
    for (const Case& c : cases) {
        const nlohmann::json json = nlohmann::json::parse(c.json);
        try {
            Tutor::ReadTutorialScript(Engine::ConfigNode(json, "Tutorials/Test.json", "$"));
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const Engine::ConfigError& e) {
            EXPECT_EQ(e.JsonPath(), c.path) << c.json;
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    const std::vector<Tutor::SpawnPlatformInfo> script = Tutor::LoadTutorialScript("Tutorials/TutorialRun");
    ASSERT_FALSE(script.empty());
    EXPECT_TRUE(script.back().swipeUp);
}

} // namespace
