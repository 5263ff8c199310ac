/*
 * Runs the two advert slots and turns their events into reloads, counters and payouts. Start
 * decides whether adverts are used at all and, if so, creates both slots and the pacing timer;
 * until then, and on a device where adverts are off, the slots and timer stay empty, and the other
 * methods check for that. Closing an advert reloads its slot, so the cycle keeps itself going.
 * Showing and earning both pass through Count, which saves the store and reports milestones.
 */
#include "ads/AdManager.h"

#include "analytics/AnalyticEvents.h"
#include "analytics/AnalyticManager.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Time.h"
#include "platform/services/Device.h"
#include "store/GameStore.h"
#include "store/Saturating.h"

namespace Pellix::Ads {

// An empty gameClock is replaced here, so the timer is given a clock it can call.
AdManager::AdManager(AdConfig config, Engine::AdService& service, Global::GameStore& store,
                     Global::AnalyticManager& analytics, Engine::Device& device, std::function<double()> gameClock)
    : config(std::move(config)),
      service(&service),
      store(&store),
      analytics(&analytics),
      device(&device),
      gameClock(gameClock ? std::move(gameClock) : [] { return Engine::Time::GameTime(); }) {}

AdManager::~AdManager() {
    // Both pointers are null when Start never ran or returned early.
    if (intersitialAd) intersitialAd->Dispose();
    if (rewardedAd) rewardedAd->Dispose();
}

void AdManager::Start() {
    if (config.IsTesterDevice()) {
        // A tester device sees adverts only in a test build, where the normal start below goes on;
        // in other builds the early return leaves slots and timer empty.
        dontShowAd = !config.TestBuild();
        if (!config.TestBuild()) {
            Engine::Log::Info("AdManager", "tester device: adverts off, rewards paid at once");
            return;
        }
    } else {
        dontShowAd = false;
    }
    service->SetPauseAppWhileShowing(true);
    service->Initialize(config.AppID().GetId(), nullptr);

    intersitialAd = std::make_unique<InterAd>(*service, config.IntercitialID().GetId(), config);
    // Subscribed before the first load. The handlers capture this, and their connections are kept
    // as members.
    interClosed = intersitialAd->OnClosed.Subscribe([this] { intersitialAd->ReloadAd(); });
    intersitialAd->ReloadAd();

    rewardedAd = std::make_unique<RewardAd>(*service, config.RewardedID().GetId(), config);
    rewardClosed = rewardedAd->OnClosed.Subscribe([this] { rewardedAd->ReloadAd(); });
    rewardEarned = rewardedAd->OnUserEarned.Subscribe([this](const Engine::AdReward& reward) { HandleReward(reward); });
    rewardedAd->ReloadAd();

    // The first interstitial need not wait: with a 60 second interval lastTime starts at -60, so
    // the timer is due at clock 0.
    timer.emplace(config.AdTimeout(), gameClock);
}

std::shared_ptr<IReadOnlyReactiveProperty<AdStatus>> AdManager::IntersitialStatus() const {
    if (intersitialAd) return intersitialAd->Status();
    // This property belongs to the caller alone and is not linked to an advert created later, so
    // ask again after Start.
    return std::make_shared<ReactiveProperty<AdStatus>>(AdStatus::Ready);
}

std::shared_ptr<IReadOnlyReactiveProperty<AdStatus>> AdManager::RewardedStatus() const {
    if (rewardedAd) return rewardedAd->Status();
    return std::make_shared<ReactiveProperty<AdStatus>>(AdStatus::Ready);
}

void AdManager::ShowIntersitialAd() {
    // Before start-up there is no advert to show (the status reads Ready): nothing to do.
    if (dontShowAd || !intersitialAd || !timer) return;
    switch (intersitialAd->Status()->Value()) {
    case AdStatus::Ready:
        // Too early leaves the loaded advert in place for a later call. With a 60 second interval,
        // one shown at 100 allows the next from 160.
        if (!timer->IsStrucked()) return;
        intersitialAd->Show();
        timer->StartCountdown();
        Count(Counter::IntersitialShowed);
        return;
    // A reload here would drop the advert that is still loading.
    case AdStatus::Upload: return;
    case AdStatus::Blank:
        if (device->InternetReachable()) intersitialAd->ReloadAd();
        return;
    }
}

void AdManager::ShowRewardedAd() {
    if (dontShowAd) {
        // Paid without an advert, at the end of the frame like a real payout.
        Engine::MainThread::Post([token = std::weak_ptr<int>(alive), this] {
            // The token is tested before this is used, because the manager may be destroyed before
            // the end of the frame.
            if (!token.expired()) HandleReward(std::nullopt);
        });
        return;
    }
    // The timer must exist but is not asked whether it is due: the interval does not hold back
    // rewarded adverts.
    if (!rewardedAd || !timer || rewardedAd->Status()->Value() != AdStatus::Ready) return;
    rewardedAd->Show();
    timer->StartCountdown(); // a rewarded advert restarts the interstitial interval too
    Count(Counter::RewardedShowed);
}

void AdManager::CheckRewardedStatus() {
    if (dontShowAd || !rewardedAd) return;
    if (rewardedAd->Status()->Value() == AdStatus::Blank && device->InternetReachable()) rewardedAd->ReloadAd();
}

// Both real payouts and those without an advert come here, so rewardedShowedFull can rise where
// rewardedShowed did not.
void AdManager::HandleReward(std::optional<Engine::AdReward> reward) {
    Count(Counter::RewardedShowedFull);
    OnRewarded.Invoke(reward);
}

void AdManager::Count(Counter counter) {
    // A reference into the store's own record, so writing through value below changes what Save
    // stores.
    auto& info = store->AdInfo().Value();
    int* value = nullptr;
    const char* first = nullptr;
    const char* fifth = nullptr;
    switch (counter) {
    case Counter::IntersitialShowed:
        value = &info.intersitialShowed;
        first = Global::AnalyticEvents::INTER_SHOW_1;
        fifth = Global::AnalyticEvents::INTER_SHOW_5;
        break;
    case Counter::RewardedShowed:
        value = &info.rewardedShowed;
        first = Global::AnalyticEvents::REWARD_SHOW_1;
        fifth = Global::AnalyticEvents::REWARD_SHOW_5;
        break;
    case Counter::RewardedShowedFull:
        value = &info.rewardedShowedFull;
        first = Global::AnalyticEvents::REWARD_EARN_1;
        fifth = Global::AnalyticEvents::REWARD_EARN_5;
        break;
    }
    // The count before this advert: 0 means this is the first and 4 the fifth, so each event goes
    // out as the counter passes that point.
    const int n = *value;
    *value = Store::SaturatedIncrement(n); // a counter at the end of the range stays there
    store->Save();
    if (n == 0) analytics->LogEvent(Global::AnalyticEvents::Bare(first));
    if (n == 4) analytics->LogEvent(Global::AnalyticEvents::Bare(fifth));
}

} // namespace Pellix::Ads
