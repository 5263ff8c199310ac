/*
 * Drives AdManager against a local advert service, an in-memory store and a real analytics log, to
 * pin down when adverts show, when rewards are paid and what is counted. The service reports from
 * a worker thread, and the reports take effect only when MainThread::Drain runs, so the tests step
 * service, worker and main thread by hand. Game time is a plain number the tests move, separate
 * from the seconds given to the service. Settings have to be changed before Make builds the
 * service and the manager. The last test checks the config class alone.
 */
#include "ads/AdManager.h"
#include "analytics/AnalyticManager.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/crypto/Crypto.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Device.h"
#include "platform/store/MemoryPrefStore.h"
#include "store/GameStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

using namespace Pellix;
using Ads::AdStatus;
namespace fs = std::filesystem;

namespace {

// testBuild and testDevices together pick the mode: a device not on the list gets ordinary
// adverts, a listed one gets test adverts in a test build and none at all otherwise. The adTimeout
// of 60 is the interval the pacing test counts against.
nlohmann::json ConfigJson(bool testBuild, std::vector<std::string> testDevices) {
    return {{"adTimeout", 60},
            {"appId", {{"androidId", "app"}, {"iosId", "app-ios"}}},
            {"intersitialId", {{"androidId", "inter"}, {"iosId", ""}}},
            {"rewardedId", {{"androidId", "reward"}, {"iosId", ""}}},
            {"testAdBuild", testBuild},
            {"testDevices", testDevices}};
}

class AdManagerTest : public ::testing::Test {
protected:
    AdManagerTest() {
        Engine::Log::SetQuiet(true);
        Engine::MainThread::Clear();
        device.Configure(dir.string(), "en", false);
        // The app and unit ids repeat the androidId values of ConfigJson, so the manager asks for
        // units this service has.
        settings.appId = "app";
        settings.interstitialUnits = {"inter"};
        settings.rewardedUnits = {"reward"};
        settings.loadDelaySeconds = 1.0f;
        settings.fillRate = 1.0f;
        settings.interstitialSeconds = 5.0f;
        settings.rewardedSeconds = 15.0f;
    }
    // The manager goes before the service it refers to. Clearing the queue afterwards keeps
    // reports left over from this test from running in the next one.
    ~AdManagerTest() override {
        manager.reset();
        service.reset();
        Engine::MainThread::Clear();
        Engine::Log::SetQuiet(false);
        fs::remove_all(dir);
    }

    // Builds the service and the manager but does not start them. The default device list names
    // some other device, so this one is an ordinary player's.
    void Make(bool testBuild = false, std::vector<std::string> testDevices = {"SOMEONE-ELSE"}) {
        // Reachability is asked through the callback, so a test can go offline after Make with
        // SetInternetReachable.
        service = std::make_unique<Engine::AdService>(settings, [this] { return device.InternetReachable(); },
                                                      device.InstallId());
        const nlohmann::json json = ConfigJson(testBuild, std::move(testDevices));
        Ads::AdConfig config(Engine::ConfigNode(json, "AdConfig.json", "$"), device);
        manager = std::make_unique<Ads::AdManager>(std::move(config), *service, store, analytic, device,
                                                   [this] { return clock; });
        rewarded = manager->OnRewarded.Subscribe([this](const std::optional<Engine::AdReward>& r) { rewards.push_back(r); });
    }
    // One frame as the engine runs it: the service advances, its worker reports, the frame ends.
    void Frame(float seconds) {
        // The clock only feeds the manager's pacing. Assigning it directly, as some tests do,
        // jumps the interval without advancing loads or countdowns.
        clock += seconds;
        service->Update(seconds);
        // Without this wait the drain could run before the worker has queued its reports, and the
        // result would depend on thread timing.
        service->WaitIdle();
        Engine::MainThread::Drain();
    }
    // One second is the service's load delay, so both adverts are ready afterwards and the clock
    // stands at 101. A failed ASSERT here leaves only this helper, not the calling test.
    void StartLoaded() {
        Make();
        manager->Start();
        Frame(1.0f);
        ASSERT_EQ(manager->IntersitialStatus()->Value(), AdStatus::Ready);
        ASSERT_EQ(manager->RewardedStatus()->Value(), AdStatus::Ready);
    }
    // Closes the advert on screen after its countdown and lets the reload finish.
    void WatchAndClose(float seconds) {
        // Pass the advert's full length, 5 for an interstitial or 15 for a rewarded one. The clock
        // ends up at seconds + 1, the extra second being the reload.
        Frame(seconds);
        ASSERT_TRUE(service->CloseShowing());
        Frame(0.0f); // the close report arrives: the advert reloads
        Frame(1.0f); // ... and loads
    }
    // Event names in the order they were logged. A log that does not exist gives an empty list; a
    // line that is not JSON throws.
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line)["name"]);
        return names;
    }
    const Store::AdStorage& Counters() const { return store.AdInfo().Value(); }

    // The process id and test name keep parallel runs apart, and removing the folder clears
    // leftovers of an earlier process with the same id. The path is returned without creating the
    // folder. Static, because it runs while the fixture's members are still being initialised.
    static fs::path TestDir() {
        fs::path d = fs::temp_directory_path() / ("pellix-ads-" + std::to_string(getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(d);
        return d;
    }
    fs::path dir = TestDir(); // first: the members below use it
    Engine::Device device;
    Engine::AdServiceSettings settings;
    Engine::MemoryPrefStore prefs;
    // Members are initialised in declaration order, so the store has to stay below prefs, and
    // analytic below file.
    Global::GameStore store{prefs, 0};
    Engine::AnalyticsService file{(dir / "analytics.jsonl").string(), [] { return 0.0; }};
    Global::AnalyticManager analytic{false, file};
    double clock = 100.0;
    std::unique_ptr<Engine::AdService> service;
    std::unique_ptr<Ads::AdManager> manager;
    std::vector<std::optional<Engine::AdReward>> rewards;
    Engine::Connection rewarded;
};

} // namespace

