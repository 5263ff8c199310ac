/*
 * Drives the application root through start-up, the consent window and scene transfers on a test
 * runtime, and checks the saved state, music and analytics that follow. A test that follows such a
 * flow calls Boot to load "Transfer", then steps frames until the wanted scene is active and
 * compares the recorded scene names with the expected route. Main::Instance makes the root on
 * demand once a runtime exists, so a value put in its store before Boot decides which way the
 * start goes. The last two tests stand apart: one asks for the root with no runtime, the other
 * parses the app configuration.
 */
#include "AppTestSupport.h"
#include "ads/AdManager.h"
#include "analytics/AnalyticManager.h"
#include "app/AudioManager.h"
#include "app/SceneTransfer.h"
#include "app/Transfer.h"
#include "platform/core/Scene.h"
#include "platform/services/SocialService.h"
#include "store/GameStore.h"
#include "ui/menus/PrivacyWindow.h"

#include <stdexcept>

using Pellix::Global::Main;
using Pellix::Global::SceneName;

namespace {

// Looks the window up afresh on each call, because it belongs to the active scene and a pointer
// kept across a load may refer to a scene that is gone. Returns null where the scene has no such
// object, so callers test the result first.
Pellix::UI::PrivacyWindow* Window() {
    Pellix::Engine::GameObject* object = Pellix::Engine::SceneManager::ActiveScene().Find("Transfer/PrivacyWindow");
    return object ? object->GetComponent<Pellix::UI::PrivacyWindow>() : nullptr;
}

} // namespace

class MainFlowTest : public AppTest {
protected:
    // Starts the app as the host does and records each scene that becomes active.
    void Boot() {
        // A test may boot a second time after Restart; clearing keeps the first run's scenes out
        // of the second run's list.
        loaded.clear();
        // Subscribed before the load below, so that "Transfer" itself becomes the first entry.
        sceneLoaded = Rt().OnSceneLoaded.Subscribe([this](Pellix::Engine::Scene& s) { loaded.push_back(s.Name()); });
        Rt().LoadSceneNow("Transfer");
    }
    // Steps until the active scene is name (at most 30 frames).
    bool StepUntilScene(const std::string& name) {
        // The check comes before the step, so a scene that is already active costs no frame. The
        // check after the loop covers a scene that becomes active on the thirtieth step.
        for (int i = 0; i < 30; ++i) {
            if (Rt().ActiveScene().Name() == name) return true;
            Rt().Step();
        }
        return Rt().ActiveScene().Name() == name;
    }
    const Pellix::Engine::AudioClip* MusicClip() { return Main::Instance().Audio().MusicSource().Clip().get(); }
    // The clip expected for the game or the menu. Tests compare it with MusicClip by address, so
    // the music source must hold the library's own clip, not an equal copy.
    const Pellix::Engine::AudioClip* Music(bool game) {
        auto& library = Main::Instance().Audio().Library();
        return library.Clip(game ? library.GameMusic() : library.MenuMusic()).get();
    }

    std::vector<std::string> loaded;
    Pellix::Engine::Connection sceneLoaded;
};

