#include "EngineFixture.h"

#include "app/Localizator.h"
#include "app/Main.h"
#include "content/ComboManager.h"
#include "platform/core/Scene.h"
#include "platform/host/AppEvents.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/UI.h"
#include "run/BackgroundArt.h"
#include "run/BackgroundPainter.h"
#include "run/GameHandler.h"
#include "run/InputController.h"
#include "scenes/DevEntry.h"
#include "scenes/GameScene.h"
#include "ui/run/ActionButtonUI.h"
#include "ui/run/HudCounters.h"
#include "ui/run/UIManager.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Button.h"
#include "ui/common/BaseButton.h"
#include "ui/run/RunPresentation.h"

namespace {

using namespace Pellix;

class RunPresentationTest : public EngineTest {
protected:
    void StartEndless() {
        Global::Main::Configure({});
        Scenes::ApplyPlayOption("endless:Forest", Global::Main::Instance().Store());
        rt.RegisterScene("Game", [](Engine::Scene& scene) {
            Scenes::BuildGameScene(scene); // attaches the run presentation
        });
        rt.LoadSceneNow("Game");
        Step();
        Engine::GameObject* ui = Engine::SceneManager::ActiveScene().Find("Game/UI");
        ASSERT_NE(ui, nullptr);
        manager = ui->GetComponent<Game::UIManager>();
        ASSERT_NE(manager, nullptr);
        curtain = Engine::SceneManager::ActiveScene().Find("Game/UI/Curtain")->GetComponent<Engine::UI::Image>();
        ASSERT_NE(curtain, nullptr);
    }
    bool CurtainShown() const { return curtain->GetGameObject().ActiveSelf(); }
    float CurtainAlpha() const { return curtain->GetColor().a; }
    Game::UIManager* manager = nullptr;
    Engine::UI::Image* curtain = nullptr;
};

// With no input the character walks off the bridge: the curtain fades in at the start, out after
// the fall, and in again when the score screen's restart starts the next run.
TEST_F(RunPresentationTest, CurtainFadesInAtEachRunStartAndOutAtItsEnd) {
    StartEndless();
    Game::GameHandler* handler = Game::GameHandler::Instance();
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(CurtainShown());
    EXPECT_GT(CurtainAlpha(), 0.9f);
    Step(40); // past the half-second fade-in
    EXPECT_FALSE(CurtainShown());

    int frames = 0;
    while (!handler->GameEnd() && frames++ < 60 * 30) Step();
    ASSERT_TRUE(handler->GameEnd()) << "the run never ended";
    Step();
    EXPECT_TRUE(CurtainShown());
    EXPECT_LT(CurtainAlpha(), 0.2f) << "the fade-out starts from clear";
    Step(60 * 2 + 20); // a fall fades over two seconds and the curtain stays shut
    EXPECT_TRUE(CurtainShown());
    EXPECT_FLOAT_EQ(CurtainAlpha(), 1.0f);

    const int run = handler->RunNumber();
    while (handler->RunNumber() == run && frames++ < 60 * 40) {
        Step();
        // The run's score is below the resurrect offer's minimum: the score screen follows.
        if (Engine::GameObject* menu = Engine::SceneManager::ActiveScene().Find("Game/UI/ScoreMenu"); menu && menu->ActiveSelf()) {
            manager->HideScoreMenu();
        }
    }
    ASSERT_GT(handler->RunNumber(), run);
    Step();
    EXPECT_TRUE(CurtainShown());
    EXPECT_GT(CurtainAlpha(), 0.8f);
    Step(40);
    EXPECT_FALSE(CurtainShown());
}

TEST_F(RunPresentationTest, ButtonBackgroundAndCurtainAreWiredIntoTheRun) {
    StartEndless();
    Engine::Scene& scene = Engine::SceneManager::ActiveScene();
    // The input control took the drawn button, so its presses reach the character.
    auto* input = scene.Find("Game/Input")->GetComponent<Game::InputControl>();
    auto* button = scene.Find("Game/UI/ActionButton")->GetComponent<UI::ActionButtonUI>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(input->actionButton.Get(), button);

    // The Forest picture is behind the scene and scrolls down as the bridge comes on.
    auto* painter = scene.Find("Game/Background")->GetComponent<Game::BackgroundPainter>();
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(Engine::RenderSettings::background, Game::BackgroundArt::Texture("Backgrounds/Forest"));
    const float before = painter->Scroll();
    Step(60 * 3);
    EXPECT_LT(painter->Scroll(), before);
    EXPECT_GT(painter->Scroll(), -1.0f) << "the scroll wraps within one tile";

    // The curtain never takes touches: a tap in the middle of the screen reaches the game.
    Engine::UI::Canvas::ForceUpdateCanvases();
    const Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Engine::Vec2 middle{camera->PixelWidth() * 0.5f, camera->PixelHeight() * 0.5f};
    EXPECT_FALSE(Engine::UI::IsPointerOverUI(middle));
}

// The combo label reads what each ideal stack pays: from the second in a row, rising with the
// streak up to the location's top combo, and staying there however long the streak runs.
TEST_F(RunPresentationTest, ComboReadsWhatTheStackPays) {
    StartEndless();
    Game::GameHandler* handler = Game::GameHandler::Instance();
    ASSERT_NE(handler, nullptr);
    Game::ComboManager* combo = handler->Combo();
    ASSERT_NE(combo, nullptr);
    ASSERT_GT(combo->MaxCombo(), 2) << "Forest pays more than two a stack at its top";
    Engine::GameObject* object = Engine::SceneManager::ActiveScene().Find("Game/UI/Combo");
    ASSERT_NE(object, nullptr);
    auto* label = object->GetTransform().Find("Label")->GetGameObject().GetComponent<Engine::UI::Text>();
    auto* group = object->GetComponent<Engine::UI::CanvasGroup>();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(group, nullptr);
    const std::string format = Localization::Localizator::Instance().GetText("hud_combo");
    for (int streak = 1; streak <= combo->MaxCombo() + 40; ++streak) {
        combo->OnPlatformStack(Game::STACK_STATE::IDEAL, nullptr);
        Step();
        if (streak == 1) {
            EXPECT_EQ(group->alpha, 0.0f) << "one ideal stack is no combo yet";
            continue;
        }
        EXPECT_GT(group->alpha, 0.5f) << "streak " << streak;
        EXPECT_EQ(label->GetText(), UI::FormatOne(format, std::to_string(std::min(streak, combo->MaxCombo())))) << "streak " << streak;
    }
}

} // namespace

