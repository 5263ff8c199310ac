/*
 * Drives the local ad service through loading, showing, closing and rewards, and checks which
 * reports reach an ad's callbacks. Time is simulated: a test passes seconds to Update, then
 * WaitIdle lets the worker finish delivering before anything is read. Recorder turns callbacks
 * into strings under a mutex and remembers whether one came on the thread that built it. The usual
 * order of calls is initialise, create, set callbacks, load, advance, read. One test leaves the
 * waiting out until its end, so that both threads overlap.
 */
#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "platform/services/AdService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

using namespace Pellix::Engine;

namespace {

// The tests count on these numbers: a load takes 2 simulated seconds, an interstitial runs 5 and a
// rewarded advert 15. With the default fill rate of 1, a test can expect each valid load to end in
// "loaded".
AdServiceSettings Settings(float fillRate = 1.0f) {
    AdServiceSettings s;
    s.appId = "app";
    s.interstitialUnits = {"inter-unit"};
    s.rewardedUnits = {"reward-unit"};
    s.loadDelaySeconds = 2.0f;
    s.fillRate = fillRate;
    s.interstitialSeconds = 5.0f;
    s.rewardedSeconds = 15.0f;
    s.rewardType = "coins";
    s.rewardAmount = 3.0;
    return s;
}

// Records every report of one ad object with the thread it came on.
struct Recorder {
    // Guards reports, which the worker appends to while the test thread may be taking them.
    std::mutex mutex;
    std::vector<std::string> reports;
    // Atomic because Add sets it before taking the mutex and the tests read it without a lock.
    // Once true it stays true, so one report on the wrong thread is enough to fail a test.
    std::atomic<bool> onMainThread{false};
    // Taken at construction, so a recorder has to be built on the thread that counts as the main
    // one.
    std::thread::id main = std::this_thread::get_id();

    void Add(const std::string& r) {
        if (std::this_thread::get_id() == main) onMainThread = true;
        std::lock_guard<std::mutex> lock(mutex);
        reports.push_back(r);
    }
    // Swaps the list for an empty one, so a check sees only what came since the last Take. Call it
    // after WaitIdle, or a report still on its way ends up in the next Take.
    std::vector<std::string> Take() {
        std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(reports, {});
    }
    // The lambdas hold a bare pointer to this recorder, so it must stay alive and in place until
    // the last report is delivered. The order is loaded, failed, closed, reward. The amount is cut
    // to an int first: 3.0 gives "reward coins 3", where the double itself would print as
    // 3.000000.
    AdCallbacks Callbacks() {
        return {[this] { Add("loaded"); }, [this](const std::string& e) { Add("failed: " + e); },
                [this] { Add("closed"); },
                [this](const AdReward& r) { Add("reward " + r.Type + " " + std::to_string(static_cast<int>(r.Amount))); }};
    }
};

struct AdServiceTest : ::testing::Test {
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override { Log::SetQuiet(false); }

    // Update makes the due reports ready for the worker and WaitIdle blocks until they are
    // delivered. The other way round, a test could read its recorder too early.
    void Step(AdService& service, float seconds) {
        service.Update(seconds);
        service.WaitIdle();
    }
    // Needs an initialised service and an empty recorder, since the list must be exactly "loaded".
    // The 2 seconds pass for the whole service, so a countdown already running would move on too.
    std::shared_ptr<LocalAd> Loaded(AdService& service, AdKind kind, Recorder& recorder) {
        auto ad = service.CreateAd(kind, kind == AdKind::Interstitial ? "inter-unit" : "reward-unit");
        ad->SetCallbacks(recorder.Callbacks());
        ad->Load({});
        Step(service, 2.0f);
        EXPECT_EQ(recorder.Take(), std::vector<std::string>{"loaded"});
        return ad;
    }
    // Read through the reachability lambdas that capture the fixture, so a test can change it
    // without building a new service.
    bool online = true;
};

} // namespace

