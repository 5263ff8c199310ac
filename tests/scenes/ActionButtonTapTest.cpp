// The action button in the real game scene: with nothing to do it takes no touches, so a tap on
// its ring stacks exactly as a tap on the open field; with an action shown it is pressed; in the
// tutorial run, where it is the up slide, one swipe from it is one slide.
#include "EngineFixture.h"

#include "GameModule.h"
#include "character/CharacterAction.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/host/ScriptPlayer.h"
#include "platform/input/Input.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "bridge/Platform.h"
#include "run/InputController.h"
#include "ui/run/ActionButtonUI.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

using namespace Pellix;
using Game::STACK_STATE;

void StartGame(Engine::Runtime& rt, const char* play) {
    Engine::HostOptions options;
    options.headless = true;
    options.extra.push_back({"play", play});
    MakeGameModule().start(rt, options);
}

Engine::Vec2 Canvas(double x, double y) {
    return Engine::ScriptPlayer::CanvasToScreen({x, y}, Engine::Screen::Width(), Engine::Screen::Height());
}

UI::ActionButtonUI* Button() {
    Engine::GameObject* o = Engine::SceneManager::ActiveScene().Find("Game/UI/ActionButton");
    return o ? o->GetComponent<UI::ActionButtonUI>() : nullptr;
}

// The button's centre on the canvas (its node: 280 wide, 190 in from the right, 260 up).
constexpr double kButtonX = 1080 - 190, kButtonY = 1920 - 260;

class ActionButtonTapTest : public EngineTest {
protected:
    // Plays endless:Forest from seed 1, tapping at the canvas point whenever the swinging platform
    // is in line, six times; the stack results in order.
    std::vector<STACK_STATE> PlayTappingAt(double x, double y) {
        Engine::Random::Seed(1);
        owned.reset(); // one runtime at a time: a fresh one for each play
        owned = std::make_unique<Engine::Runtime>();
        Engine::Runtime* runtime = owned.get();
        StartGame(*runtime, "endless:Forest");
        for (int i = 0; i < 300 && !Game::GameHandler::Instance(); ++i) runtime->Step(1);
        Game::GameHandler* handler = Game::GameHandler::Instance();
        EXPECT_NE(handler, nullptr);
        if (!handler) return {};
        std::vector<STACK_STATE> stacks;
        auto connection = handler->PlatformConstructor()->OnStackEvent.Subscribe(
            [&](STACK_STATE state, Platforms::Platform*) { stacks.push_back(state); });
        runtime->Step(150);
        for (int tap = 0; tap < 6 && !handler->GameEnd(); ++tap) {
            // When the swinging platform is well in line, as a player taps.
            for (int i = 0; i < 600; ++i) {
                const Platforms::Platform* s = handler->PlatformConstructor()->SelectedPlatform();
                if (s && s->Prev() && std::fabs(s->GetTransform().Position().x - s->Prev()->GetTransform().Position().x) < 0.2f) break;
                runtime->Step(1);
            }
            UI::ActionButtonUI* button = Button();
            EXPECT_TRUE(button && !button->TakesTouches()) << "the button has nothing to do";
            const Engine::Vec2 p = Canvas(x, y);
            Engine::Input::PointerDown(0, p);
            runtime->Step(1);
            Engine::Input::PointerUp(0, p);
            runtime->Step(20);
        }
        connection.Disconnect();
        return stacks;
    }
};

TEST_F(ActionButtonTapTest, ATapOnTheIdleButtonStacksAsOnTheOpenField) {
    const std::vector<STACK_STATE> field = PlayTappingAt(300, kButtonY);
    const std::vector<STACK_STATE> ring = PlayTappingAt(kButtonX, kButtonY);
    EXPECT_EQ(field.size(), 6u) << "the open field's taps stack";
    EXPECT_EQ(ring, field);
    // The corner of the ring the issue was found at, too.
    EXPECT_EQ(PlayTappingAt(760, 1530), field);
}

TEST_F(ActionButtonTapTest, TheButtonWithAnActionIsPressedAndDoesNotStack) {
    StartGame(rt, "endless:Forest");
    for (int i = 0; i < 300 && !Game::GameHandler::Instance(); ++i) Step();
    Game::GameHandler* handler = Game::GameHandler::Instance();
    ASSERT_NE(handler, nullptr);
    Step(150);
    UI::ActionButtonUI* button = Button();
    ASSERT_NE(button, nullptr);
    std::vector<CharacterSystem::CharacterAction> pressed;
    auto clicks = button->OnClick.Subscribe([&](CharacterSystem::CharacterAction a) { pressed.push_back(a); });
    int stacks = 0;
    auto stacked = handler->PlatformConstructor()->OnStackEvent.Subscribe([&](STACK_STATE, Platforms::Platform*) { ++stacks; });
    handler->InputController()->AddAction(CharacterSystem::CharacterAction::Jump, nullptr); // no origin: due at once
    Step();
    ASSERT_EQ(button->CurrentActionData().action, CharacterSystem::CharacterAction::Jump);
    EXPECT_TRUE(button->TakesTouches());
    const Engine::Vec2 p = Canvas(kButtonX, kButtonY);
    EXPECT_TRUE(button->Covers(p));
    Engine::Input::PointerDown(0, p);
    Step();
    Engine::Input::PointerUp(0, p);
    Step(30);
    EXPECT_EQ(pressed, std::vector<CharacterSystem::CharacterAction>{CharacterSystem::CharacterAction::Jump});
    EXPECT_EQ(stacks, 0);
}

// In the tutorial run the button is the up slide: pressing it slides up, and the swipe that
// began on it is that same slide, not a second one.
TEST_F(ActionButtonTapTest, OneSwipeFromTheButtonIsOneSlide) {
    StartGame(rt, "tutorial");
    for (int i = 0; i < 300 && !Game::GameHandler::Instance(); ++i) Step();
    Game::GameHandler* handler = Game::GameHandler::Instance();
    ASSERT_NE(handler, nullptr);
    ASSERT_TRUE(handler->TutorialLocation());
    Step(30);
    std::vector<bool> slides;
    auto connection = handler->InputController()->OnSlide.Subscribe([&](bool up) { slides.push_back(up); });
    struct Case {
        const char* name;
        double fromX, fromY, toY;
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {"a swipe up from the button", kButtonX, kButtonY, kButtonY - 700, {true}},
        {"a tap on the button", kButtonX, kButtonY, kButtonY, {true}},
        {"a swipe up on the field", 400, 1500, 800, {true}},
        {"a swipe down on the field", 400, 800, 1500, {false}},
    };
    for (const Case& c : cases) {
        slides.clear();
        Engine::Input::PointerDown(0, Canvas(c.fromX, c.fromY));
        Step();
        Engine::Input::PointerMove(0, Canvas(c.fromX, (c.fromY + c.toY) / 2));
        Step();
        Engine::Input::PointerUp(0, Canvas(c.fromX, c.toY));
        Step(5);
        EXPECT_EQ(slides, c.expected) << c.name;
    }
}

} // namespace
