// The local advertising service: interstitial and rewarded adverts with the shape of a real ad SDK
// (initialise, ad objects that load with a request and report loaded / failed / closed / reward).
// Loads take a configured delay and fill at a configured rate; offline loads fail. A shown advert
// is a full-screen card with a countdown (Showing()), drawn by AdOverlay, whose close button or
// Escape closes it (CloseShowing).
// Rewarded adverts pay only when they have run to the end; closing one early pays nothing.
//
// Threads: every report (callback) arrives on the service's worker thread, as a real SDK's do;
// callers must hand them to the main thread themselves. Every other member is main-thread only.
#pragma once

#include "platform/assets/Config.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Pellix::Engine {

enum class AdKind { Interstitial, Rewarded };

struct AdServiceSettings {
    std::string appId;                         // the application id the service accepts ("" = any)
    std::vector<std::string> interstitialUnits; // unit ids that serve interstitials
    std::vector<std::string> rewardedUnits;     // unit ids that serve rewarded adverts
    float loadDelaySeconds = 1.0f;    // = 1 // host seconds from a load request to its report
    float fillRate = 1.0f;            // = 1 // chance in [0, 1] that a load fills (test adverts always fill)
    float interstitialSeconds = 5.0f; // = 5 // countdown of an interstitial; closable when it ends
    float rewardedSeconds = 15.0f;    // = 15 // countdown of a rewarded advert; pays when it ends
    std::string rewardType = "coins"; // what the reward report carries
    double rewardAmount = 1.0;
    uint32_t seed = 1;                // seeds the fill decisions (the host passes --seed)

    // Reads the members above from a configuration object (names as above, "seed" excluded);
    // absent members keep their defaults, bad ones throw ConfigError naming file and path.
    static AdServiceSettings FromConfig(const ConfigNode& node);
};

// What an ad load asks for. Test devices mark the requests of a tester's device.
struct AdRequest {
    std::vector<std::string> testDevices;
    void AddTestDevice(const std::string& id) { testDevices.push_back(id); }
};

struct AdReward {
    std::string Type;
    double Amount = 0.0;
};

// The reports of one ad object. All are called on the worker thread.
struct AdCallbacks {
    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& error)> OnAdFailedToLoad;
    std::function<void()> OnAdClosed;
    std::function<void(const AdReward&)> OnUserEarnedReward; // rewarded adverts only
};

// The advert on screen, for a renderer to draw and for the host, a bot or a script to close.
struct AdScreenState {
    AdKind kind = AdKind::Interstitial;
    std::string unitId;
    float secondsLeft = 0.0f; // countdown, real (host) seconds
    bool closable = false;    // an interstitial once its countdown ends; a rewarded advert always
    bool rewardEarned = false; // a rewarded advert that ran to the end
    bool test = false;        // served to a test device
};

struct AdServiceState; // the service's clock, pending loads, screen and worker thread

// One SDK advert object (interstitial or rewarded), created by AdService::CreateAd.
class LocalAd : public std::enable_shared_from_this<LocalAd> {
public:
    AdKind Kind() const { return kind_; }
    const std::string& UnitId() const { return unitId_; }
    // Replaces / drops the reports. After ClearCallbacks or Destroy no report of this object is
    // called any more (one already running on the worker finishes).
    void SetCallbacks(AdCallbacks callbacks);
    void ClearCallbacks();
    // Starts a load; the loaded or failed report follows after the service's load delay. A new
    // load supersedes one still running.
    void Load(const AdRequest& request);
    // True between the loaded report and Show (safe from any thread).
    bool IsLoaded() const;
    // Puts the loaded advert on screen; does nothing when it is not loaded or another advert is up.
    void Show();
    // Ends the object: no more reports, cannot be shown.
    void Destroy();

    LocalAd(AdKind kind, std::string unitId, std::weak_ptr<AdServiceState> service);

private:
    friend struct AdServiceState;
    // Copies of the reports, or empty ones once destroyed (worker thread).
    AdCallbacks Callbacks() const;
    void MarkLoaded(bool loaded, bool test);

    AdKind kind_;
    std::string unitId_;
    std::weak_ptr<AdServiceState> service_;
    mutable std::mutex mutex_; // guards the four fields below (worker and main thread)
    AdCallbacks callbacks_;
    bool destroyed_ = false;
    bool loaded_ = false;
    bool test_ = false;
    uint64_t generation_ = 0; // main thread only: which load is current
};

class AdService {
public:
    // internetReachable is asked at every load request (main thread); deviceId is the device's
    // identifier (a request naming it, or its MD5 in uppercase hex, among its test devices gets
    // test adverts).
    AdService(AdServiceSettings settings, std::function<bool()> internetReachable, std::string deviceId);
    // Stops the worker; reports not yet delivered are dropped. Ad objects outlive it harmlessly.
    ~AdService();
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // Starts the service; onInitialized(ok, status) is reported on the worker. Loads before
    // Initialize fail. An app id other than the configured one fails initialisation.
    void Initialize(const std::string& appId, std::function<void(bool ok, const std::string& status)> onInitialized);
    bool Initialized() const;
    // The "pause the app while an advert is on screen" setting; the host reads it.
    void SetPauseAppWhileShowing(bool pause);
    bool PausesApp() const;

    std::shared_ptr<LocalAd> CreateAd(AdKind kind, const std::string& unitId);

    // Advances the service's clock by host (unscaled) seconds: delivers due load reports and runs
    // the on-screen countdown. The host calls it once per frame.
    void Update(float unscaledDeltaSeconds);
    // The advert on screen, if any.
    std::optional<AdScreenState> Showing() const;
    bool IsShowing() const;
    // The close button: returns false when no advert is up or it is not closable yet.
    bool CloseShowing();
    // Told on the main thread, inside Show and CloseShowing, when an advert goes on screen (true)
    // and when it leaves (false): the advert's screen appears and pauses the game in that frame.
    void SetScreenListener(std::function<void(bool shown)> listener);
    // Blocks until the worker has delivered every report handed to it so far (the headless host
    // calls it before draining the main-thread queue, so runs stay deterministic; tests too).
    void WaitIdle();

    const AdServiceSettings& Settings() const;

private:
    std::shared_ptr<AdServiceState> state_;
};

} // namespace Pellix::Engine
