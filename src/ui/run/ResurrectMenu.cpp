/*
 * Offers to continue a finished run for crystals against a countdown. Show prices the offer from
 * the run's resurrection count and goes to Skip when the score or the balance is too low.
 * Otherwise the yes button, the no button or the end of the countdown decides: BuyResurrect pays
 * and resumes the run, while Skip hides the window and asks the manager for the score menu.
 */
#include "ui/run/ResurrectMenu.h"

#include "app/AudioManager.h"
#include "app/Main.h"
#include "content/RunCounters.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "run/GameHandler.h"
#include "ui/common/BaseButton.h"
#include "ui/run/UIManager.h"

#include <string>

namespace Pellix::UI {

namespace {
constexpr const char* OWNER = "ResurrectMenu";
}

void ResurrectMenu::SetWidgets(Widgets value) {
    widgets = std::move(value);
    yesClick = {};
    noClick = {};
    if (BaseButton* yes = widgets.yesButton.Get()) yesClick = yes->OnClick.Subscribe([this] { BuyResurrect(); });
    if (BaseButton* no = widgets.noButton.Get()) noClick = no->OnClick.Subscribe([this] { Skip(); });
}

void ResurrectMenu::Show() {
    Game::GameHandler* handler = links.Handler(OWNER);
    // No handler or no score object counts as 0, which is below MINIMUM_SCORE, so handler is not
    // null inside the branch below.
    const int score = handler && handler->Score() ? handler->Score()->Score() : 0;
    if (score >= MINIMUM_SCORE) {
        GetGameObject().SetActive(true);
        RefreshLabels(GetGameObject());
        StopRoutine(countdown);
        countdown = StartRoutine(Countdown());
        // Set before Crystals and CanExecute are asked, so that both answer for this offer and not
        // for the previous one.
        resurrectTransaction.SetResurrectCount(handler->ResurrectCount());
        if (Engine::UI::Text* text = widgets.crystalText.Get()) text->SetText(std::to_string(resurrectTransaction.Crystals()));
        const bool affordable = resurrectTransaction.CanExecute();
        if (BaseButton* yes = widgets.yesButton.Get()) {
            if (Engine::UI::Button* face = yes->GetGameObject().GetComponent<Engine::UI::Button>()) face->SetInteractable(affordable);
        }
        // An offer that can't be paid falls through to Skip, which also stops the countdown
        // started above.
        if (affordable) return;
    }
    Skip();
}

void ResurrectMenu::Hide() {
    StopRoutine(countdown);
    countdown = {};
    GetGameObject().SetActive(false);
}

void ResurrectMenu::Skip() {
    Hide();
    if (Game::UIManager* manager = links.Manager(OWNER)) manager->ShowScoreMenu();
}

void ResurrectMenu::BuyResurrect() {
    if (!resurrectTransaction.CanExecute()) return;
    resurrectTransaction.Execute();
    if (Game::UIManager* manager = links.Manager(OWNER)) {
        manager->ApplyResurrect();
    } else {
        // Paid, so the run goes on even without the manager's curtain.
        Hide();
        if (Game::GameHandler* handler = links.Handler(OWNER)) handler->RestartResurrect();
    }
}

bool ResurrectMenu::Visible() const { return GetGameObject().ActiveInHierarchy(); }

Engine::Routine ResurrectMenu::Countdown() {
    for (int i = secondsForWait;; --i) {
        // With secondsForWait = 5 the text shows 5, 4, 3, 2, 1 and 0 for one second each, so Skip
        // comes after six seconds and five ticks.
        if (i < 0) {
            Skip();
            co_return;
        }
        if (Engine::UI::Text* text = widgets.timeText.Get()) text->SetText("00 : 0" + std::to_string(i));
        co_await Engine::WaitForSeconds{1.0f};
        if (i > 0 && !timeSounds.Clips().empty()) Global::Main::Instance().Audio().PlaySound(timeSounds.GetRandom(), 1.0f);
    }
}

} // namespace Pellix::UI
