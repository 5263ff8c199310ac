/*
 * A simulated advert goes from load request to report, screen and close here, driven by the host's
 * frame updates. A load's outcome is decided when it is requested, then waits in a list until the
 * service's clock reaches its due time and goes to the worker queue as a closure that calls the
 * advert's callbacks. Initialisation, reward and close reports use the same queue, while showing
 * and closing take effect at once on the main thread and tell the screen listener there. The
 * adverts hold the shared state weakly and the queued reports hold the adverts weakly, so either
 * side may go first.
 */
#include "platform/services/AdService.h"

#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"

#include <algorithm>
#include <cctype>
#include <random>

namespace Pellix::Engine {

struct AdServiceState {
    AdServiceSettings settings;
    std::function<bool()> internetReachable;
    std::string deviceId;
    std::string deviceTestId; // MD5 of the device id, uppercase hex

    // Main thread.
    std::mt19937 rng;
    // Seconds summed from Tick's steps, not wall time, so a load falls due only as the host
    // updates.
    double clock = 0.0;
    bool initialized = false;
    bool pauseApp = false;
    // Fill, test and error are settled by RequestLoad and carried unchanged; only their delivery
    // waits. The weak pointer lets an advert die with a load pending, which then ends without a
    // report.
    struct PendingLoad {
        double due;
        std::weak_ptr<LocalAd> ad;
        uint64_t generation;
        bool fill;
        bool test;
        std::string error;
    };
    std::vector<PendingLoad> loads;
    struct Screen {
        std::weak_ptr<LocalAd> ad;
        AdScreenState state;
    };
    // One advert at most, and its presence is what refuses another Show. The state is the screen's
    // own copy, so the countdown runs on even when the advert object is gone.
    std::optional<Screen> showing;
    std::function<void(bool shown)> screenListener;

    // The worker thread and its queue of reports.
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> reports;
    // Reports taken off the queue whose callback has not returned yet. An empty queue alone
    // doesn't prove that the last report has finished.
    int running = 0;
    bool stop = false;
    std::thread worker;

    void Deliver(std::function<void()> report) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            reports.push_back(std::move(report));
        }
        wake.notify_one();
    }

#ifdef __EMSCRIPTEN__
    // A page without threads has no worker: the reports queue up and WaitIdle delivers them on
    // the main thread, at the point where the worker's would be waited for.
    void DeliverQueued() {
        // The queue is tested again after each report, so one queued by a callback is delivered in
        // the same call.
        while (!reports.empty()) {
            std::function<void()> report = std::move(reports.front());
            reports.pop_front();
            report();
        }
    }