// The delay of 2 seconds is split into 1.9 and 0.1 to check both sides of the limit: silence after
// the first step, "loaded" after the second.
TEST_F(AdServiceTest, LoadReportsOnTheWorkerAfterTheDelay) {
    AdService service(Settings(), [this] { return online; }, "device");
    // Atomic because the callback may run on the worker; it is read only after a Step has waited
    // for that.
    std::atomic<bool> initialised{false};
    service.Initialize("app", [&](bool ok, const std::string&) { initialised = ok; });
    Recorder recorder;
    auto ad = service.CreateAd(AdKind::Interstitial, "inter-unit");
    ad->SetCallbacks(recorder.Callbacks());
    ad->Load({});
    Step(service, 1.9f);
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(recorder.Take().empty());
    EXPECT_FALSE(ad->IsLoaded());
    Step(service, 0.1f);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_FALSE(recorder.onMainThread);
}

TEST_F(AdServiceTest, LoadFailuresAndTestAdverts) {
    // The upper-case MD5 of the device id is the second form in which a test device can be listed,
    // next to the plain id.
    const std::string testId = [] {
        std::string md5 = Crypto::Md5Hex("device");
        for (char& c : md5) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return md5;
    }();
    // Most rows spoil one condition of a load that would succeed. The last three keep the fill
    // rate at 0, so "loaded" can only come from the device being matched in the list.
    struct Case { const char* what; float fill; bool online; bool init; const char* unit; std::vector<std::string> testDevices; std::string expected; };
    const Case cases[] = {
        {"offline", 1.0f, false, true, "inter-unit", {}, "failed: no internet connection"},
        {"unknown unit", 1.0f, true, true, "reward-unit", {}, "failed: ad unit 'reward-unit' not found"},
        {"not initialised", 1.0f, true, false, "inter-unit", {}, "failed: the ad service is not initialised"},
        {"no fill", 0.0f, true, true, "inter-unit", {}, "failed: no fill"},
        {"other test device", 0.0f, true, true, "inter-unit", {"SIMULATOR", "someone-else"}, "failed: no fill"},
        {"test device by id", 0.0f, true, true, "inter-unit", {"SIMULATOR", "device"}, "loaded"},
        {"test device by hash", 0.0f, true, true, "inter-unit", {testId}, "loaded"},
    };
    // A new service for each row keeps initialisation and pending loads from carrying over.
    for (const Case& c : cases) {
        online = c.online;
        AdService service(Settings(c.fill), [this] { return online; }, "device");
        if (c.init) service.Initialize("app", nullptr);
        Recorder recorder;
        // The kind is the same for all rows. That is why "reward-unit" counts as unknown here
        // although the settings list it: units are looked up by kind.
        auto ad = service.CreateAd(AdKind::Interstitial, c.unit);
        ad->SetCallbacks(recorder.Callbacks());
        ad->Load({c.testDevices});
        Step(service, 2.0f);
        EXPECT_EQ(recorder.Take(), std::vector<std::string>{c.expected}) << c.what;
        EXPECT_EQ(ad->IsLoaded(), c.expected == "loaded") << c.what;
    }
}

// With a rate of 0.25, 400 loads should give about 100 fills. For independent draws the standard
// deviation is the root of 400 * 0.25 * 0.75, about 8.7, so the limits of 60 and 140 lie more than
// four deviations away and chance alone rarely fails the test.
TEST_F(AdServiceTest, FillRateIsHonouredOverManyLoads) {
    AdService service(Settings(0.25f), [] { return true; }, "device");
    service.Initialize("app", nullptr);
    std::atomic<int> filled{0};
    auto ad = service.CreateAd(AdKind::Rewarded, "reward-unit");
    ad->SetCallbacks({[&] { ++filled; }, [](const std::string&) {}, nullptr, nullptr});
    for (int i = 0; i < 400; ++i) {
        ad->Load({});
        Step(service, 2.0f);
    }
    EXPECT_GT(filled.load(), 60);
    EXPECT_LT(filled.load(), 140);
}

