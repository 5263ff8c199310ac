/*
 * Settles a finished endless run and fills the score card with the outcome. Show takes score and
 * coins from the run controller, executes a transaction against the store and hands its results to
 * the rows, the record banner and the advert offer. Restart goes back through the UI manager,
 * while exit transfers straight to the menu scene.
 */
#include "ui/run/ScoreMenuUI.h"

#include "app/AudioManager.h"

#include "app/Main.h"
#include "app/SceneTransfer.h"
#include "content/RunCounters.h"
#include "platform/core/GameObject.h"
#include "run/GameHandler.h"
#include "store/GameStore.h"
#include "ui/common/BaseButton.h"
#include "ui/common/NameValueUI.h"
#include "ui/run/AdWatcher.h"
#include "ui/run/UIManager.h"

#include <string>

namespace Pellix::UI {

namespace {
constexpr const char* OWNER = "ScoreMenuUI";

void Write(const Engine::Weak<NameValueUI>& row, int value) {
    if (NameValueUI* r = row.Get()) r->SetValue(std::to_string(value));
}
} // namespace

void ScoreMenuUI::SetWidgets(Widgets value) {
    // Both connections are emptied first, so a button absent from the new set keeps no connection
    // from an earlier one.
    widgets = std::move(value);
    restartClick = {};
    exitClick = {};
    if (BaseButton* b = widgets.restartButton.Get()) restartClick = b->OnClick.Subscribe([this] { RestartButton(); });
    if (BaseButton* b = widgets.exitButton.Get()) exitClick = b->OnClick.Subscribe([this] { ExitButton(); });
}

void ScoreMenuUI::Show() {
    GetGameObject().SetActive(true);
    RefreshLabels(GetGameObject());
    Game::GameHandler* handler = links.Handler(OWNER);
    // Without a controller or its counter the run settles with 0 instead of stopping here.
    const int score = handler && handler->Score() ? handler->Score()->Score() : 0;
    const int collected = handler && handler->Coins() ? handler->Coins()->Coin() : 0;
    // Read before the transaction executes, so the comparison below is with the best from before
    // this run.
    const int bestBefore = store->Score().Value();
    // Every call builds and executes a new transaction, so Show belongs once to each ended run.
    transaction.emplace(*store, *analytics, score, collected);
    transaction->Execute();
    // Equalling the best is no record: with a best of 120, a score of 120 gives false and 121
    // gives true.
    const bool newRecord = transaction->Score() > bestBefore;
    UpdateFields(*transaction, newRecord);
    if (Global::Main::Exists()) {
        Global::AudioManager& audio = Global::Main::Instance().Audio();
        // A new best has its fanfare; any other ended run had its sting when it was lost.
        if (newRecord) audio.PlaySound(audio.Library().Clip(NEW_HIGHSCORE_AUDIO), 1.0f);
    }
    if (AdWatcher* watcher = widgets.adWatcher.Get()) watcher->SetUp(transaction->Score(), transaction->TotalCoins());
}

void ScoreMenuUI::UpdateFields(const Transactions::HighscoreTransaction& settled, bool newRecord) {
    Write(widgets.scoreText, settled.Score());
    Write(widgets.bestText, settled.HighScore());
    Write(widgets.coinsText, settled.Coins());
    Write(widgets.extraCoinsText, settled.ExtraCoins());
    Write(widgets.totalText, settled.TotalCoins());
    if (Engine::GameObject* banner = widgets.newHighscore.Get()) banner->SetActive(newRecord);
}

void ScoreMenuUI::RestartButton() {
    if (Game::UIManager* manager = links.Manager(OWNER)) manager->HideScoreMenu();
}

void ScoreMenuUI::ExitButton() { Global::Main::Instance().Scene().Transfer(Global::SceneName::Menu); }

bool ScoreMenuUI::Visible() const { return GetGameObject().ActiveInHierarchy(); }

} // namespace Pellix::UI
