// The action button in the real game scene offers the obstacle that reaches the character first,
// not the one announced first: a stone let go far up the bridge is announced before a stone let
// go close by, and the close one is offered and broken by the button's press.
#include "EngineFixture.h"

#include "GameModule.h"
#include "character/CharacterAction.h"
#include "character/Stone.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/host/HostInput.h"
#include "platform/host/ScriptPlayer.h"
#include "platform/input/Input.h"
#include "platforms/PoolManager.h"
#include "platforms/SpecialsPool.h"
#include "platforms/specials/StonePlatform.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "run/InputController.h"
#include "ui/run/ActionButtonUI.h"
#include "bot/Autoplay.h"

#include <vector>

namespace {

using namespace Pellix;
using CharacterSystem::CharacterAction;

class ActionQueueOrderTest : public EngineTest {
protected:
    ~ActionQueueOrderTest() override { Engine::HostInput::SetHooks({}, {}); }
    bool hold = true; // while set the bot answers stones itself
};

TEST_F(ActionQueueOrderTest, TheButtonOffersTheObstacleArrivingFirstAndAPressDefeatsIt) {
    Engine::Random::Seed(7);
    Engine::HostOptions options;
    options.headless = true;
    options.extra.push_back({"play", "endless:Stones"});
    Engine::GameModule module = MakeGameModule();
    module.start(rt, options);
    // The bot plays; once the two stones roll, every Defend is the test's press on the button.
    Engine::HostInput::SetHooks(module.click, [action = module.action, this](std::string_view name, std::string& error) {
        if (hold || name != "Defend") return action(name, error);
        error = "the test presses the button itself";
        return true;
    });
    Scenes::Autoplay bot(3, 0.0f);
    // The far stone, once let go, is held far up the bridge until the near one is let go.
    Engine::Weak<Specials::Stone> far;
    Engine::Weak<Specials::Stone> near;
    const auto rolling = [](const Engine::Weak<Specials::Stone>& s) { return s.Get() && s->GetGameObject().ActiveSelf(); };
    const auto frame = [&] {
        bot.BeforeFrame();
        Step();
        if (hold && rolling(far)) {
            Engine::Transform& t = far->GetGameObject().GetTransform();
            t.SetPosition({t.Position().x, t.Position().y, 45});
        }
    };
    for (int i = 0; i < 6 * 60; ++i) frame();
    Game::GameHandler* handler = Game::GameHandler::Instance();
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(handler->PlatformConstructor()->SelectedPlatform(), nullptr);
    Game::InputControl* input = handler->InputController();
    Engine::GameObject* buttonObject = Engine::SceneManager::ActiveScene().Find("Game/UI/ActionButton");
    UI::ActionButtonUI* button = buttonObject ? buttonObject->GetComponent<UI::ActionButtonUI>() : nullptr;
    ASSERT_NE(button, nullptr);

    const auto spawnStone = [&]() -> Engine::Weak<Specials::Stone> {
        Pooling::SpecialsPool* specials = handler->ManagerPool()->PoolSpecial();
        for (int k = 0; specials && k < 64; ++k) {
            Platforms::Platform* p = specials->GetPlatformOfIndex(k % static_cast<int>(specials->Count()));
            auto* stonePlatform = dynamic_cast<Platforms::StonePlatform*>(p);
            if (!stonePlatform) {
                if (p) p->ReturnToPool();
                continue;
            }
            handler->PlatformConstructor()->SpawnPlatform(stonePlatform, 0, false, false);
            return stonePlatform->CurrentStone();
        }
        return {};
    };
    far = spawnStone();
    ASSERT_TRUE(far.Get()) << "a stone platform in the Stones pool";
    for (int i = 0; i < 10 * 60 && !rolling(far); ++i) frame();
    ASSERT_TRUE(rolling(far)) << "the first stone let go";
    near = spawnStone();
    ASSERT_TRUE(near.Get());
    for (int i = 0; i < 10 * 60 && !rolling(near); ++i) frame();
    ASSERT_TRUE(rolling(near)) << "the second stone let go";
    hold = false;
    ASSERT_FALSE(handler->GameEnd()) << static_cast<int>(handler->DeathType());

    const auto place = [&](const Engine::Weak<Specials::Stone>& s) {
        const std::vector<Game::ActionData>& queue = input->Actions();
        for (size_t i = 0; i < queue.size(); ++i) {
            if (s.Get() && queue[i].origin.Get() == &s->GetGameObject()) return static_cast<int>(i);
        }
        return -1;
    };
    ASSERT_GE(place(far), 0);
    ASSERT_GT(place(near), place(far)) << "the far stone was announced first";

    // The near stone, announced later, arrives first: the button shows its Defend once it is
    // close, and the press breaks it.
    const auto z = [](const Engine::Weak<Specials::Stone>& s) { return s->GetGameObject().GetTransform().Position().z; };
    for (int i = 0; i < 10 * 60 && near.Get() && z(near) > 2.0f && !handler->GameEnd(); ++i) frame();
    ASSERT_TRUE(near.Get() && far.Get());
    ASSERT_FALSE(handler->GameEnd());
    EXPECT_LT(z(near), z(far));
    EXPECT_EQ(input->CurrentActionData().origin.Get(), &near->GetGameObject());
    EXPECT_EQ(button->CurrentActionData().action, CharacterAction::Defend);
    EXPECT_EQ(button->CurrentActionData().origin.Get(), &near->GetGameObject());
    const Engine::Vec2 p = Engine::ScriptPlayer::CanvasToScreen({1080 - 190, 1920 - 260}, Engine::Screen::Width(), Engine::Screen::Height());
    ASSERT_TRUE(button->Covers(p));
    Engine::Input::PointerDown(0, p);
    frame();
    Engine::Input::PointerUp(0, p);
    for (int i = 0; i < 60 && near.Get() && !near->IsBroken(); ++i) frame();
    EXPECT_TRUE(!near.Get() || near->IsBroken()) << "the near stone broke";
    EXPECT_NE(handler->DeathType(), Game::DeathType::Stone);
    ASSERT_TRUE(far.Get());
    EXPECT_FALSE(far->IsBroken()) << "the far stone still rolls";
    EXPECT_EQ(place(near), -1) << "the broken stone left the queue";
    EXPECT_GE(place(far), 0);
}

} // namespace