TEST_F(AdServiceTest, RewardedPaysOnlyWhenWatchedToTheEnd) {
    AdService service(Settings(), [] { return true; }, "device");
    service.Initialize("app", nullptr);
    Recorder recorder;

    auto ad = Loaded(service, AdKind::Rewarded, recorder);
    ad->Show();
    // Stops the test here if nothing is showing, because the next checks dereference the result.
    ASSERT_TRUE(service.Showing());
    EXPECT_FALSE(ad->IsLoaded()); // shown once
    EXPECT_EQ(service.Showing()->kind, AdKind::Rewarded);
    EXPECT_FLOAT_EQ(service.Showing()->secondsLeft, 15.0f);
    // 14 of 15 seconds leave 1, so the close that follows is allowed but comes too early for the
    // reward.
    Step(service, 14.0f);
    EXPECT_FLOAT_EQ(service.Showing()->secondsLeft, 1.0f);
    EXPECT_TRUE(service.CloseShowing()); // early: no reward
    service.WaitIdle();
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"closed"});
    EXPECT_FALSE(service.Showing());

    // The same object is loaded again after its showing and still reports to the callbacks set in
    // Loaded.
    ad->Load({});
    Step(service, 2.0f);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"loaded"});
    ad->Show();
    Step(service, 15.0f);
    EXPECT_TRUE(service.Showing()->rewardEarned);
    Step(service, 5.0f); // watching on does not pay twice
    EXPECT_TRUE(service.CloseShowing());
    service.WaitIdle();
    // The reward is reported when the countdown ends and so stands before "closed", once, although
    // 20 seconds were watched.
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"reward coins 3", "closed"}));
    EXPECT_FALSE(recorder.onMainThread);
}

TEST_F(AdServiceTest, InterstitialClosesOnlyAfterItsCountdown) {
    AdService service(Settings(), [] { return true; }, "device");
    service.Initialize("app", nullptr);
    Recorder recorder;
    Recorder otherRecorder;
    auto ad = service.CreateAd(AdKind::Interstitial, "inter-unit");
    ad->Show(); // not loaded: nothing happens
    EXPECT_FALSE(service.IsShowing());

    ad = Loaded(service, AdKind::Interstitial, recorder);
    // Loading the second advert advances time by 2 seconds, so it has to happen before the first
    // is shown or the countdown would start short.
    auto other = Loaded(service, AdKind::Interstitial, otherRecorder);
    ad->Show();
    other->Show(); // one advert at a time
    EXPECT_EQ(service.Showing()->unitId, "inter-unit");
    // Both adverts share one unit id, so this is what tells them apart: the refused Show leaves
    // the second one loaded and ready for later.
    EXPECT_TRUE(other->IsLoaded());
    EXPECT_FALSE(service.Showing()->closable);
    // Unlike a rewarded advert, an interstitial cannot be closed early; the call returns false and
    // the advert stays up.
    EXPECT_FALSE(service.CloseShowing());
    Step(service, 5.0f);
    EXPECT_TRUE(service.Showing()->closable);
    EXPECT_TRUE(service.CloseShowing());
    service.WaitIdle();
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"closed"});
    EXPECT_TRUE(otherRecorder.Take().empty());
}

TEST_F(AdServiceTest, DestroyedOrUnsubscribedAdvertsReportNothing) {
    AdService service(Settings(), [] { return true; }, "device");
    service.Initialize("app", nullptr);
    Recorder recorder;
    auto destroyed = service.CreateAd(AdKind::Interstitial, "inter-unit");
    auto cleared = service.CreateAd(AdKind::Rewarded, "reward-unit");
    auto dropped = service.CreateAd(AdKind::Rewarded, "reward-unit");
    for (auto* ad : {&destroyed, &cleared, &dropped}) {
        (*ad)->SetCallbacks(recorder.Callbacks());
        (*ad)->Load({});
    }
    // All three loads are still pending here. Destroying the ad, clearing its callbacks and
    // dropping the test's reference must each silence the report that would fall due at 2 seconds.
    destroyed->Destroy();
    cleared->ClearCallbacks();
    dropped.reset();
    Step(service, 2.0f);
    EXPECT_TRUE(recorder.Take().empty());
    EXPECT_FALSE(destroyed->IsLoaded());
    destroyed->Show();
    EXPECT_FALSE(service.IsShowing());
}

