#pragma once

#include "ads/AdStatus.h"
#include "economy/AdWatchTransaction.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"
#include "platform/services/AdService.h"

#include <functional>
#include <memory>
#include <optional>

namespace Pellix::Engine::UI {
class Text;
}
namespace Pellix::Ads {
class AdManager;
}

namespace Pellix::UI {

class BaseButton;
class PrizeWindow;

// What both advert watchers share: the subscriptions to the advertising manager (its reward and
// the rewarded advert's load status), the loader and the watch button. A watcher is subscribed
// from its creation to its destruction, shown or not, and pays its prize on every reward event
// of the manager: the scene builder gives each scene only the watcher its mode can show.
class RewardedWatcher : public Engine::Component {
public:
    // ads must outlive the watcher (the service root's manager does).
    explicit RewardedWatcher(Ads::AdManager& ads);
    ~RewardedWatcher() override;

    // From the scene builder: the loader (visible while the advert loads) and the watch button,
    // whose click calls AdButtonClick from then on.
    void SetControls(Engine::GameObject* loader, BaseButton* adButton);

    // The watch button: asks for the rewarded advert unless this offer has paid out already.
    void AdButtonClick();
    // The manager's reward: pays the prize.
    void AdPrizeEarned(const std::optional<Engine::AdReward>& reward);

    bool WasWatched() const { return wasWatched; }
    // The loader is shown exactly while the rewarded advert loads; the button is enabled exactly
    // when it is ready and this offer has not paid out.
    void RefreshControls();

protected:
    virtual void GetPrize() = 0;
    // A new offer: not watched, the advert reloaded when missing, controls refreshed, the layout
    // rebuilt at the end of the frame.
    void StartOffer();
    void OnDestroy() override;

    bool wasWatched = false;

private:
    void WatchStatus();
    Engine::Routine RebuildLayout();

    Ads::AdManager* adManager;
    Engine::Weak<Engine::GameObject> loaderImage;
    Engine::Weak<BaseButton> adButton;
    std::shared_ptr<Ads::IReadOnlyReactiveProperty<Ads::AdStatus>> status; // the one subscribed to
    Engine::Connection buttonClick;
    Engine::Connection rewarded;
    Engine::Connection statusChanged;
};

// The rewarded-advert offer of the endless score screen: the run's coins again (at least 2) and,
// by chance, one crystal, shown in the prize window (coins first, the crystal after OK).
class AdWatcher final : public RewardedWatcher {
public:
    AdWatcher(Ads::AdManager& ads, Global::GameStore& store, Global::IAnalytic& analytics);

    struct Widgets {
        Engine::Weak<Engine::UI::Text> coinText;          // the coins offered
        Engine::Weak<Engine::UI::Text> crystalChangeText; // the crystal chance, "n%"
        Engine::Weak<PrizeWindow> prizeWindow;
    };
    // From the scene builder: the prize window's close calls PrizeWindowClose from then on.
    void SetWidgets(Widgets value);

    // A new offer for the run's score and total coins.
    void SetUp(int score, int totalCoins);
    // The prize window's OK: after the coins' window, the crystal's (when one was won).
    void PrizeWindowClose();

    const Transactions::AdWatchTransaction& Transaction() const { return adTransaction; }

protected:
    void GetPrize() override;

private:
    Widgets widgets;
    Transactions::AdWatchTransaction adTransaction;
    bool showPrizes = false;
    Engine::Connection prizeClosed;
};

// The rewarded-advert offer of the level result screen after a lost level never won: the advert
// skips the level (the callback, the screen's ShowAfterSkip, settles it).
class SkipLevelAdWatcher final : public RewardedWatcher {
public:
    using RewardedWatcher::RewardedWatcher;

    // Shows a new offer when isShow (callback runs once the advert paid out), else hides.
    void SetUp(bool isShow, std::function<void()> callback);
    bool Visible() const;
    void Hide();

protected:
    void GetPrize() override;

private:
    std::function<void()> callback;
};

} // namespace Pellix::UI