TEST_F(MainFlowTest, FreshInstallShowsOnlyThePrivacyWindowAndConsentStartsForestLevelOne) {
    Boot();
    // Twenty frames leave room for a start that fails to wait for consent to show itself as a
    // scene load or as music.
    Rt().Step(20);
    ASSERT_EQ(Rt().ActiveScene().Name(), "Transfer");
    Pellix::UI::PrivacyWindow* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    Pellix::Global::GameStore& store = Main::Instance().Store();
    EXPECT_FALSE(store.IsPlayed().Value());
    EXPECT_FALSE(store.IsPlayLevel());
    // Nothing else happens while the window waits: no music, no scene load.
    EXPECT_EQ(MusicClip(), nullptr);
    EXPECT_EQ(loaded, std::vector<std::string>{"Transfer"});

    // No frame is stepped between this call and the checks down to TransferTo, so the consent must
    // take effect before Confirm returns.
    window->Confirm();
    EXPECT_TRUE(store.IsPlayed().Value());
    EXPECT_TRUE(store.IsPlayLevel());
    ASSERT_TRUE(store.PlayingLocation().has_value());
    EXPECT_EQ(*store.PlayingLocation(), "Forest");
    EXPECT_EQ(store.LevelData().coords.locationName, "Forest");
    // Level numbers count from zero in the store but from one in analytics: this 0 is the "level":
    // 1 expected in the event below.
    EXPECT_EQ(store.LevelData().coords.levelNumber, 0);
    ASSERT_TRUE(store.LevelData().levelConfig.has_value());
    // The game tune starts with the transfer, before the boot scene reloads.
    EXPECT_EQ(MusicClip(), Music(true));
    EXPECT_TRUE(Main::Instance().Audio().MusicSource().IsPlaying());
    EXPECT_EQ(Main::Instance().Scene().TransferTo(), "Game");

    ASSERT_TRUE(StepUntilScene("Game"));
    // The first "Transfer" is the boot; the second is the reload that the consent's transfer
    // passes through on its way to "Game".
    EXPECT_EQ(loaded, (std::vector<std::string>{"Transfer", "Transfer", "Game"}));
    EXPECT_NE(Rt().ActiveScene().Find("GameMarker"), nullptr);

    // Counted because the expectations inside the loop would also pass if no line matched at all.
    int starts = 0;
    for (const nlohmann::json& line : AnalyticsLines()) {
        if (line.value("name", "") != "start_play_level") continue;
        ++starts;
        EXPECT_EQ(line["service"], "events");
        EXPECT_EQ(line["params"], nlohmann::json::parse(R"({"location": "Forest", "level": 1})"));
        // The JSON library treats 1 and 1.0 as equal, so the comparison above cannot tell an
        // integer level from a float one.
        EXPECT_TRUE(line["params"]["level"].is_number_integer());
    }
    EXPECT_EQ(starts, 1);
}

TEST_F(MainFlowTest, ConsentIsSavedAndTheNextStartGoesToTheMenuWithoutTheWindow) {
    Boot();
    Rt().Step(2);
    ASSERT_NE(Window(), nullptr);
    Window()->Confirm();
    Window() ? Window()->Confirm() : void(); // a second press on the hidden window does nothing
    ASSERT_TRUE(StepUntilScene("Game"));

    Restart();
    Boot();
    ASSERT_NE(Window(), nullptr);
    Rt().Step();
    // A missing window counts as hidden, since this frame may already have left the boot scene.
    EXPECT_FALSE(Window() && Window()->Visible());
    EXPECT_TRUE(Main::Instance().Store().IsPlayed().Value());
    // An ordinary start: the menu tune at full volume at once, no fade.
    EXPECT_EQ(MusicClip(), Music(false));
    EXPECT_FLOAT_EQ(Main::Instance().Audio().MusicSource().Volume(), 1.0f);
    EXPECT_FALSE(Main::Instance().Audio().Fading());
    ASSERT_TRUE(StepUntilScene("Menu"));
    EXPECT_EQ(loaded, (std::vector<std::string>{"Transfer", "Menu"}));

    int starts = 0;
    // The comparison adds 0 or 1 per line. The event from the first run is still in the log, so a
    // total of 1 means the second start added none.
    for (const nlohmann::json& line : AnalyticsLines()) starts += line.value("name", "") == "start_play_level";
    EXPECT_EQ(starts, 1) << "the consent must not be run twice";
}

TEST_F(MainFlowTest, TransfersPassThroughTheBootSceneWithTheTargetsMusic) {
    Main& main = Main::Instance();
    // Marks consent as given before the boot, which sends the start straight to the menu.
    main.Store().IsPlayed().SetValue(true);
    Boot();
    ASSERT_TRUE(StepUntilScene("Menu"));
    // Drops the scenes of the start, leaving only those of the transfer below.
    loaded.clear();

    main.Scene().Transfer(SceneName::Game);
    // Before any frame: the music already switches (a fade from the menu tune) ...
    EXPECT_TRUE(main.Audio().Fading());
    // Transfer only requests the load; the active scene changes once frames are stepped.
    EXPECT_EQ(Rt().ActiveScene().Name(), "Menu");
    ASSERT_TRUE(StepUntilScene("Game"));
    EXPECT_EQ(loaded, (std::vector<std::string>{"Transfer", "Game"}));
    Rt().Step(200); // ... and the game tune is on once the fade has run
    EXPECT_EQ(MusicClip(), Music(true));
    EXPECT_FLOAT_EQ(main.Audio().MusicSource().Volume(), 1.0f);

    // Game to game keeps the tune: no fade.
    main.Scene().Transfer(SceneName::Game);
    EXPECT_FALSE(main.Audio().Fading());
    // "Game" is still active here, so waiting for it alone would succeed at once without any
    // reload. Seeing "Transfer" first proves that the scene was really left.
    ASSERT_TRUE(StepUntilScene("Transfer"));
    ASSERT_TRUE(StepUntilScene("Game"));

    main.Scene().Transfer(SceneName::Menu);
    EXPECT_TRUE(main.Audio().Fading());
    ASSERT_TRUE(StepUntilScene("Transfer"));
    ASSERT_TRUE(StepUntilScene("Menu"));
    Rt().Step(200);
    EXPECT_EQ(MusicClip(), Music(false));
    EXPECT_EQ(main.Scene().TransferTo(), "Menu");
}