TEST_F(AdManagerTest, ReportsChangeGameStateOnlyWhenTheMainThreadDrains) {
    Make();
    manager->Start();
    auto status = manager->RewardedStatus();
    EXPECT_EQ(status->Value(), AdStatus::Upload);
    // Notes the thread of each status change; the loop at the end expects this thread for all of
    // them.
    std::vector<std::thread::id> writers;
    auto seen = status->OnChanged.Subscribe([&](AdStatus) { writers.push_back(std::this_thread::get_id()); });

    service->Update(1.0f);
    service->WaitIdle(); // the SDK has reported "loaded" on its worker ...
    EXPECT_EQ(status->Value(), AdStatus::Upload); // ... but nothing changed yet
    EXPECT_GT(Engine::MainThread::Pending(), 0u);
    Engine::MainThread::Drain();
    EXPECT_EQ(status->Value(), AdStatus::Ready);

    manager->ShowRewardedAd();
    EXPECT_EQ(Counters().rewardedShowed, 1);
    service->Update(15.0f);
    ASSERT_TRUE(service->CloseShowing());
    service->WaitIdle(); // reward and close reported on the worker
    EXPECT_EQ(Counters().rewardedShowedFull, 0);
    EXPECT_TRUE(rewards.empty());
    Engine::MainThread::Drain();
    EXPECT_EQ(Counters().rewardedShowedFull, 1);
    ASSERT_EQ(rewards.size(), 1u);
    ASSERT_TRUE(rewards[0].has_value());
    EXPECT_EQ(status->Value(), AdStatus::Upload); // closed (Blank), then reloaded at once
    // The same property object survives closing and reloading, so a subscriber need not subscribe
    // again.
    EXPECT_EQ(manager->RewardedStatus(), status);
    for (auto id : writers) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(AdManagerTest, InterstitialsArePacedByTheInterval) {
    StartLoaded();
    manager->ShowIntersitialAd(); // first request after start (t = 101): shown at once
    EXPECT_TRUE(service->IsShowing());
    WatchAndClose(5.0f); // t = 107
    EXPECT_EQ(manager->IntersitialStatus()->Value(), AdStatus::Ready);

    Frame(4.0f); // a second won level 10 s after the first
    manager->ShowIntersitialAd();
    EXPECT_FALSE(service->IsShowing());
    // The interval runs from the moment of showing, not of closing: 160.9 - 101 = 59.9 is still
    // too early, and 161 - 101 = 60 is just enough.
    clock = 160.9;
    manager->ShowIntersitialAd();
    EXPECT_FALSE(service->IsShowing());
    clock = 161.0; // the interval has passed exactly
    manager->ShowIntersitialAd();
    EXPECT_TRUE(service->IsShowing());
    WatchAndClose(5.0f);

    // A rewarded advert restarts the interval: a level won soon after gets no interstitial.
    clock = 300.0;
    manager->ShowRewardedAd();
    WatchAndClose(15.0f);
    // This is 179 s after the last interstitial but only 40 s after the rewarded advert was shown,
    // so only the rewarded one can be holding it back.
    clock = 340.0;
    manager->ShowIntersitialAd();
    EXPECT_FALSE(service->IsShowing());
    // The shows at 101 and 161; refused requests are not counted.
    EXPECT_EQ(Counters().intersitialShowed, 2);
}

TEST_F(AdManagerTest, CountersAreSavedAndReportFirstAndFifth) {
    StartLoaded();
    for (int i = 0; i < 6; ++i) {
        // A full interval before each request, so pacing refuses none of the six.
        clock += 60.0;
        const int commits = prefs.CommitCount();
        manager->ShowIntersitialAd();
        EXPECT_EQ(prefs.CommitCount(), commits + 1); // each count saves the whole store once
        WatchAndClose(5.0f);
    }
    EXPECT_EQ(Counters().intersitialShowed, 6);
    EXPECT_EQ(Events(), (std::vector<std::string>{"inter_show_1", "inter_show_5"}));

    Global::GameStore reloaded(prefs, 0); // the counter is in the saved profile
    EXPECT_EQ(reloaded.AdInfo().Value().intersitialShowed, 6);
}

// Regression: a saved counter at the end of the 32-bit range wrapped round when counted (undefined
// behaviour; the next start read a negative count). It stays at the end, and is saved.
TEST_F(AdManagerTest, CountersAtTheEndOfTheRangeStayThere) {
    constexpr int END = 2147483647;
    // One interstitial and one rewarded advert watched to its end touch all three counters, so
    // each is tried at its limit.
    store.AdInfo().Value() = {END, END, END};
    store.Save();
    StartLoaded();
    manager->ShowIntersitialAd();
    WatchAndClose(5.0f);
    clock += 60.0;
    manager->ShowRewardedAd();
    WatchAndClose(15.0f);
    EXPECT_EQ(Counters(), (Store::AdStorage{END, END, END}));
    ASSERT_EQ(rewards.size(), 1u) << "the reward is paid all the same";
    EXPECT_TRUE(Events().empty()) << "no first or fifth advert";
    Global::GameStore reloaded(prefs, 0);
    EXPECT_EQ(reloaded.AdInfo().Value(), (Store::AdStorage{END, END, END}));
}

TEST_F(AdManagerTest, RewardedClosedEarlyIsReloadedAndPaysNothing) {
    StartLoaded();
    manager->ShowRewardedAd();
    // 10 of the 15 seconds: the show counts, but the full view and the reward do not.
    Frame(10.0f);
    ASSERT_TRUE(service->CloseShowing());
    Frame(0.0f);
    EXPECT_EQ(manager->RewardedStatus()->Value(), AdStatus::Upload);
    Frame(1.0f);
    EXPECT_EQ(manager->RewardedStatus()->Value(), AdStatus::Ready);
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(Counters().rewardedShowed, 1);
    EXPECT_EQ(Counters().rewardedShowedFull, 0);
    EXPECT_EQ(Events(), std::vector<std::string>{"reward_show_1"});
}

TEST_F(AdManagerTest, TesterDeviceWithoutTestAdvertsPaysAtOnce) {
    // The list holds the hashed form of the install id, not the id itself.
    Make(false, {"SOMEONE-ELSE", Ads::GetTestDeviceId(device.InstallId())});
    manager->Start();
    EXPECT_TRUE(manager->DontShowAd());
    EXPECT_FALSE(service->Initialized()); // the service is never started
    EXPECT_EQ(manager->RewardedStatus()->Value(), AdStatus::Ready);
    EXPECT_NE(manager->RewardedStatus(), manager->RewardedStatus()); // a fresh property each time

    manager->ShowIntersitialAd();
    manager->ShowRewardedAd();
    EXPECT_TRUE(rewards.empty()); // paid at the end of the frame
    Engine::MainThread::Drain();
    ASSERT_EQ(rewards.size(), 1u);
    // The empty reward tells listeners that no advert stood behind it. The event logged is for
    // earning, since nothing was shown.
    EXPECT_FALSE(rewards[0].has_value());
    EXPECT_FALSE(service->IsShowing());
    EXPECT_EQ(Counters().rewardedShowed, 0);
    EXPECT_EQ(Events(), std::vector<std::string>{"reward_earn_1"});
}

TEST_F(AdManagerTest, TesterDeviceInTestBuildLoadsTestAdverts) {
    settings.fillRate = 0.0f; // only test adverts fill
    Make(true, {Ads::GetTestDeviceId(device.InstallId())});
    manager->Start();
    EXPECT_FALSE(manager->DontShowAd());
    Frame(1.0f);
    EXPECT_EQ(manager->RewardedStatus()->Value(), AdStatus::Ready);
    manager->ShowRewardedAd();
    ASSERT_TRUE(service->Showing());
    EXPECT_TRUE(service->Showing()->test);

    const auto request = manager->Config().CreateAdRequest();
    // The hashed id appears twice because the configured list names it as well and duplicates are
    // kept.
    EXPECT_EQ(request.testDevices, (std::vector<std::string>{"SIMULATOR", device.InstallId(),
                                                             Ads::GetTestDeviceId(device.InstallId()),
                                                             Ads::GetTestDeviceId(device.InstallId())}));
}

TEST_F(AdManagerTest, FailedLoadsRetryOnlyWhenAskedAndOnline) {
    settings.fillRate = 0.0f;
    Make();
    manager->Start();
    Frame(1.0f);
    EXPECT_EQ(manager->IntersitialStatus()->Value(), AdStatus::Blank);
    EXPECT_EQ(manager->RewardedStatus()->Value(), AdStatus::Blank);
    Frame(30.0f); // nothing retries on a timer
    EXPECT_EQ(manager->IntersitialStatus()->Value(), AdStatus::Blank);

    device.SetInternetReachable(false);
    // Showing a blank interstitial is itself the request to reload; for rewarded adverts
    // CheckRewardedStatus does that. Offline, both leave the status blank.
    manager->ShowIntersitialAd();
    manager->CheckRewardedStatus();
    EXPECT_EQ(manager->IntersitialStatus()->Value(), AdStatus::Blank);
    EXPECT_EQ(manager->RewardedStatus()->Value(), AdStatus::Blank);

    device.SetInternetReachable(true);
    manager->ShowIntersitialAd();
    manager->CheckRewardedStatus();
    EXPECT_EQ(manager->IntersitialStatus()->Value(), AdStatus::Upload);
    EXPECT_EQ(manager->RewardedStatus()->Value(), AdStatus::Upload);
    EXPECT_EQ(Counters().intersitialShowed, 0);
}

TEST_F(AdManagerTest, ReportsForADestroyedManagerAreDropped) {
    StartLoaded();
    manager->ShowRewardedAd();
    service->Update(15.0f);
    service->CloseShowing();
    // Makes sure the reports are already queued when the manager goes, which is the case under
    // test.
    service->WaitIdle();
    manager.reset(); // the reports are queued for the main thread, their target is gone
    Engine::MainThread::Drain();
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(Counters().rewardedShowedFull, 0);
}

TEST(AdConfigTest, TestDeviceIdAndValidation) {
    std::string expected = Engine::Crypto::Md5Hex("abc?d??");
    for (char& c : expected) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Non-ASCII characters turn into question marks by UTF-16 unit before hashing: one for the
    // Cyrillic letter, two for the emoji's surrogate pair. The literal is split so that the letter
    // d is not read as part of the hex escape.
    EXPECT_EQ(Ads::GetTestDeviceId("abc\xd0\x96" "d\xf0\x9f\x98\x80"), expected); // Cyrillic, then an emoji
    EXPECT_EQ(Ads::GetTestDeviceId("abc"), "90DAD17FCFF9DC007EECF3757E79146E");

    Engine::Device device;
    nlohmann::json json = ConfigJson(false, {});
    json.erase("adTimeout");
    // A second missing key; the error only has to name adTimeout.
    json["intersitialId"].erase("androidId");
    try {
        Ads::AdConfig(Engine::ConfigNode(json, "Configs/AdConfig.json", "$"), device);
        ADD_FAILURE() << "a config without adTimeout loaded";
    } catch (const Engine::ConfigError& e) {
        EXPECT_NE(std::string(e.what()).find("adTimeout"), std::string::npos) << e.what();
    }
    const Ads::AdConfig shipped = Ads::AdConfig::Load(device); // the asset of the build is valid
    EXPECT_FLOAT_EQ(shipped.AdTimeout(), 60.0f);
    EXPECT_FALSE(shipped.LocalService().interstitialUnits.empty());
    // The local service has to offer the very units the config asks for, or no load of the shipped
    // build would match.
    EXPECT_EQ(shipped.LocalService().interstitialUnits[0], shipped.IntercitialID().GetId());
    EXPECT_EQ(shipped.LocalService().rewardedUnits[0], shipped.RewardedID().GetId());
}
