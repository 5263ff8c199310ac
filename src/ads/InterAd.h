// The interstitial advert slot.
#pragma once

#include "ads/BaseAd.h"

namespace Pellix::Ads {

class InterAd final : public BaseAd {
public:
    InterAd(Engine::AdService& service, std::string unitId, const IAdRequestCreator& requestCreator)
        : BaseAd(service, std::move(unitId), requestCreator) {}
    ~InterAd() override { Dispose(); }

    // Destroys the SDK interstitial (unsubscribed first).
    void Dispose() override;
    void ReloadAd() override;
    void Show() override;

private:
    void DestroyCurrent();
    std::shared_ptr<Engine::LocalAd> intersitial;
};

} // namespace Pellix::Ads
