// The game's advertising manager: starts the ad service, keeps one interstitial and one rewarded
// advert loaded, publishes their load status, paces interstitials, counts the adverts shown in
// the game store and reports the first and fifth of each kind. On a tester device of a build
// without test adverts it shows nothing and pays rewards at once. Main thread only; the ad
// service's reports reach it through the main-thread queue (end of frame).
#pragma once

#include "ads/AdConfig.h"
#include "ads/AdStatus.h"
#include "ads/AdTimer.h"
#include "ads/InterAd.h"
#include "ads/RewardAd.h"
#include "platform/core/Event.h"

#include <functional>
#include <memory>
#include <optional>

namespace Pellix::Engine {
class Device;
}
namespace Pellix::Global {
class AnalyticManager;
class GameStore;
}

namespace Pellix::Ads {

class AdManager {
public:
    // Every dependency must outlive the manager. gameClock: the game clock in seconds (default
    // Engine::Time::GameTime).
    AdManager(AdConfig config, Engine::AdService& service, Global::GameStore& store,
              Global::AnalyticManager& analytics, Engine::Device& device, std::function<double()> gameClock = {});
    // Disposes both adverts.
    ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // The start-up (the service root runs it once, after its Init): decides DontShowAd, starts
    // the service, creates and loads both adverts, starts the pacing timer.
    void Start();

    // After a won level: shows a loaded interstitial when the interval has passed (and counts it);
    // reloads a Blank one when online; nothing while it loads or within the interval.
    void ShowIntersitialAd();
    // Shows a loaded rewarded advert (restarting the interstitial interval, counting it); with
    // DontShowAd pays at once (end of frame) without an advert.
    void ShowRewardedAd();
    // Reloads a Blank rewarded advert when online (the watchers ask when they open an offer).
    void CheckRewardedStatus();

    // A rewarded advert paid out; the reward is absent when paid without an advert. Raised on the
    // main thread at the end of a frame, after the counter was saved.
    Engine::Event<std::optional<Engine::AdReward>> OnRewarded;

    bool DontShowAd() const { return dontShowAd; }
    // The adverts' status; before Start, or when adverts are off, a fresh property holding Ready.
    std::shared_ptr<IReadOnlyReactiveProperty<AdStatus>> IntersitialStatus() const;
    std::shared_ptr<IReadOnlyReactiveProperty<AdStatus>> RewardedStatus() const;
    const AdConfig& Config() const { return config; }
    const AdTimer* Timer() const { return timer ? &*timer : nullptr; }

private:
    enum class Counter { IntersitialShowed, RewardedShowed, RewardedShowedFull };
    void Count(Counter counter);
    void HandleReward(std::optional<Engine::AdReward> reward);

    AdConfig config;
    Engine::AdService* service;
    Global::GameStore* store;
    Global::AnalyticManager* analytics;
    Engine::Device* device;
    std::function<double()> gameClock;

    std::unique_ptr<InterAd> intersitialAd;
    std::unique_ptr<RewardAd> rewardedAd;
    bool dontShowAd = false;
    std::optional<AdTimer> timer;
    Engine::Connection interClosed;
    Engine::Connection rewardClosed;
    Engine::Connection rewardEarned;
    std::shared_ptr<int> alive = std::make_shared<int>(0); // guards work posted for later
};

} // namespace Pellix::Ads
