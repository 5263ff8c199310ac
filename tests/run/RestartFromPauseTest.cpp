// Restart from the pause menu of a level, at different moments of the run, in the real game scene.
#include "EngineFixture.h"

#include "GameModule.h"
#include "character/Character.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/UI.h"
#include "bridge/Platform.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "run/PlatformSpeedManager.h"

#include <cmath>
#include <ostream>
#include <string>

namespace {

using namespace Pellix;

struct Moment {
    const char* name;
    int playFrames;     // frames played (stacking on every aligned swing) before the pause
    int continueFrames; // > 0: Continue, then pause again that many frames into its ease-in
};

void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

class RestartFromPauseTest : public EngineTest, public ::testing::WithParamInterface<Moment> {
protected:
    static bool Click(const char* path) {
        std::string why;
        const bool ok = Engine::UI::ClickWidgetAtPath(path, why);
        EXPECT_TRUE(ok) << path << ": " << why;
        return ok;
    }
    // One frame; a tap when the swinging platform lines up.
    void PlayFrame() {
        Game::Constructor* c = handler->PlatformConstructor();
        Platforms::Platform* s = c->SelectedPlatform();
        Step();
        if (!s || !s->Prev() || c->PlatformToStack() > 0 || handler->GameEnd() || Engine::Time::TimeScale() == 0) return;
        const float step = c->HorizontalSpeed() * Engine::Time::DeltaTime();
        const float x = s->GetTransform().Position().x + (s->MoveSideRight ? step : -step);
        if (std::fabs(x - s->Prev()->GetTransform().Position().x) / s->Prev()->Width() > 0.05f) return;
        Engine::Input::PointerDown(0, {Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.35f});
        Step();
        Engine::Input::PointerUp(0, {Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.35f});
    }
    Game::GameHandler* handler = nullptr;
};

// Regression: the tear-down handed the bridge back to pools it had just destroyed, and a platform
// of a destroyed pool stayed in the scene until the frame's end. The restarted run's character
// found that leftover (not stacked) under its feet, began to fall, the fall cut its stand-up short
// and the bridge, which starts when the character stands up, stood still at speed 0.
TEST_P(RestartFromPauseTest, TheRestartedRunStandsUpAndTheBridgeComesOn) {
    const Moment& m = GetParam();
    Engine::HostOptions options;
    options.headless = true;
    options.extra.push_back({"play", "level:Forest:1"});
    MakeGameModule().start(rt, options);
    for (int i = 0; i < 300 && !Game::GameHandler::Instance(); ++i) Step();
    handler = Game::GameHandler::Instance();
    ASSERT_NE(handler, nullptr);
    for (int i = 0; i < m.playFrames; ++i) PlayFrame();
    ASSERT_FALSE(handler->GameEnd());
    ASSERT_TRUE(Click("Game/UI/PauseButton"));
    Step(3);
    if (m.continueFrames > 0) {
        ASSERT_TRUE(Click("Game/UI/PauseMenu/ContinueButton"));
        Step(m.continueFrames);
        ASSERT_LT(Engine::Time::TimeScale(), 1.0f) << "still easing in";
        ASSERT_TRUE(Click("Game/UI/PauseButton"));
        Step(2);
    }
    int standUps = 0;
    Engine::Connection stood = handler->Character()->OnStandUp.Subscribe([&] { ++standUps; });
    ASSERT_TRUE(Click("Game/UI/PauseMenu/RestartButton"));
    EXPECT_EQ(handler->RunNumber(), 2);
    int still = 0;
    while (still < 60 * 3 && handler->PlatformSpeed()->Speed() == 0) {
        PlayFrame();
        ++still;
    }
    EXPECT_EQ(standUps, 1);
    EXPECT_GT(handler->PlatformSpeed()->Speed(), 0.0f) << "the bridge stood still " << still << " frames";
    EXPECT_LT(still, 60) << "the stand-up takes under a second";
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Level2, RestartFromPauseTest,
                         ::testing::Values(Moment{"AtTheStart", 5, 0}, Moment{"DuringTheSpeedUp", 70, 0},
                                           Moment{"RightAfterAStack", 200, 0}, Moment{"LaterInTheRun", 420, 0},
                                           Moment{"DuringContinuesEaseIn", 200, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
