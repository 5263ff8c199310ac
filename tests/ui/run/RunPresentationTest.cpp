#include "EngineFixture.h"

#include "app/Main.h"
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
#include "ui/run/PauseRequests.h"
#include "ui/run/RunPresentation.h"
#include "ui/run/RunScreen.h"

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
        Engine::GameObject* ui = Engine::SceneManager::ActiveScene().Find("UI");
        ASSERT_NE(ui, nullptr);
        screen = ui->GetComponent<UI::RunScreen>();
        ASSERT_NE(screen, nullptr);
    }
    UI::RunScreen* screen = nullptr;
};

// With no input the character walks off the bridge: the curtain fades in at the start, out after
// the fall, and in again with the next run.
TEST_F(RunPresentationTest, CurtainFadesInAtEachRunStartAndOutAtItsEnd) {
    StartEndless();
    Game::GameHandler* handler = Game::GameHandler::Instance();
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(screen->CurtainShown());
    EXPECT_GT(screen->CurtainAlpha(), 0.9f);
    Step(40); // past the half-second fade-in
    EXPECT_FALSE(screen->CurtainShown());

    int frames = 0;
    while (!handler->GameEnd() && frames++ < 60 * 30) Step();
    ASSERT_TRUE(handler->GameEnd()) << "the run never ended";
    Step();
    EXPECT_TRUE(screen->CurtainShown());
    EXPECT_LT(screen->CurtainAlpha(), 0.2f) << "the fade-out starts from clear";
    Step(60 * 2 + 20); // a fall fades over two seconds and the curtain stays shut
    EXPECT_TRUE(screen->CurtainShown());
    EXPECT_FLOAT_EQ(screen->CurtainAlpha(), 1.0f);

    const int run = handler->RunNumber();
    while (handler->RunNumber() == run && frames++ < 60 * 40) Step();
    ASSERT_GT(handler->RunNumber(), run);
    Step();
    EXPECT_TRUE(screen->CurtainShown());
    EXPECT_GT(screen->CurtainAlpha(), 0.8f);
    Step(40);
    EXPECT_FALSE(screen->CurtainShown());
}

TEST_F(RunPresentationTest, ButtonBackgroundAndCurtainAreWiredIntoTheRun) {
    StartEndless();
    Engine::Scene& scene = Engine::SceneManager::ActiveScene();
    // The input control took the drawn button, so its presses reach the character.
    auto* input = scene.Find("Game/Input")->GetComponent<Game::InputControl>();
    auto* button = scene.Find("UI/ActionButton")->GetComponent<UI::ActionButtonUI>();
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

} // namespace

TEST_F(RunPresentationTest, EscapeAndSuspendReachTheGameSceneAsPauseRequests) {
    StartEndless();
    auto* pause = Engine::SceneManager::ActiveScene().Find("Game")->GetComponent<UI::PauseRequests>();
    ASSERT_NE(pause, nullptr);
    Engine::Input::KeyPress(Engine::KeyCode::Escape);
    Step();
    Engine::AppEvents::OnSuspend.Invoke();
    EXPECT_EQ(pause->Requests(), 2);
}