#endif

    // The single worker takes reports from the front, so they run in the order they were handed
    // over. Stop is tested before the queue, which drops whatever is still waiting.
    void Run() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stop || !reports.empty(); });
            if (stop) return;
            std::function<void()> report = std::move(reports.front());
            reports.pop_front();
            ++running;
            // The callback runs without the lock: it may call Deliver itself, which would deadlock
            // on this non-recursive mutex, and the main thread can keep queueing meanwhile.
            lock.unlock();
            report();
            lock.lock();
            --running;
            if (reports.empty() && running == 0) idle.notify_all();
        }
    }

    bool IsTestRequest(const AdRequest& request) const {
        for (const std::string& id : request.testDevices) {
            // Without the emptiness test, an empty entry in the request's list would match a
            // device that has no id.
            if ((!deviceId.empty() && id == deviceId) || id == deviceTestId) return true;
        }
        return false;
    }

    bool ServesUnit(AdKind kind, const std::string& unitId) const {
        const auto& units = kind == AdKind::Interstitial ? settings.interstitialUnits : settings.rewardedUnits;
        return std::find(units.begin(), units.end(), unitId) != units.end();
    }

    // The first failing check names the error, and failures wait out the delay just as fills do:
    // at clock 10 with a delay of 1, either outcome is due at 11. Raising the generation makes any
    // earlier load of this advert stale.
    void RequestLoad(LocalAd& ad, const AdRequest& request) {
        PendingLoad load{clock + settings.loadDelaySeconds, ad.weak_from_this(), ++ad.generation_, false, false, {}};
        if (!initialized) {
            load.error = "the ad service is not initialised";
        } else if (!internetReachable || !internetReachable()) {
            load.error = "no internet connection";
        } else if (!ServesUnit(ad.Kind(), ad.UnitId())) {
            load.error = "ad unit '" + ad.UnitId() + "' not found";
        } else if (IsTestRequest(request)) {
            // A test request takes no random draw, so it doesn't shift the sequence that decides
            // later loads.
            load.fill = true;
            load.test = true;
        } else {
            // The draw starts at 0 and the comparison is strict, so a rate of 0 never fills; at
            // 0.25 about one load in four does.
            load.fill = std::uniform_real_distribution<float>(0.0f, 1.0f)(rng) < settings.fillRate;
            if (!load.fill) load.error = "no fill";
        }
        loads.push_back(std::move(load));
    }

    // A refused call changes nothing and sends no report. IsLoaded takes the advert's mutex
    // itself, so it has to be asked before the lock below.
    void RequestShow(LocalAd& ad) {
        if (showing || !ad.IsLoaded()) return;
        bool test;
        {
            std::lock_guard<std::mutex> lock(ad.mutex_);
            ad.loaded_ = false; // an advert is shown once
            test = ad.test_;
        }
        Screen screen{ad.weak_from_this(), {}};
        screen.state.kind = ad.Kind();
        screen.state.unitId = ad.UnitId();
        screen.state.secondsLeft =
            std::max(0.0f, ad.Kind() == AdKind::Interstitial ? settings.interstitialSeconds : settings.rewardedSeconds);
        screen.state.closable = ad.Kind() == AdKind::Rewarded;
        screen.state.test = test;
        showing = std::move(screen);
        Log::Info("AdService", std::string("showing ") + (ad.Kind() == AdKind::Interstitial ? "an interstitial" : "a rewarded") +
                                   " advert of unit '" + ad.UnitId() + "'");
        // Told last, when the new screen is already in place, so the listener can read it through
        // Showing.
        if (screenListener) screenListener(true);
    }

    void Tick(float dt) {
        clock += dt;
        // Hand due load reports to the worker in request order.
        for (auto it = loads.begin(); it != loads.end();) {
            if (it->due > clock + 1e-6) { // tolerate float steps summing just short of the delay
                ++it;
                continue;
            }
            auto ad = it->ad.lock();
            // Two quick loads carry generations 1 and 2 while the advert stands at 2, so the first
            // is erased silently and only the second reports.
            if (ad && ad->generation_ == it->generation) {
                // Everything is captured by value because the list entry is erased right after,
                // before the worker may have run.
                Deliver([weak = it->ad, fill = it->fill, test = it->test, error = it->error] {
                    auto target = weak.lock();
                    if (!target) return;
                    // Marked before the callback, so IsLoaded already answers true inside
                    // OnAdLoaded. The callbacks are then copied out and called without the
                    // advert's mutex, which leaves them free to use the advert.
                    target->MarkLoaded(fill, test);
                    AdCallbacks callbacks = target->Callbacks();
                    if (fill && callbacks.OnAdLoaded) callbacks.OnAdLoaded();
                    if (!fill && callbacks.OnAdFailedToLoad) callbacks.OnAdFailedToLoad(error);
                });
            }
            it = loads.erase(it);
        }
        if (!showing) return;
        AdScreenState& state = showing->state;
        state.secondsLeft -= dt;
        if (state.secondsLeft > 1e-4f) return; // frame steps rarely sum exactly to the length
        state.secondsLeft = 0.0f;
        state.closable = true;
        // Ticks go on while the finished advert waits to be closed, and each one reaches this
        // point again; the flag keeps the reward to one payment per showing.
        if (state.kind == AdKind::Rewarded && !state.rewardEarned) {
            state.rewardEarned = true;
            Deliver([weak = showing->ad, reward = AdReward{settings.rewardType, settings.rewardAmount}] {
                auto target = weak.lock();
                if (!target) return;
                AdCallbacks callbacks = target->Callbacks();
                if (callbacks.OnUserEarnedReward) callbacks.OnUserEarnedReward(reward);
            });
        }
    }

    // The reward was queued by an earlier Tick, so the worker runs it before the close report
    // queued here.
    bool Close() {
        if (!showing || !showing->state.closable) return false;
        std::weak_ptr<LocalAd> weak = showing->ad;
        Log::Info("AdService", showing->state.kind == AdKind::Rewarded && !showing->state.rewardEarned
                                   ? "rewarded advert closed early: no reward"
                                   : "advert closed");
        // Cleared before the listener is told, so it finds no advert up. The advert's pointer was
        // copied out above because this destroys the screen.
        showing.reset();
        Deliver([weak] {
            auto target = weak.lock();
            if (!target) return;
            AdCallbacks callbacks = target->Callbacks();
            if (callbacks.OnAdClosed) callbacks.OnAdClosed();
        });
        if (screenListener) screenListener(false);
        return true;
    }
};

