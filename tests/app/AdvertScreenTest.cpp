/*
 * Plays rewarded adverts on a running service root, frame by frame: wait for a load, show, let
 * time pass, close by the button or Escape, then see what the game is left with. A subscription in
 * the fixture counts payouts, and the tests set it beside the store's counters, the time scale,
 * the music and the texts on the card. An advert has to report Ready before it is shown, and a
 * close needs frames to pass before its results are read.
 */
#include "AppTestSupport.h"
#include "ads/AdManager.h"
#include "app/AdManagerHost.h"
#include "app/AudioManager.h"
#include "platform/input/Input.h"
#include "platform/services/AdOverlay.h"
#include "platform/ui/UI.h"
#include "app/Localizator.h"
#include "store/GameStore.h"

#include <algorithm>
#include <vector>

#include <optional>

using namespace Pellix;

namespace {

// The service root online, with its advertising manager started and a rewarded advert loaded,
// in the "Game" scene.
class AdvertScreenTest : public AppTest {
protected:
    AdvertScreenTest() {
        // The base constructor put the device offline, where every ad load fails, so this replaces
        // that setting before the service root is first asked for.
        Engine::Device::Instance().Configure(profile.string(), "en", false);
        main = &Global::Main::Instance();
        rt.LoadSceneNow("Game");
        Step();
        ads = &main->Ad();
        // Counts every call whatever the optional holds, so even a call without a reward would
        // break the checks for zero payouts.
        rewarded = ads->OnRewarded.Subscribe([this](const std::optional<Engine::AdReward>&) { ++payouts; });
    }

    // Waits at most 1200 frames, 20 seconds at 60 a second. A failed ASSERT leaves only this
    // helper: the calling test records the failure and runs on.
    void WaitRewardedReady() {
        for (int i = 0; i < 60 * 20 && ads->RewardedStatus()->Value() != Ads::AdStatus::Ready; ++i) {
            ads->CheckRewardedStatus(); // a load without fill retries when asked
            Step();
        }
        ASSERT_EQ(ads->RewardedStatus()->Value(), Ads::AdStatus::Ready);
    }
    // The cast truncates, so the added half rounds to the nearest frame: 0.995 s is 59.7 frames
    // and steps 60, not 59.
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
    // The pointer can be tested for null, so check it before the first Shown() in a test.
    Engine::AdOverlay* Overlay() { return main->GetGameObject().GetComponent<Global::AdManagerHost>()->Overlay(); }
    int EarnedCounter() { return main->Store().AdInfo().Value().rewardedShowedFull; }

    Global::Main* main = nullptr;
    Ads::AdManager* ads = nullptr;
    Engine::Connection rewarded;
    int payouts = 0;
};

} // namespace

TEST_F(AdvertScreenTest, RewardedAdvertPaysOnlyWhenWatchedToTheEnd) {
    const float length = ads->Config().LocalService().rewardedSeconds;
    struct Case {
        const char* what;
        float watch;     // seconds before the close
        bool byEscape;   // else the close button, by its path
        int payouts;
    };
    // The times follow the configured length, except the early Escape: its fixed second is early
    // only while the advert lasts longer than that.
    const Case cases[] = {
        {"watched to the end, closed by the button", length + 0.5f, false, 1},
        {"closed early by the button", length * 0.5f, false, 0},
        {"closed early by Escape", 1.0f, true, 0},
        {"watched to the end, closed by Escape", length + 2.0f, true, 1},
    };
    // A running total, because the cases share one root and its counters are not reset between
    // them: 1, 1, 1, then 2.
    int expectedPayouts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaitRewardedReady();
        Engine::Time::SetTimeScale(1);
        ads->ShowRewardedAd();
        ASSERT_TRUE(Overlay() && Overlay()->Shown());
        EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "the game stands still behind the advert";
        // The time scale is 0 during these frames, so the advert's own countdown must not depend
        // on scaled time, or the finished cases would never pay.
        Seconds(c.watch);
        std::string why;
        if (c.byEscape) {
            Engine::Input::KeyPress(Engine::KeyCode::Escape);
        } else {
            ASSERT_TRUE(Engine::UI::ClickWidgetAtPath("Advert/CloseButton", why)) << why;
        }
        Step(2);
        expectedPayouts += c.payouts;
        EXPECT_EQ(payouts, expectedPayouts);
        EXPECT_EQ(EarnedCounter(), expectedPayouts) << "the store counts payouts only";
        EXPECT_FALSE(Overlay()->Shown());
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
        EXPECT_FALSE(Engine::UI::ClickWidgetAtPath("Advert/CloseButton", why)) << "hidden once closed";
    }
    // Each show counts here, paid or not: four shows against two payouts.
    EXPECT_EQ(main->Store().AdInfo().Value().rewardedShowed, 4);
}

