/*
 * Shows local adverts over a small game scene and checks what the player, the game and the reward
 * callbacks see. A driver component feeds the service its clock; the overlay draws the advert,
 * takes the input, pauses the game and closes on its button or Escape. Callbacks collect "reward"
 * and "closed" in a list that the tests empty with Take. Components that read input sit before and
 * after the overlay in the update order, so a key or tap that leaks through on either side is
 * counted.
 */
#include "EngineFixture.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/AdService.h"
#include "platform/ui/UI.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

using namespace Pellix::Engine;

namespace {

// Advances the service's clock every frame and waits for its worker, as the game's host does.
class ServiceDriver final : public Component {
public:
    explicit ServiceDriver(AdService& s) : service(&s) {}
    AdService* service;

protected:
    // The advert sets the time scale to 0, so scaled time would freeze its own countdown and it
    // could never finish.
    void Update() override { service->Update(Time::UnscaledDeltaTime()); }
    // Waiting here lets the worker finish what this frame started before the next one begins,
    // which keeps frame counts repeatable.
    void LateUpdate() override { service->WaitIdle(); }
};

// Reads Escape and the touches in its Update, as the game's pause handling and tap input do.
class GameInput final : public Component {
public:
    int escapes = 0;
    int stackKeys = 0;
    int tapsOnGame = 0;

protected:
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) ++escapes;
        if (Input::GetKeyDown(KeyCode::S)) ++stackKeys;
        for (int i = 0; i < Input::TouchCount(); ++i) {
            const Touch& t = Input::GetTouch(i);
            // Counts a touch in its first frame only, so holding it adds nothing, and one tap adds
            // one per reader.
            if (t.phase == TouchPhase::Began && !Input::IsPointerOverUI(t.position)) ++tapsOnGame;
        }
    }
};

// Collects callback results under a lock, so a callback may add from another thread while the test
// takes them.
struct Reports {
    std::mutex mutex;
    std::vector<std::string> list;
    void Add(std::string r) {
        std::lock_guard<std::mutex> lock(mutex);
        list.push_back(std::move(r));
    }
    std::vector<std::string> Take() {
        std::lock_guard<std::mutex> lock(mutex);
        // Leaves the list empty, so the next Take returns just what was reported since this one.
        return std::exchange(list, {});
    }
};

class AdOverlayTest : public EngineTest {
protected:
    // The order of creation matters: the overlay needs the service, and it has to come between the
    // `before` and `after` readers. Times are short but distinct, so a test can tell the load
    // delay, the interstitial lock and the rewarded length apart.
    AdOverlayTest() {
        Screen::SetSize(540, 960);
        // Input state is global; keys or touches left by another test would be counted here.
        Input::Reset();
        settings.appId = "app";
        settings.interstitialUnits = {"inter"};
        settings.rewardedUnits = {"reward"};
        settings.loadDelaySeconds = 0.5f;
        settings.interstitialSeconds = 2.0f;
        settings.rewardedSeconds = 3.0f;
        service = std::make_unique<AdService>(settings, [] { return true; }, "device");
        service->Initialize("app", nullptr);
        // Input readers on both sides of the overlay in the update order.
        before = Make("Before")->AddComponent<GameInput>();
        GameObject* driver = Make("AdDriver");
        driver->AddComponent<ServiceDriver>(*service);
        // Keeps the service's clock running after a test loads another scene.
        SceneManager::DontDestroyOnLoad(driver);
        // Looks in `localTexts` at the time of the call, so a test can change the language between
        // adverts. An id with no entry gives an empty string, and the overlay then uses its
        // English text.
        overlay = AdOverlay::Create(*service, [this](const std::string& id) {
            auto it = localTexts.find(id);
            return it == localTexts.end() ? std::string() : it->second;
        });
        after = Make("After")->AddComponent<GameInput>();
        rt.RegisterScene("Other", [](Scene& s) { s.CreateObject("Marker"); });
    }
    ~AdOverlayTest() override {
        owned.reset(); // the overlay goes before the service
        service.reset();
        Input::Reset();
    }

    // An advert of the kind, loaded and put on screen; its reports go to `reports`.
    std::shared_ptr<LocalAd> Show(AdKind kind) {
        // The unit names match those in the settings filled in by the constructor.
        auto ad = service->CreateAd(kind, kind == AdKind::Rewarded ? "reward" : "inter");
        ad->SetCallbacks({nullptr, nullptr, [this] { reports.Add("closed"); },
                          [this](const AdReward&) { reports.Add("reward"); }});
        ad->Load({});
        // 40 frames are about 0.67 s, enough for the load delay of 0.5 s.
        Step(40);
        EXPECT_TRUE(ad->IsLoaded());
        ad->Show();
        ads.push_back(ad); // an advert object dropped by its owner reports nothing
        return ad;
    }
    bool Click(std::string& why) { return UI::ClickWidgetAtPath("Advert/CloseButton", why); }
    // Adding 0.5 rounds to the nearest frame; plain truncation could turn 3.2 * 60 into 191 when
    // the float product falls just short of 192.
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
    std::string CountdownText() {
        GameObject* go = rt.PersistentScene().Find("Advert/Card/Creative/Countdown");
        // The marker tells a card that is not there from a countdown that has run out, whose text
        // is empty.
        return go ? go->GetComponent<UI::Text>()->GetText() : "<none>";
    }