// The main thread keeps loading, showing, clearing and destroying adverts while the worker is
// still delivering their reports (no WaitIdle in between), as a game does frame after frame. Run
// under ThreadSanitizer (scripts/test-tsan) this is where a data race between the two would show.
TEST_F(AdServiceTest, MainThreadCallsOverlapTheWorkersReports) {
    // With both times at zero, one small Update is enough to finish a load or a showing.
    AdServiceSettings settings = Settings();
    settings.loadDelaySeconds = 0.0f;
    settings.rewardedSeconds = 0.0f;
    AdService service(settings, [] { return true; }, "device");
    service.Initialize("app", nullptr);
    constexpr int ADS = 300;
    // Held by pointer so that a recorder keeps its address while the vector grows; the callbacks
    // point to it.
    std::vector<std::unique_ptr<Recorder>> recorders;
    std::vector<std::shared_ptr<LocalAd>> ads;
    std::vector<bool> shownWhole(ADS, false); // seen loaded and never cleared or destroyed
    for (int i = 0; i < ADS; ++i) {
        recorders.push_back(std::make_unique<Recorder>());
        auto ad = service.CreateAd(AdKind::Rewarded, "reward-unit");
        ad->SetCallbacks(recorders.back()->Callbacks());
        ad->Load({});
        service.Update(0.1f); // the loaded report goes to the worker
        // Waits for a bounded number of yields instead of calling WaitIdle, which would remove the
        // overlap. If the load is not seen in time, the round goes on and is left out of the
        // strict check.
        for (int spin = 0; spin < 2000 && !ad->IsLoaded(); ++spin) std::this_thread::yield();
        const bool loaded = ad->IsLoaded();
        ad->Show();
        service.Update(0.1f); // watched to the end: the reward report goes to the worker
        if (i % 3 == 0) ad->ClearCallbacks();
        service.CloseShowing();
        // Sets the same recorder again, possibly while reports are in flight. Even rounds
        // therefore still count as whole unless the 3 or 5 rule excludes them.
        if (i % 2 == 0) ad->SetCallbacks(recorders.back()->Callbacks());
        if (i % 5 == 0) ad->Destroy();
        shownWhole[static_cast<size_t>(i)] = loaded && i % 3 != 0 && i % 5 != 0;
        // Keeps the ad alive, since letting go of the last reference could silence reports still
        // under way.
        ads.push_back(std::move(ad));
    }
    service.WaitIdle();
    int checked = 0;
    for (int i = 0; i < ADS; ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::string> reports = recorders[static_cast<size_t>(i)]->Take();
        EXPECT_FALSE(recorders[static_cast<size_t>(i)]->onMainThread);
        // Cleared or destroyed adverts may lose some reports, but whatever arrives must be one of
        // these three and never a failure.
        for (const std::string& r : reports) EXPECT_TRUE(r == "loaded" || r == "closed" || r == "reward coins 3") << r;
        if (!shownWhole[static_cast<size_t>(i)]) continue;
        ++checked;
        EXPECT_EQ(reports, (std::vector<std::string>{"loaded", "reward coins 3", "closed"}));
    }
    // Of 300 rounds, 160 are divisible by neither 3 nor 5. More than 75 must have been seen
    // loaded, so the strict check cannot pass by being skipped.
    EXPECT_GT(checked, ADS / 4);
}

TEST_F(AdServiceTest, SettingsComeFromConfiguration) {
    const nlohmann::json good = {{"appId", "a"}, {"interstitialUnits", {"i1"}}, {"rewardedUnits", {"r1", "r2"}},
                                 {"loadDelaySeconds", 0.5}, {"fillRate", 0.8}, {"rewardedSeconds", 10}};
    const AdServiceSettings s = AdServiceSettings::FromConfig(ConfigNode(good, "Configs/AdConfig.json", "$.localService"));
    EXPECT_EQ(s.rewardedUnits, (std::vector<std::string>{"r1", "r2"}));
    EXPECT_FLOAT_EQ(s.loadDelaySeconds, 0.5f);
    EXPECT_FLOAT_EQ(s.fillRate, 0.8f);
    EXPECT_FLOAT_EQ(s.rewardedSeconds, 10.0f);
    EXPECT_FLOAT_EQ(s.interstitialSeconds, 5.0f); // default kept

    // Each object holds one bad key, and the error must name it by its full path. In the last one
    // the number 7 is the second element, hence the index [1].
    const std::pair<nlohmann::json, std::string> bad[] = {
        {{{"fillRate", 1.5}}, "$.localService.fillRate"},
        {{{"loadDelaySeconds", -1}}, "$.localService.loadDelaySeconds"},
        {{{"rewardedUnits", {"r1", 7}}}, "$.localService.rewardedUnits[1]"},
    };
    for (const auto& [json, path] : bad) {
        try {
            AdServiceSettings::FromConfig(ConfigNode(json, "Configs/AdConfig.json", "$.localService"));
            // Reached only when nothing was thrown; the loop then goes on to the next object.
            ADD_FAILURE() << path;
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.JsonPath(), path);
            EXPECT_EQ(e.File(), "Configs/AdConfig.json");
        }
    }
}
