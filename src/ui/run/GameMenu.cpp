/*
 * Wires two buttons to the ways out of a pause: back into the run, or off to the menu.
 * SetSceneRefs comes first, as it makes the click subscriptions and stores what the handlers look
 * up.
 */
#include "ui/run/GameMenu.h"

#include "analytics/AnalyticManager.h"
#include "analytics/LevelProgression.h"
#include "app/Main.h"
#include "app/SceneTransfer.h"
#include "platform/core/Time.h"
#include "run/GameHandler.h"
#include "ui/common/BaseButton.h"
#include "ui/run/UIManager.h"

namespace Pellix::UI {

void GameMenu::SetSceneRefs(SceneRefs value) {
    refs = std::move(value);
    if (BaseButton* b = refs.continueButton.Get()) continueClick = b->OnClick.Subscribe([this] { OnContinue(); });
    if (BaseButton* b = refs.backButton.Get()) backClick = b->OnClick.Subscribe([this] { OnBack(); });
}

void GameMenu::OnContinue() {
    if (Game::UIManager* ui = refs.uiManager.Get()) ui->OnUnpause();
}

void GameMenu::OnBack() {
    if (refs.analytic) {
        refs.analytic->LevelProgression().StopLevel({.playerExit = true, .isComplete = false, .score = 0, .gems = 0, .stars = 0});
    }
    // The time scale is global, so a paused value would otherwise still apply in the next scene.
    Engine::Time::SetTimeScale(1);
    Global::Main::Instance().Scene().Transfer(Global::SceneName::Menu);
}

} // namespace Pellix::UI
