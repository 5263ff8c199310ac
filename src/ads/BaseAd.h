// One advert slot (interstitial or rewarded) over the ad service: keeps one SDK advert, loads it
// and publishes its load status. The SDK reports on its worker thread; every report, status
// writes included, is moved to the main thread (run at the end of the frame), and a report of an
// SDK advert that was replaced or of a wrapper that is gone is dropped. Main thread only.
#pragma once

#include "ads/AdConfig.h"
#include "ads/AdStatus.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Pellix::Ads {

class BaseAd {
public:
    virtual ~BaseAd() = default;
    BaseAd(const BaseAd&) = delete;
    BaseAd& operator=(const BaseAd&) = delete;

    // Raised (main thread) when the shown advert was closed, after the status became Blank.
    Engine::Event<> OnClosed;
    // Drops the SDK advert; no report of it arrives afterwards.
    virtual void Dispose() = 0;
    // Drops the current SDK advert, creates a new one, asks it to load; status Upload.
    virtual void ReloadAd() = 0;
    // Shows the advert when one exists and the SDK reports it loaded; otherwise nothing.
    virtual void Show() = 0;

    // The load status (shared: observers may keep it and their subscription).
    std::shared_ptr<IReadOnlyReactiveProperty<AdStatus>> Status() const { return status; }
    const std::string& UnitId() const { return unitId; }

protected:
    // service and requestCreator must outlive the wrapper.
    BaseAd(Engine::AdService& service, std::string unitId, const IAdRequestCreator& requestCreator);
    // Wraps main-thread work into a report handler for the SDK advert of the current generation:
    // the handler (called on the worker) only posts; the work runs on the main thread, and only if
    // this wrapper still exists and still holds that SDK advert.
    std::function<void()> OnMainThread(std::function<void()> work);
    // Starts a new generation; reports of older SDK adverts are dropped from now on.
    void NextGeneration() { ++generation; }
    // Creates, subscribes and loads a new SDK advert of kind with the extra reward handler.
    std::shared_ptr<Engine::LocalAd> LoadNew(Engine::AdKind kind,
                                             std::function<void(const Engine::AdReward&)> onReward = nullptr);

    std::shared_ptr<ReactiveProperty<AdStatus>> status;
    std::string unitId;
    const IAdRequestCreator* requestCreator;
    Engine::AdService* service;

private:
    std::shared_ptr<int> alive = std::make_shared<int>(0); // expires with the wrapper
    uint64_t generation = 0;
};

} // namespace Pellix::Ads
