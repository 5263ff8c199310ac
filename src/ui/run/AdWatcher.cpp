/*
 * Runs rewarded-advert offers: a base class handles the advert's status, the controls and the
 * reward event, and two watchers supply the prize. SetUp opens an offer through StartOffer, a
 * click asks the manager for the advert, and the reward event leads to the watcher's GetPrize. The
 * shared flag wasWatched is cleared by a new offer and set by GetPrize, which disables the button
 * until the next offer. One prize grants coins and perhaps crystals; the other runs a callback.
 */
#include "ui/run/AdWatcher.h"

#include "ads/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/common/BaseButton.h"
#include "ui/common/LayoutUtil.h"
#include "ui/run/PrizeWindow.h"
#include "ui/run/ScreenLinks.h"

#include <string>

namespace Pellix::UI {

RewardedWatcher::RewardedWatcher(Ads::AdManager& ads) : adManager(&ads) {
    rewarded = adManager->OnRewarded.Subscribe([this](std::optional<Engine::AdReward> reward) { AdPrizeEarned(reward); });
    WatchStatus();
}

RewardedWatcher::~RewardedWatcher() = default;

// The handlers capture this, so they are disconnected before the watcher goes away.
void RewardedWatcher::OnDestroy() {
    buttonClick.Disconnect();
    rewarded.Disconnect();
    statusChanged.Disconnect();
    status.reset();
}

void RewardedWatcher::WatchStatus() {
    // The manager hands out a stand-in property until its adverts exist: follow the live one.
    std::shared_ptr<Ads::IReadOnlyReactiveProperty<Ads::AdStatus>> current = adManager->RewardedStatus();
    // The same property object is already subscribed to; only a replaced one needs a new
    // connection.
    if (current == status) return;
    status = std::move(current);
    statusChanged = status->OnChanged.Subscribe([this](Ads::AdStatus) { RefreshControls(); });
}

void RewardedWatcher::SetControls(Engine::GameObject* loader, BaseButton* button) {
    loaderImage = loader;
    adButton = button;
    // Emptied even when button is null, so a click connection from an earlier call is not kept.
    buttonClick = {};
    if (button) buttonClick = button->OnClick.Subscribe([this] { AdButtonClick(); });
}

void RewardedWatcher::RefreshControls() {
    const Ads::AdStatus value = adManager->RewardedStatus()->Value();
    if (Engine::GameObject* loader = loaderImage.Get()) loader->SetActive(value == Ads::AdStatus::Upload);
    if (BaseButton* button = adButton.Get()) {
        if (Engine::UI::Button* face = button->GetGameObject().GetComponent<Engine::UI::Button>()) {
            face->SetInteractable(value == Ads::AdStatus::Ready && !wasWatched);
        }
    }
}

void RewardedWatcher::AdButtonClick() {
    if (!wasWatched) adManager->ShowRewardedAd();
}


void RewardedWatcher::AdPrizeEarned(const std::optional<Engine::AdReward>&) { GetPrize(); }

void RewardedWatcher::StartOffer() {
    wasWatched = false;
    adManager->CheckRewardedStatus();
    WatchStatus();
    RefreshControls();
    // The layout routine is started only on an active object, so callers activate it first.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(RebuildLayout());
}

Engine::Routine RewardedWatcher::RebuildLayout() {
    // Waits until the frame's text and visibility changes are in before the layout is measured.
    co_await Engine::WaitForEndOfFrame{};
    LayoutUtil::UpdateLayout(Engine::UI::RectOf(GetGameObject()));
}

AdWatcher::AdWatcher(Ads::AdManager& ads, Global::GameStore& store, Global::IAnalytic& analytics)
    : RewardedWatcher(ads), adTransaction(store, analytics) {}

void AdWatcher::SetWidgets(Widgets value) {
    widgets = std::move(value);
    prizeClosed = {};
    if (PrizeWindow* window = widgets.prizeWindow.Get()) prizeClosed = window->OnClose.Subscribe([this] { PrizeWindowClose(); });
}

void AdWatcher::SetUp(int score, int totalCoins) {
    // Coins and score go in before the offered coins and the draw chance are read back for the
    // labels.
    adTransaction.SetCoins(totalCoins);
    adTransaction.SetScore(score);
    if (Engine::UI::Text* text = widgets.coinText.Get()) text->SetText(std::to_string(adTransaction.CoinsGet()));
    if (Engine::UI::Text* text = widgets.crystalChangeText.Get()) {
        // The chance the draw will use (a player without crystals gets 10 points more).
        text->SetText(std::to_string(adTransaction.DrawChance()) + "%");
    }
    StartOffer();
}

void AdWatcher::GetPrize() {
    // The draw happens here; CoinsTaken and CrystalsTaken are read only afterwards.
    adTransaction.Execute();
    wasWatched = true;
    RefreshControls();
    // Arms the crystal window for the first close after this prize.
    showPrizes = false;
    if (PrizeWindow* window = widgets.prizeWindow.Get()) {
        window->Show(adTransaction.CoinsTaken(), true);
    } else {
        Engine::Log::MissingReference("AdWatcher", "the prize window");
    }
}

void AdWatcher::PrizeWindowClose() {
    // With one crystal won, the first close opens the crystal window and sets showPrizes, and the
    // second close stops here. With none won, the first close already stops here.
    if (showPrizes || adTransaction.CrystalsTaken() <= 0) return;
    if (PrizeWindow* window = widgets.prizeWindow.Get()) window->Show(adTransaction.CrystalsTaken(), false);
    showPrizes = true;
}

void SkipLevelAdWatcher::SetUp(bool isShow, std::function<void()> value) {
    if (!isShow) {
        Hide();
        return;
    }
    // Activated before StartOffer, which rebuilds the layout only for an active object.
    GetGameObject().SetActive(true);
    RefreshLabels(GetGameObject());
    callback = std::move(value);
    StartOffer();
}

bool SkipLevelAdWatcher::Visible() const { return GetGameObject().ActiveInHierarchy(); }

void SkipLevelAdWatcher::Hide() { GetGameObject().SetActive(false); }

void SkipLevelAdWatcher::GetPrize() {
    // Set before the callback runs, so whatever it does sees the offer as paid out.
    wasWatched = true;
    RefreshControls();
    // Copied first: the callback may hide this watcher or leave the scene.
    std::function<void()> run = callback;
    if (run) run();
}

} // namespace Pellix::UI
