// The tutorial steps of level 1 as a first-time player meets them, in the real game scene.
#include "EngineFixture.h"
#include "LogCapture.h"

#include "GameModule.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/UI.h"
#include "bridge/Platform.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "store/GameStore.h"
#include "tutorial/LevelTutorialManager.h"
#include "tutorial/Lessons.h"
#include "tutorial/TutorHandlers.h"
#include "tutorial/TutorialPanels.h"

#include <cmath>

namespace {

using namespace Pellix;

class TutorStepsTest : public EngineTest {
protected:
    void StartLevel1() {
        Engine::HostOptions options;
        options.headless = true;
        options.extra.push_back({"play", "level:Forest:0"});
        MakeGameModule().start(rt, options);
        for (int i = 0; i < 300 && !Game::GameHandler::Instance(); ++i) Step();
        handler = Game::GameHandler::Instance();
        ASSERT_NE(handler, nullptr);
        Engine::Scene& scene = Engine::SceneManager::ActiveScene();
        tutor = scene.Find("Game/Tutorial")->GetComponent<Tutor::LevelTutorialManager>();
        hint = scene.Find("Game/UI/TutorialHint")->GetComponent<Tutor::TutorialHintUI>();
        info = scene.Find("Game/UI/TutorialInfo")->GetComponent<Tutor::TutorialInfoUI>();
        ASSERT_TRUE(tutor && hint && info);
    }
    // Taps (down now, up next frame) whenever the sliding platform is in line, until done().
    template <typename Done>
    bool StackIdeallyUntil(Done done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
            Game::Constructor* c = handler->PlatformConstructor();
            Platforms::Platform* s = c->SelectedPlatform();
            if (!s || !s->Prev() || c->PlatformToStack() > 0 || handler->GameEnd() || Engine::Time::TimeScale() == 0) continue;
            const float step = c->HorizontalSpeed() * Engine::Time::DeltaTime();
            const float x = s->GetTransform().Position().x + (s->MoveSideRight ? step : -step);
            if (std::fabs(x - s->Prev()->GetTransform().Position().x) / s->Prev()->Width() > 0.05f) continue;
            Engine::Input::PointerDown(0, {Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.35f});
            Step();
            Engine::Input::PointerUp(0, {Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.35f});
        }
        return done();
    }
    Game::GameHandler* handler = nullptr;
    Tutor::LevelTutorialManager* tutor = nullptr;
    Tutor::TutorialHintUI* hint = nullptr;
    Tutor::TutorialInfoUI* info = nullptr;
};

// Level 1 opens with the tap hint on its first platform; stacking it hands over to the message,
// which pauses the run half a second in, shows OK only after two seconds of real time, and gives
// the time scale back when closed. On a restart of the level the message is skipped.
TEST_F(TutorStepsTest, TapHintThenMessagePausesUntilOkAndIsSkippedOnARestart) {
    TestSupport::LogCapture log;
    StartLevel1();
    Step(5);
    ASSERT_NE(dynamic_cast<const Tutor::TapTutorHandler*>(tutor->CurrentHandler()), nullptr);
    EXPECT_TRUE(hint->Shown());
    EXPECT_EQ(hint->Text(), "Tap when the platform lines up");

    ASSERT_TRUE(StackIdeallyUntil([&] { return info->Shown(); }, 60 * 30)) << "the message never came";
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    // Read once, the message counts as had: the skip on a restart comes from the profile, so an
    // attempt that ended before the message does not lose it.
    EXPECT_TRUE(handler->Store().LessonGiven("tutor_ideal_stack"));
    Engine::GameObject* ok = Engine::SceneManager::ActiveScene().Find("Game/UI/TutorialInfo/OkButton");
    ASSERT_NE(ok, nullptr);
    Step(60); // one second of real time
    EXPECT_FALSE(ok->ActiveSelf()) << "OK waits two seconds";
    Step(80);
    EXPECT_TRUE(ok->ActiveSelf());
    Step(40); // grown in
    std::string why;
    ASSERT_TRUE(Engine::UI::ClickWidgetAtPath("Game/UI/TutorialInfo/OkButton", why)) << why;
    EXPECT_FALSE(info->Shown());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    handler->RestartLevel();
    ASSERT_EQ(handler->RunNumber(), 2);
    bool shown = false;
    StackIdeallyUntil([&] { return (shown = shown || info->Shown()) || handler->GameEnd(); }, 60 * 15);
    EXPECT_FALSE(shown) << "a restarted level skips its message";
    EXPECT_EQ(log.Lines().find("no tutorial step named"), std::string::npos) << log.Lines();
}

// A newcomer who does not tap is waited for: for 30 seconds the character stands on the bridge
// with the first platform swinging just ahead, the run goes on and the tap hint stays; the first
// tap that stacks it lets the bridge come on again and counts as the lesson had.
TEST_F(TutorStepsTest, ANewcomersFirstRunWaitsForTheFirstTap) {
    StartLevel1();
    ASSERT_FALSE(handler->Store().LessonGiven(Tutor::Lessons::FIRST_TAP));
    Step(60 * 30);
    EXPECT_FALSE(handler->GameEnd()) << "the run ended before the first tap";
    Game::Constructor* c = handler->PlatformConstructor();
    EXPECT_TRUE(c->HoldingForTap());
    ASSERT_NE(dynamic_cast<const Tutor::TapTutorHandler*>(tutor->CurrentHandler()), nullptr);
    Platforms::Platform* waiting = c->SelectedPlatform();
    ASSERT_NE(waiting, nullptr);
    EXPECT_GE(waiting->GetTransform().Position().z - waiting->Length() * 0.5f, Game::Constructor::HOLD_EDGE_Z - 0.01f);
    const float zBefore = waiting->GetTransform().Position().z;
    Step(30);
    EXPECT_NEAR(waiting->GetTransform().Position().z, zBefore, 1e-4f) << "the waiting platform does not come closer";

    ASSERT_TRUE(StackIdeallyUntil([&] { return waiting->IsStacked(); }, 60 * 10)) << "the first tap never stacked";
    Step(2);
    EXPECT_FALSE(c->HoldingForTap());
    EXPECT_TRUE(handler->Store().LessonGiven(Tutor::Lessons::FIRST_TAP));
    const Platforms::Platform* next = c->SelectedPlatform();
    ASSERT_NE(next, nullptr);
    const float zNext = next->GetTransform().Position().z;
    Step(30);
    EXPECT_LT(next->GetTransform().Position().z, zNext - 0.5f) << "the bridge comes on again";

    // A player who has tapped before is not waited for: the next attempt runs on by itself.
    handler->RestartLevel();
    Step(5);
    EXPECT_FALSE(handler->PlatformConstructor()->HoldingForTap());
}

} // namespace