    AdServiceSettings settings;
    std::unique_ptr<AdService> service;
    AdOverlay* overlay = nullptr;
    GameInput* before = nullptr;
    GameInput* after = nullptr;
    Reports reports;
    std::vector<std::shared_ptr<LocalAd>> ads;
    std::map<std::string, std::string> localTexts;
};

} // namespace

TEST_F(AdOverlayTest, RewardedPaysOnceOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* what;
        float watchSeconds;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"watched to the end", 3.2f, {"reward", "closed"}},
        {"closed after 1 s", 1.0f, {"closed"}},
        {"closed at once", 0.0f, {"closed"}},
    };
    // The three adverts run one after another on the same service and overlay, so state left from
    // a paid one would show in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show(AdKind::Rewarded);
        EXPECT_TRUE(overlay->Shown());
        Seconds(c.watchSeconds);
        // Waiting on after the end pays nothing more.
        if (c.watchSeconds > 3.0f) Seconds(2.0f);
        std::string why;
        ASSERT_TRUE(Click(why)) << why;
        Step();
        // Compares the order as well: the reward is reported before the close. Take also empties
        // the list for the next case.
        EXPECT_EQ(reports.Take(), c.expected);
        EXPECT_FALSE(overlay->Shown());
        EXPECT_FALSE(service->IsShowing());
        EXPECT_FALSE(Click(why)) << "no close button without an advert";
    }
}

TEST_F(AdOverlayTest, CardCountsDownAndInterstitialClosesOnlyAfterItsDelay) {
    Show(AdKind::Interstitial);
    Step();
    // One frame after showing about 1.98 s remain, so the number is rounded up; plain truncation
    // would show 1.
    EXPECT_EQ(CountdownText(), "2");
    std::string why;
    EXPECT_FALSE(Click(why));
    // The reason proves the button was found and locked, rather than absent from the card.
    EXPECT_NE(why.find("disabled"), std::string::npos) << why;
    // Escape before the delay is taken but does not close it.
    Input::KeyPress(KeyCode::Escape);
    Step();
    EXPECT_TRUE(overlay->Shown());
    Seconds(1.0f);
    EXPECT_EQ(CountdownText(), "1");
    Seconds(1.0f);
    EXPECT_EQ(CountdownText(), "");
    ASSERT_TRUE(Click(why)) << why;
    Step();
    EXPECT_EQ(reports.Take(), std::vector<std::string>{"closed"});
    // The early Escape closed nothing, and yet neither reader may have seen it.
    EXPECT_EQ(before->escapes + after->escapes, 0);
}

TEST_F(AdOverlayTest, EscapeClosesLikeTheButtonAndNeverReachesTheGame) {
    Show(AdKind::Rewarded);
    Step();
    Input::KeyPress(KeyCode::Escape);
    Step();
    EXPECT_FALSE(overlay->Shown());
    Step();
    EXPECT_EQ(reports.Take(), std::vector<std::string>{"closed"}) << "closed early: no reward";
    EXPECT_EQ(before->escapes, 0) << "a reader before the overlay in the frame";
    EXPECT_EQ(after->escapes, 0) << "a reader after the overlay in the frame";
    Show(AdKind::Rewarded);
    Input::KeyPress(KeyCode::S); // the desktop stack key
    Step();
    EXPECT_EQ(before->stackKeys + after->stackKeys, 0) << "no key reaches the game behind the advert";
    Input::KeyPress(KeyCode::Escape);
    Step(2);
    // Drops the second advert's reports, which this test does not examine.
    reports.Take();
    // Without an advert Escape is the game's again.
    Input::KeyPress(KeyCode::Escape);
    Step();
    EXPECT_EQ(before->escapes, 1);
    EXPECT_EQ(after->escapes, 1);
}

TEST_F(AdOverlayTest, GameIsPausedBehindAndGetsBackTheTimeScaleItHad) {
    // 0: the pause menu was open; 0.4: a slow-down boost.
    for (float scale : {1.0f, 0.4f, 0.0f}) {
        SCOPED_TRACE(scale);
        // Set before the advert appears, as this is the value the overlay has to remember. At 0
        // the advert still loads, because the driver passes unscaled time.
        Time::SetTimeScale(scale);
        Show(AdKind::Rewarded);
        // No frame runs between Show and this check, so the pause has to happen during the call
        // itself.
        EXPECT_EQ(Time::TimeScale(), 0.0f) << "paused in the frame the advert appears";
        Seconds(1.0f);
        EXPECT_EQ(Time::TimeScale(), 0.0f);
        Input::KeyPress(KeyCode::Escape);
        Step();
        // Exact comparison works because the saved value is put back, not computed again.
        EXPECT_EQ(Time::TimeScale(), scale);
        reports.Take();
    }
}

