/*
 * Checks that the consent button of the privacy window can be pressed while the window is shown
 * and not otherwise. One test builds the scene by itself and looks at its parts, one sends widget
 * paths to ClickTransferWidget with a counting callback, and one loads the whole scene and presses
 * the button through the toolkit. The tests that load a scene register it with the runtime first,
 * and the last one also configures Main, whose store must end up marked as played.
 */
#include "EngineFixture.h"
#include "app/AppConfig.h"
#include "app/Transfer.h"
#include "app/Main.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"
#include "store/GameStore.h"
#include "scenes/TransferScene.h"
#include "ui/menus/PrivacyWindow.h"

class TransferSceneTest : public EngineTest {};

TEST_F(TransferSceneTest, BootSceneHoldsTheTransferAndAHiddenPrivacyWindow) {
    Pellix::Engine::Scene scene("Transfer");
    Pellix::Scenes::BuildTransferScene(scene);
    Pellix::Engine::GameObject* root = scene.Find("Transfer");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->GetComponent<Pellix::Global::Transfer>(), nullptr);
    Pellix::Engine::GameObject* windowObject = scene.Find("Transfer/PrivacyWindow");
    ASSERT_NE(windowObject, nullptr);
    auto* window = windowObject->GetComponent<Pellix::UI::PrivacyWindow>();
    ASSERT_NE(window, nullptr);
    // Building the scene does not show the window; nothing here has loaded or stepped the scene,
    // so it must still be hidden.
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(window->PolicyAddress(), Pellix::Global::AppConfig::Load().privacyPolicyUrl);
}

TEST_F(TransferSceneTest, ClickReachesOnlyTheShownWindowsButtons) {
    int consents = 0;
    rt.RegisterScene("Boot", [&](Pellix::Engine::Scene& s) {
        Pellix::Engine::GameObject* root = s.CreateObject("Transfer");
        Pellix::Engine::GameObject* w = s.CreateObject("PrivacyWindow", &root->GetTransform());
        w->AddComponent<Pellix::UI::PrivacyWindow>("https://example.org/p")->Show([&] { ++consents; });
    });
    rt.LoadSceneNow("Boot");
    std::string error;
    // The paths are the window itself, an empty button name, a sibling whose name only begins like
    // the window's, an unknown button and a path in another tree.
    for (const char* bad : {"Transfer/PrivacyWindow", "Transfer/PrivacyWindow/", "Transfer/PrivacyWindowX/ConfirmButton",
                            "Transfer/PrivacyWindow/Other", "Menu/PlayButton"}) {
        // Clearing first keeps the message of the previous path from passing for this one's.
        error.clear();
        EXPECT_FALSE(Pellix::Scenes::ClickTransferWidget(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_EQ(consents, 0);
    EXPECT_TRUE(Pellix::Scenes::ClickTransferWidget("Transfer/PrivacyWindow/ConfirmButton", error)) << error;
    EXPECT_EQ(consents, 1);
    // The first press hid the window, so the same path now fails and the callback does not run
    // again: consents stays 1.
    EXPECT_FALSE(Pellix::Scenes::ClickTransferWidget("Transfer/PrivacyWindow/ConfirmButton", error));
    EXPECT_EQ(error, "the privacy window is not shown");
    EXPECT_EQ(consents, 1);
}

// The consent button is a real interface button: the script's widget path reaches it through the
// toolkit, consent leaves for level 1, and a hidden window can not be pressed.
TEST_F(TransferSceneTest, ScriptClickOnTheDrawnConfirmButtonGivesConsent) {
    Pellix::Global::Main::Configure({});
    rt.RegisterScene("Transfer", Pellix::Scenes::BuildTransferScene);
    rt.RegisterScene("Game", [](Pellix::Engine::Scene&) {});
    rt.LoadSceneNow("Transfer");
    Step();
    Pellix::Engine::GameObject* windowObject = Pellix::Engine::SceneManager::ActiveScene().Find("Transfer/PrivacyWindow");
    ASSERT_NE(windowObject, nullptr);
    auto* window = windowObject->GetComponent<Pellix::UI::PrivacyWindow>();
    ASSERT_TRUE(window->Visible()) << "a fresh profile sees the notice";
    auto* label = Pellix::Engine::SceneManager::ActiveScene()
                      .Find("Transfer/PrivacyWindow/ConfirmButton/Label")
                      ->GetComponent<Pellix::Engine::UI::Text>();
    EXPECT_FALSE(label->GetText().empty()) << "the accept button is labelled from the locale table";

    std::string error;
    ASSERT_TRUE(Pellix::Engine::UI::ClickWidgetAtPath("Transfer/PrivacyWindow/ConfirmButton", error)) << error;
    EXPECT_FALSE(window->Visible());
    EXPECT_TRUE(Pellix::Global::Main::Instance().Store().IsPlayed().Value());
    EXPECT_FALSE(Pellix::Engine::UI::ClickWidgetAtPath("Transfer/PrivacyWindow/ConfirmButton", error));
}