AdServiceSettings AdServiceSettings::FromConfig(const ConfigNode& node) {
    AdServiceSettings s;
    // An absent key yields the default passed in; zero is accepted and only negative values are
    // refused.
    auto seconds = [&](const char* key, float fallback) {
        const float value = node.Float(key, fallback);
        if (value < 0.0f) node[key].Fail("must be 0 or more seconds");
        return value;
    };
    auto strings = [&](const char* key) {
        std::vector<std::string> out;
        if (node.Has(key)) {
            for (const ConfigNode& e : node[key].Elements()) out.push_back(e.AsString());
        }
        return out;
    };
    s.appId = node.String("appId", "");
    s.interstitialUnits = strings("interstitialUnits");
    s.rewardedUnits = strings("rewardedUnits");
    s.loadDelaySeconds = seconds("loadDelaySeconds", s.loadDelaySeconds);
    s.fillRate = node.Float("fillRate", s.fillRate);
    if (s.fillRate < 0.0f || s.fillRate > 1.0f) node["fillRate"].Fail("must lie in [0, 1]");
    s.interstitialSeconds = seconds("interstitialSeconds", s.interstitialSeconds);
    s.rewardedSeconds = seconds("rewardedSeconds", s.rewardedSeconds);
    s.rewardType = node.String("rewardType", s.rewardType);
    if (node.Has("rewardAmount")) s.rewardAmount = node["rewardAmount"].AsFloat();
    return s;
}

// ---- LocalAd ------------------------------------------------------------------------------

LocalAd::LocalAd(AdKind kind, std::string unitId, std::weak_ptr<AdServiceState> service)
    : kind_(kind), unitId_(std::move(unitId)), service_(std::move(service)) {}

// Ignored after Destroy, so a destroyed advert can't get callbacks back.
void LocalAd::SetCallbacks(AdCallbacks callbacks) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!destroyed_) callbacks_ = std::move(callbacks);
}

void LocalAd::ClearCallbacks() {
    std::lock_guard<std::mutex> lock(mutex_);
    callbacks_ = {};
}

AdCallbacks LocalAd::Callbacks() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return destroyed_ ? AdCallbacks{} : callbacks_;
}

// A load report that arrives after Destroy leaves the advert unloaded, so it can't be shown.
void LocalAd::MarkLoaded(bool loaded, bool test) {
    std::lock_guard<std::mutex> lock(mutex_);
    loaded_ = loaded && !destroyed_;
    test_ = test;
}

bool LocalAd::IsLoaded() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return loaded_;
}