TEST_F(AdvertScreenTest, TheAdvertOutlivesSceneLoadsAndReadsTheLocaleTable) {
    WaitRewardedReady();
    ads->ShowRewardedAd();
    rt.LoadSceneNow("Menu"); // a scene change behind the advert
    Step();
    // The card is looked up in the persistent scene, because loading "Menu" replaces "Game" and
    // whatever belonged to it.
    Engine::Scene& kept = rt.PersistentScene();
    ASSERT_NE(kept.Find("Advert/CloseButton"), nullptr);
    EXPECT_EQ(kept.Find("Advert/Card/Title")->GetComponent<Engine::UI::Text>()->GetText(), "Advertisement");
    EXPECT_EQ(kept.Find("Advert/Card/Kind")->GetComponent<Engine::UI::Text>()->GetText(), "Rewarded");
    std::string why;
    EXPECT_TRUE(Engine::UI::ClickWidgetAtPath("Advert/CloseButton", why)) << why;
    Step(2);
    // Closed after a few frames, long before the end, so nothing is paid.
    EXPECT_EQ(payouts, 0);
}

// The music stops while an advert is up and goes on from where it was when the advert closes.
TEST_F(AdvertScreenTest, TheMusicPausesWhileAnAdvertIsUp) {
    Global::AudioManager& audio = main->Audio();
    audio.PlayMusic(true);
    Step(10);
    ASSERT_TRUE(audio.MusicSource().IsPlaying());
    WaitRewardedReady();
    ads->ShowRewardedAd();
    ASSERT_TRUE(Overlay() && Overlay()->Shown());
    Step();
    EXPECT_TRUE(audio.MusicSource().IsPaused());
    const float at = audio.MusicSource().Time();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(audio.MusicSource().Time(), at) << "held, not running on under the advert";
    std::string why;
    ASSERT_TRUE(Engine::UI::ClickWidgetAtPath("Advert/CloseButton", why)) << why;
    Step(2);
    EXPECT_TRUE(audio.MusicSource().IsPlaying());
    // This rules out a restart too: the tune had played for at least 10 frames before the hold,
    // and one begun again would be only about 2 frames in.
    EXPECT_GT(audio.MusicSource().Time(), at);
}

namespace {

// Regression: the advert in the middle of the card read "Test advert" whatever the language. Every
// text on the card comes from the locale table: in Russian and Ukrainian none has a Latin letter.
TEST_F(AdvertScreenTest, EveryTextOnTheCardIsInThePlayersLanguage) {
    for (const Localization::Languages language : {Localization::Languages::Rus, Localization::Languages::Ukr}) {
        SCOPED_TRACE(static_cast<int>(language));
        Localization::Localizator::Instance().SetLanguage(language);
        WaitRewardedReady();
        ads->ShowRewardedAd();
        Step(2);
        ASSERT_TRUE(Overlay() && Overlay()->Shown());
        std::vector<Engine::UI::Text*> texts;
        rt.PersistentScene().Find("Advert")->GetComponentsInChildren(texts);
        // Without a minimum count, an empty list would pass the loop below unseen.
        ASSERT_GE(texts.size(), 5u);
        for (const Engine::UI::Text* t : texts) {
            const std::string& s = t->GetText();
            // Testing single bytes is enough: in UTF-8 every byte of a Cyrillic letter lies
            // outside ASCII, so none can be taken for a Latin one. Digits and punctuation pass.
            const bool latin = std::any_of(s.begin(), s.end(), [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); });
            EXPECT_FALSE(latin) << t->GetGameObject().Name() << ": " << s;
        }
        Seconds(1);
        // Presses Escape on each frame until the card goes, for up to 2400 frames (40 seconds), so
        // that the next language starts with no advert up.
        for (int i = 0; i < 60 * 40 && Overlay()->Shown(); ++i) {
            Engine::Input::KeyPress(Engine::KeyCode::Escape);
            Step();
        }
        ASSERT_FALSE(Overlay()->Shown());
    }
    Localization::Localizator::Instance().SetLanguage(Localization::Languages::En);
}

} // namespace