TEST_F(MainFlowTest, InstanceMakesOneRootThatSurvivesSceneLoads) {
    Main& first = Main::Instance();
    Main& second = Main::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(Rt().PersistentScene().Find("Main"), &first.GetGameObject());
    Pellix::Global::GameStore* store = &first.Store();

    first.Store().IsPlayed().SetValue(true);
    Boot();
    ASSERT_TRUE(StepUntilScene("Menu"));
    EXPECT_EQ(&Main::Instance(), &first);
    EXPECT_EQ(&Main::Instance().Store(), store);
    EXPECT_EQ(first.Social().Activations(), 1) << "Init ran more than once";
    size_t roots = 0;
    for (Pellix::Engine::GameObject* root : Rt().PersistentScene().RootObjects()) roots += root->Name() == "Main" ? 1 : 0;
    EXPECT_EQ(roots, 1u) << "one service root (the interface's event system may live beside it)";
    // The advertising manager started itself with the root's first frame: its rewarded advert
    // exists (before start-up every ask answers a fresh stand-in status).
    EXPECT_EQ(first.Ad().RewardedStatus().get(), first.Ad().RewardedStatus().get());
    EXPECT_EQ(first.Scene().GetScene(SceneName::Transfer), "Transfer");
    EXPECT_EQ(first.Scene().GetScene(SceneName::Game), "Game");
    EXPECT_EQ(first.Scene().GetScene(SceneName::Menu), "Menu");
}

TEST_F(MainFlowTest, ANewRuntimeMakesANewRoot) {
    // After Restart this pointer must not be followed. Comparing it with the new root's address
    // would prove nothing either, as new memory may reuse the old place; Exists and the activation
    // count are checked instead.
    const Main* first = &Main::Instance();
    (void)first;
    Restart();
    EXPECT_FALSE(Main::Exists());
    Main& second = Main::Instance();
    EXPECT_TRUE(second.Initialized());
    EXPECT_EQ(second.Social().Activations(), 1);
}

// Uses no fixture, so no runtime is started. Exists must answer without making a root, while
// Instance throws.
TEST(MainWithoutEngineTest, InstanceNeedsARuntime) {
    EXPECT_FALSE(Main::Exists());
    EXPECT_THROW(Main::Instance(), std::logic_error);
}

TEST(AppConfigTest, DefaultsAndBadAddresses) {
    const nlohmann::json empty = nlohmann::json::object();
    const Pellix::Global::AppConfig defaults =
        Pellix::Global::AppConfig::FromConfig(Pellix::Engine::ConfigNode(empty, "AppConfig.json", "$"));
    EXPECT_EQ(defaults.privacyPolicyUrl, "https://pellix.example.org/privacy");
    EXPECT_FALSE(defaults.ignoreEvents);

    // Each case holds a single key, so the expected path can be built from it: the third gives
    // "$.ignoreEvents". They cover a refused address scheme and a wrong type for each setting.
    for (const char* bad : {R"({"privacyPolicyUrl": "file:///etc/passwd"})", R"({"privacyPolicyUrl": 7})",
                            R"({"ignoreEvents": "yes"})"}) {
        const nlohmann::json json = nlohmann::json::parse(bad);
        try {
            Pellix::Global::AppConfig::FromConfig(Pellix::Engine::ConfigNode(json, "AppConfig.json", "$"));
            // Reached only if the bad value was accepted without an exception.
            ADD_FAILURE() << "accepted " << bad;
        } catch (const Pellix::Engine::ConfigError& e) {
            EXPECT_EQ(e.File(), "AppConfig.json");
            EXPECT_EQ(e.JsonPath(), "$." + json.begin().key());
        }
    }
    EXPECT_NO_THROW(Pellix::Global::AppConfig::Load());
}
