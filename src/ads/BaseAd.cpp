/*
 * Moves an SDK advert's reports to the main thread and turns them into status changes and events.
 * The alive token and the generation number, both checked when the posted work runs, decide
 * whether a report still counts.
 */
#include "ads/BaseAd.h"

#include "platform/core/MainThread.h"

namespace Pellix::Ads {

BaseAd::BaseAd(Engine::AdService& service, std::string unitId, const IAdRequestCreator& requestCreator)
    : status(std::make_shared<ReactiveProperty<AdStatus>>(AdStatus::Blank)),
      unitId(std::move(unitId)),
      requestCreator(&requestCreator),
      service(&service) {}

std::function<void()> BaseAd::OnMainThread(std::function<void()> work) {
    // Runs on the SDK's worker: touch nothing of the game here, only post.
    return [token = std::weak_ptr<int>(alive), gen = generation, self = this, work = std::move(work)] {
        Engine::MainThread::Post([token, gen, self, work] {
            // The token comes first, because self may be read only while the wrapper exists.
            // Checking here rather than on the worker also catches a reload made after the post.
            if (token.expired() || self->generation != gen) return;
            work();
        });
    };
}

std::shared_ptr<Engine::LocalAd> BaseAd::LoadNew(Engine::AdKind kind,
                                                 std::function<void(const Engine::AdReward&)> onReward) {
    // Must come before the handlers are made, since they capture the current number; with the old
    // one, the new advert's reports would be dropped.
    NextGeneration();
    auto ad = service->CreateAd(kind, unitId);
    Engine::AdCallbacks callbacks;
    callbacks.OnAdLoaded = OnMainThread([this] { status->SetValue(AdStatus::Ready); });
    auto failed = OnMainThread([this] { status->SetValue(AdStatus::Blank); });
    callbacks.OnAdFailedToLoad = [failed](const std::string&) { failed(); }; // failures are not logged
    callbacks.OnAdClosed = OnMainThread([this] {
        // Blank is written first because a subscriber may reload at once, and a later write would
        // cover the new Upload.
        status->SetValue(AdStatus::Blank);
        OnClosed.Invoke();
    });
    if (onReward) {
        // Guard captured here on the main thread; the worker only copies the reward into the post.
        callbacks.OnUserEarnedReward = [token = std::weak_ptr<int>(alive), gen = generation, self = this,
                                        onReward](const Engine::AdReward& reward) {
            Engine::MainThread::Post([token, gen, self, onReward, reward] {
                if (token.expired() || self->generation != gen) return;
                onReward(reward);
            });
        };
    }
    // Set before Load so that no report of it is missed.
    ad->SetCallbacks(std::move(callbacks));
    ad->Load(requestCreator->CreateAdRequest());
    // Can't overwrite this load's result, which reaches the status only through the main-thread
    // queue.
    status->SetValue(AdStatus::Upload);
    return ad;
}

} // namespace Pellix::Ads
