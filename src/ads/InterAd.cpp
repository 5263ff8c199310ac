/*
 * Holds one interstitial at a time: a reload drops the old advert before requesting its successor,
 * and Show does nothing until that one has loaded.
 */
#include "ads/InterAd.h"

namespace Pellix::Ads {

void InterAd::DestroyCurrent() {
    if (!intersitial) return;
    intersitial->ClearCallbacks();
    intersitial->Destroy();
    intersitial.reset();
    NextGeneration();
}

void InterAd::Dispose() { DestroyCurrent(); }

void InterAd::ReloadAd() {
    DestroyCurrent();
    intersitial = LoadNew(Engine::AdKind::Interstitial);
}

void InterAd::Show() {
    if (intersitial && intersitial->IsLoaded()) intersitial->Show();
}

} // namespace Pellix::Ads