// An advert that was already loaded stops being showable at once, until the new load reports. With
// the service gone or the advert destroyed, nothing follows, not even a failure report.
void LocalAd::Load(const AdRequest& request) {
    auto service = service_.lock();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (destroyed_ || !service) return;
        loaded_ = false;
    }
    service->RequestLoad(*this, request);
}

void LocalAd::Show() {
    if (auto service = service_.lock()) service->RequestShow(*this);
}

// An advert already on screen stays there until it is closed; only its reports are lost.
void LocalAd::Destroy() {
    std::lock_guard<std::mutex> lock(mutex_);
    destroyed_ = true;
    loaded_ = false;
    callbacks_ = {};
}

// ---- AdService ----------------------------------------------------------------------------

AdService::AdService(AdServiceSettings settings, std::function<bool()> internetReachable, std::string deviceId)
    : state_(std::make_shared<AdServiceState>()) {
    state_->settings = std::move(settings);
    state_->internetReachable = std::move(internetReachable);
    state_->deviceId = std::move(deviceId);
    std::string md5 = Crypto::Md5Hex(state_->deviceId);
    // Test ids are compared exactly, so the digest has to be in one fixed case. The cast keeps
    // toupper within its valid range.
    for (char& c : md5) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    state_->deviceTestId = md5;
    state_->rng.seed(state_->settings.seed);
#ifndef __EMSCRIPTEN__
    // Started last, once the fields are set. A raw pointer is enough because the destructor joins
    // the thread before letting go of the state.
    state_->worker = std::thread([state = state_.get()] { state->Run(); });
#endif
}

// Stop is set under the mutex so the worker can't miss it between testing its condition and going
// to sleep. The join waits for a callback that is still running.
AdService::~AdService() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->stop = true;
    }
    state_->wake.notify_all();
    if (state_->worker.joinable()) state_->worker.join();
}

// An empty id is refused even when the settings accept any id. Each call replaces the earlier
// result, so a later failure makes new loads fail again.
void AdService::Initialize(const std::string& appId, std::function<void(bool, const std::string&)> onInitialized) {
    const bool ok = !appId.empty() && (state_->settings.appId.empty() || appId == state_->settings.appId);
    state_->initialized = ok;
    const std::string status = ok ? "ready" : "unknown application id '" + appId + "'";
    if (!ok) Log::Error("AdService", "initialisation failed: " + status);
    if (onInitialized) {
        state_->Deliver([callback = std::move(onInitialized), ok, status] { callback(ok, status); });
    }
}

bool AdService::Initialized() const { return state_->initialized; }
void AdService::SetPauseAppWhileShowing(bool pause) { state_->pauseApp = pause; }
bool AdService::PausesApp() const { return state_->pauseApp; }

std::shared_ptr<LocalAd> AdService::CreateAd(AdKind kind, const std::string& unitId) {
    return std::make_shared<LocalAd>(kind, unitId, state_);
}

// A negative step counts as 0, so the clock never runs backwards and a countdown never grows.
void AdService::Update(float unscaledDeltaSeconds) { state_->Tick(std::max(0.0f, unscaledDeltaSeconds)); }

std::optional<AdScreenState> AdService::Showing() const {
    if (!state_->showing) return std::nullopt;
    return state_->showing->state;
}

bool AdService::IsShowing() const { return state_->showing.has_value(); }

bool AdService::CloseShowing() { return state_->Close(); }

void AdService::SetScreenListener(std::function<void(bool)> listener) { state_->screenListener = std::move(listener); }

void AdService::WaitIdle() {
#ifdef __EMSCRIPTEN__
    state_->DeliverQueued();
    return;
#endif
    std::unique_lock<std::mutex> lock(state_->mutex);
    // Must not be called from a report in a threaded build: that report counts as running until it
    // returns, so the wait would never end.
    state_->idle.wait(lock, [&] { return state_->reports.empty() && state_->running == 0; });
}

const AdServiceSettings& AdService::Settings() const { return state_->settings; }

} // namespace Pellix::Engine
