// The rewarded advert slot: also reports the reward of an advert watched to the end.
#pragma once

#include "ads/BaseAd.h"

namespace Pellix::Ads {

class RewardAd final : public BaseAd {
public:
    RewardAd(Engine::AdService& service, std::string unitId, const IAdRequestCreator& requestCreator)
        : BaseAd(service, std::move(unitId), requestCreator) {}
    ~RewardAd() override { Dispose(); }

    // Raised (main thread) when the watched advert pays out.
    Engine::Event<Engine::AdReward> OnUserEarned;

    // Unsubscribes the SDK advert and drops it (rewarded SDK adverts have no destroy).
    void Dispose() override;
    void ReloadAd() override;
    void Show() override;

private:
    void DropCurrent();
    std::shared_ptr<Engine::LocalAd> rewardedAd;
};

} // namespace Pellix::Ads