// Escape, the app's suspend and the pause button each pause a run in play; Continue restores the
// time scale found at the pause (a slowed run stays slowed), eased in over its first second.
TEST_F(RunPresentationTest, EscapeSuspendAndPauseButtonPauseAndContinueResumes) {
    StartEndless();
    Step(30);
    Engine::Scene& scene = Engine::SceneManager::ActiveScene();
    Engine::GameObject* menu = scene.Find("Game/UI/PauseMenu");
    ASSERT_NE(menu, nullptr);
    auto* continueButton = scene.Find("Game/UI/PauseMenu/ContinueButton")->GetComponent<Engine::UI::Button>();
    ASSERT_NE(continueButton, nullptr);
    std::string why;
    const std::function<void()> pauses[] = {
        [] { Engine::Input::KeyPress(Engine::KeyCode::Escape); },
        [] { Engine::AppEvents::OnSuspend.Invoke(); },
        [&] { ASSERT_TRUE(Engine::UI::ClickWidgetAtPath("Game/UI/PauseButton", why)) << why; },
    };
    int n = 0;
    for (const auto& pause : pauses) {
        SCOPED_TRACE(n++);
        Engine::Time::SetTimeScale(0.5f);
        pause();
        Step();
        EXPECT_TRUE(manager->GamePaused());
        EXPECT_TRUE(menu->ActiveSelf());
        EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
        // A second Escape while paused does nothing.
        Engine::Input::KeyPress(Engine::KeyCode::Escape);
        Step();
        EXPECT_TRUE(manager->GamePaused());
        ASSERT_TRUE(continueButton->Press());
        EXPECT_FALSE(manager->GamePaused());
        EXPECT_FALSE(menu->ActiveSelf());
        // The run comes back slowed and reaches its speed within a second of real time.
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.5f * Game::UIManager::RESUME_START);
        Step(30);
        EXPECT_GT(Engine::Time::TimeScale(), 0.5f * Game::UIManager::RESUME_START);
        EXPECT_LT(Engine::Time::TimeScale(), 0.5f);
        Step(40);
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.5f);
    }
    Engine::Time::SetTimeScale(1);
}

// Once a run has ended, neither Escape nor the pause button pauses it.
TEST_F(RunPresentationTest, NoPauseAfterTheRunHasEnded) {
    StartEndless();
    Game::GameHandler* handler = Game::GameHandler::Instance();
    int frames = 0;
    while (!handler->GameEnd() && frames++ < 60 * 30) Step();
    ASSERT_TRUE(handler->GameEnd());
    Engine::Input::KeyPress(Engine::KeyCode::Escape);
    Step();
    manager->OnPause();
    EXPECT_FALSE(manager->GamePaused());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}
