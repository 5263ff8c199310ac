/*
 * Holds one rewarded advert, replaced on reload, and passes its payout on to OnUserEarned.
 */
#include "ads/RewardAd.h"

namespace Pellix::Ads {

void RewardAd::DropCurrent() {
    if (!rewardedAd) return;
    rewardedAd->ClearCallbacks();
    rewardedAd.reset();
    NextGeneration();
}

void RewardAd::Dispose() { DropCurrent(); }

void RewardAd::ReloadAd() {
    DropCurrent();
    // The callback captures this, so DropCurrent must clear it before the slot goes away.
    rewardedAd = LoadNew(Engine::AdKind::Rewarded, [this](const Engine::AdReward& reward) { OnUserEarned.Invoke(reward); });
}

void RewardAd::Show() {
    if (rewardedAd && rewardedAd->IsLoaded()) rewardedAd->Show();
}

} // namespace Pellix::Ads