TEST_F(AdOverlayTest, TouchesStopAtTheAdvert) {
    const Vec2 point{270, 300};
    Show(AdKind::Rewarded);
    // Checked before any further frame: the overlay has to block touches from the moment it is
    // shown.
    EXPECT_TRUE(Input::IsPointerOverUI(point));
    EXPECT_TRUE(Input::IsPointerOverUI({5, 5})) << "the whole screen";
    // Press and release get a frame each, so both readers have the chance to see the touch begin.
    Input::PointerDown(0, point);
    Step();
    Input::PointerUp(0, point);
    Step();
    EXPECT_EQ(before->tapsOnGame + after->tapsOnGame, 0);
    Input::KeyPress(KeyCode::Escape);
    Step();
    EXPECT_FALSE(Input::IsPointerOverUI(point));
    Input::PointerDown(0, point);
    Step();
    Input::PointerUp(0, point);
    Step();
    // One tap, counted once by each of the two readers.
    EXPECT_EQ(before->tapsOnGame + after->tapsOnGame, 2) << "the game's taps once the advert is gone";
}

TEST_F(AdOverlayTest, DrawnAboveEverySceneCanvasAndKeptAcrossSceneLoads) {
    rt.LoadSceneNow("Other");
    GameObject* sceneUi = Make("SceneUI");
    // A high sorting order and a full-screen image make this canvas win the raycast at the centre
    // unless the advert is above it.
    sceneUi->AddComponent<UI::Canvas>(1000);
    GameObject* full = Make("Full", &sceneUi->GetTransform());
    full->AddComponent<UI::RectTransform>()->Stretch();
    full->AddComponent<UI::Image>();
    Show(AdKind::Interstitial);
    Step();
    const auto& roots = UI::Canvas::RootCanvases();
    ASSERT_FALSE(roots.empty());
    // The last root canvas is the top one, which the raycast below confirms by hitting a graphic
    // that belongs to it.
    EXPECT_EQ(roots.back()->GetGameObject().Name(), "Advert");
    UI::Graphic* top = UI::RaycastTop({270, 480});
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(UI::RootCanvasOf(top->GetGameObject()), roots.back());
    // The card draws: quads of the advert canvas come last.
    UI::UIDrawList list;
    UI::BuildDrawList(list);
    EXPECT_FALSE(list.quads.empty());
    // The interstitial's button stays locked for 2 s, so an earlier click would fail.
    Seconds(2.0f);
    std::string why;
    ASSERT_TRUE(Click(why)) << why;
    Step();
    EXPECT_EQ(reports.Take(), std::vector<std::string>{"closed"});
}

TEST_F(AdOverlayTest, TextsComeFromTheSourceWhenTheAdvertAppears) {
    auto text = [this](const char* path) {
        return rt.PersistentScene().Find(path)->GetComponent<UI::Text>()->GetText();
    };
    Show(AdKind::Rewarded);
    Step();
    EXPECT_EQ(text("Advert/Card/Title"), "Advertisement");
    EXPECT_EQ(text("Advert/Card/Hint"), "Watch to the end for your reward");
    // With the frame already stepped this passes the 3 s length, so the reward is earned and the
    // hint changes while the card is still open.
    Seconds(3.0f);
    EXPECT_EQ(text("Advert/Card/Hint"), "Reward earned");
    EXPECT_TRUE(rt.PersistentScene().Find("Advert/Card/Creative/Tick")->ActiveSelf()) << "the tick of a paid advert";
    Input::KeyPress(KeyCode::Escape);
    Step();
    // The language changed: the next advert asks again.
    localTexts["ad_card_title"] = "Реклама";
    // {0} stands for the whole seconds left, so just after the 2 s interstitial opens it becomes
    // 2.
    localTexts["ad_card_wait"] = "Закрыть можно через {0} с";
    Show(AdKind::Interstitial);
    Step();
    EXPECT_EQ(text("Advert/Card/Title"), "Реклама");
    EXPECT_EQ(text("Advert/Card/Hint"), "Закрыть можно через 2 с");
    EXPECT_EQ(text("Advert/Card/Kind"), "Interstitial") << "English when the source has no text";
    // The previous advert was paid and showed the tick; it must not carry over to one that gives
    // no reward.
    EXPECT_FALSE(rt.PersistentScene().Find("Advert/Card/Creative/Tick")->ActiveSelf());
    EXPECT_EQ(text("Advert/CloseButton/Label"), "Close");
}
