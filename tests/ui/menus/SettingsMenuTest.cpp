/*
 * Works the settings popup through clicks on object paths and checks the effect in the store, in
 * the running systems and in the text on the screen. Where saving matters, the test restarts the
 * app on the same profile and reads the values and labels again. The comfort test also plays two
 * short runs, one with the switches on and one with them off, and compares the measurements. The
 * language tests cover both fixed captions and texts put together in code.
 */
#include "UrlRecorder.h"
#include "MenuSceneFixture.h"

#include "app/AudioManager.h"
#include "app/Localizator.h"
#include "platform/audio/AudioDevice.h"
#include "platform/render/Camera.h"
#include "platform/ui/Dropdown.h"
#include "bridge/Platform.h"
#include "run/Background.h"
#include "run/StackFeedback.h"
#include "scenes/DevEntry.h"
#include "scenes/GameScene.h"

#include <cmath>

using Pellix::Localization::Languages;

namespace {
// A clip without an entry counts as 0. The tests compare with a number taken just before the
// press, so earlier plays do not matter.
int Plays(const std::string& clip) {
    const auto& all = Pellix::Engine::AudioPlayCounts::All();
    const auto it = all.find(clip);
    return it == all.end() ? 0 : it->second;
}
} // namespace

class SettingsMenuTest : public MenuSceneTest {
protected:
    void OpenSettings() {
        OpenMenu();
        ASSERT_TRUE(Click("Menu/Header/SettingsButton")) << lastError;
    }
    // The open list hangs directly under Menu and not under the dropdown, so the row's path starts
    // there. The row is named by index and caption together, as in "Item 1: Русский".
    void ChooseLanguage(const std::string& row) {
        ASSERT_TRUE(Click("Menu/SettingsMenu/LanguageDropdown")) << lastError;
        ASSERT_TRUE(Click("Menu/Dropdown List/Panel/" + row)) << lastError;
        Rt().Step(); // the closed list goes at the end of the frame
    }
};

// The switches flip the settings at once: saved, applied to the audio, shown on the button.
TEST_F(SettingsMenuTest, MutingMusicAndSoundIsSavedAndApplied) {
    OpenSettings();
    Pellix::Global::AudioManager& audio = Pellix::Global::Main::Instance().Audio();
    EXPECT_EQ(TextAt("Menu/SettingsMenu/SoundButton/Label"), "Sound: on");
    EXPECT_EQ(TextAt("Menu/SettingsMenu/MusicButton/Label"), "Music: on");
    // Counted once the popup is open, so events from opening the menu are left out.
    const size_t eventsBefore = Events().size();

    // The order of the two switches matters: music goes off while sound effects are still on, so
    // its clip can be played. With sound effects switched off first, this press would be silent as
    // well.
    const int musicOffBefore = Plays("ui_music_off");
    ASSERT_TRUE(Click("Menu/SettingsMenu/MusicButton")) << lastError;
    EXPECT_FALSE(Store().Music().Value());
    EXPECT_FALSE(audio.PlayMusicOn());
    EXPECT_FALSE(audio.MusicSource().IsPlaying());
    EXPECT_EQ(TextAt("Menu/SettingsMenu/MusicButton/Label"), "Music: off");
    EXPECT_EQ(Plays("ui_music_off"), musicOffBefore + 1) << "sound effects are still on";

    const int soundOffBefore = Plays("ui_sound_off");
    ASSERT_TRUE(Click("Menu/SettingsMenu/SoundButton")) << lastError;
    EXPECT_FALSE(Store().Sound().Value());
    EXPECT_FALSE(audio.PlaySoundOn());
    EXPECT_EQ(TextAt("Menu/SettingsMenu/SoundButton/Label"), "Sound: off");
    EXPECT_EQ(Plays("ui_sound_off"), soundOffBefore) << "switching sound effects off is silent";
    EXPECT_EQ(Events().size(), eventsBefore) << "settings log no analytics";

    RestartOnMenu();
    EXPECT_FALSE(Store().Sound().Value());
    EXPECT_FALSE(Store().Music().Value());
    ASSERT_TRUE(Click("Menu/Header/SettingsButton")) << lastError;
    EXPECT_EQ(TextAt("Menu/SettingsMenu/SoundButton/Label"), "Sound: off");
    EXPECT_EQ(TextAt("Menu/SettingsMenu/MusicButton/Label"), "Music: off");

    // The setting has to be on before the clip is asked for, or the clip would be muted by the
    // very setting it announces.
    const int soundOnBefore = Plays("ui_sound_on");
    ASSERT_TRUE(Click("Menu/SettingsMenu/SoundButton")) << lastError;
    EXPECT_TRUE(Store().Sound().Value());
    EXPECT_EQ(Plays("ui_sound_on"), soundOnBefore + 1) << "switching sound effects on plays the on clip";
}

// The comfort switches are saved at once and survive a restart; the next run is built with them:
// left-handed, the action button and pause sit on the left and the coins on the right; reduced
// motion, a failed stack shakes no camera, an ideal one flashes no seam and the scenery drifts
// at half the pace. Off again, the run is as it always was.
TEST_F(SettingsMenuTest, ComfortSwitchesAreSavedAndShapeTheNextRun) {
    OpenSettings();
    EXPECT_EQ(TextAt("Menu/SettingsMenu/LeftHandedButton/Label"), "Left-handed: off");
    EXPECT_EQ(TextAt("Menu/SettingsMenu/ReducedMotionButton/Label"), "Less motion: off");
    ASSERT_TRUE(Click("Menu/SettingsMenu/LeftHandedButton")) << lastError;
    ASSERT_TRUE(Click("Menu/SettingsMenu/ReducedMotionButton")) << lastError;
    EXPECT_EQ(TextAt("Menu/SettingsMenu/LeftHandedButton/Label"), "Left-handed: on");
    EXPECT_EQ(TextAt("Menu/SettingsMenu/ReducedMotionButton/Label"), "Less motion: on");

    RestartOnMenu();
    EXPECT_TRUE(Store().LeftHanded().Value());
    EXPECT_TRUE(Store().ReducedMotion().Value());
    ASSERT_TRUE(Click("Menu/Header/SettingsButton")) << lastError;
    EXPECT_EQ(TextAt("Menu/SettingsMenu/LeftHandedButton/Label"), "Left-handed: on");
    EXPECT_EQ(TextAt("Menu/SettingsMenu/ReducedMotionButton/Label"), "Less motion: on");

    // The measurements of one run, taken the same way with and without the comfort switches so
    // that they can be compared number by number.
    struct Run {
        float pauseX, actionX, coinsX; // centres on the screen, 0 left .. 1 right
        float cameraRise;              // the camera's lift in the frame after a failed stack
        float flash;                   // the seam flash's opacity after an ideal stack
        float backgroundSpeed;
    };
    // Builds the game scene from the settings the store holds at that moment, so the switches must
    // be set before the call. If an object is missing, it records a failure and returns early; the
    // fields not yet measured stay 0.
    auto playRun = [&]() {
        Rt().RegisterScene("Game", Pellix::Scenes::BuildGameScene);
        Pellix::Scenes::ApplyPlayOption("endless:Forest", Store());
        Rt().LoadSceneNow("Game");
        Rt().Step(2);
        Run run{};
        auto centre = [&](const char* path) {
            Pellix::Engine::GameObject* o = Find(path);
            if (!o) {
                ADD_FAILURE() << "no " << path;
                return -1.0f;
            }
            // The middle of the object as a share of the screen width: on a screen 1000 wide, x =
            // 900 and width = 80 give (900 + 40) / 1000 = 0.94. A missing object gives -1, which
            // no visible centre can have.
            const Pellix::Engine::UI::Rect r = Pellix::Engine::UI::RectOf(*o).ScreenBounds();
            return (r.x + r.width * 0.5f) / static_cast<float>(Pellix::Engine::Screen::Width());
        };
        run.pauseX = centre("Game/UI/PauseButton");
        run.actionX = centre("Game/UI/ActionButton");
        run.coinsX = centre("Game/UI/CoinsPanel");
        Pellix::Engine::GameObject* constructor = Find("Game/Constructor");
        Pellix::Engine::Camera* camera = Pellix::Engine::Camera::Main();
        if (!constructor || !camera) {
            ADD_FAILURE() << "no constructor or camera";
            return run;
        }
        auto* feedback = constructor->GetComponent<Pellix::Game::StackFeedback>();
        // Read before the failed stack, so the difference taken a frame later is the shake alone.
        const float restY = camera->GetGameObject().GetTransform().Position().y;
        feedback->Stacked(Pellix::Game::STACK_STATE::NONE, nullptr);
        Rt().Step();
        run.cameraRise = camera->GetGameObject().GetTransform().Position().y - restY;
        std::vector<Pellix::Platforms::Platform*> platforms;
        Find("Game")->GetComponentsInChildren(platforms, false);
        if (platforms.empty()) {
            ADD_FAILURE() << "no platform laid";
            return run;
        }
        // Any laid platform will do, since only the opacity of the flash is measured and not its
        // place.
        feedback->Stacked(Pellix::Game::STACK_STATE::IDEAL, platforms.front());
        Rt().Step();
        run.flash = feedback->FlashAlpha();
        run.backgroundSpeed = Find("Game/Background")->GetComponent<Pellix::Game::Background>()->speedFactor;
        return run;
    };
    const Run comfort = playRun();

    // The run has loaded the game scene, so the app goes back to the menu before the switches can
    // be pressed again.
    RestartOnMenu();
    ASSERT_TRUE(Click("Menu/Header/SettingsButton")) << lastError;
    ASSERT_TRUE(Click("Menu/SettingsMenu/LeftHandedButton")) << lastError;
    ASSERT_TRUE(Click("Menu/SettingsMenu/ReducedMotionButton")) << lastError;
    EXPECT_FALSE(Store().LeftHanded().Value());
    EXPECT_FALSE(Store().ReducedMotion().Value());
    const Run usual = playRun();

    // The usual sides are checked first, because controls sitting in the middle would satisfy the
    // mirror checks below without moving.
    EXPECT_GT(usual.pauseX, 0.5f);
    EXPECT_GT(usual.actionX, 0.5f);
    EXPECT_LT(usual.coinsX, 0.5f);
    // Mirrored exactly: the same distance from the other edge.
    EXPECT_NEAR(comfort.pauseX, 1 - usual.pauseX, 1e-3f);
    // Centres mirror around 0.5: a button at 0.94 in the usual run belongs at 1 - 0.94 = 0.06 in
    // the left-handed one.
    EXPECT_NEAR(comfort.actionX, 1 - usual.actionX, 1e-3f);
    EXPECT_NEAR(comfort.coinsX, 1 - usual.coinsX, 1e-3f);

    // Compared without its sign, as the camera may have moved up or down by the first frame.
    EXPECT_GT(std::abs(usual.cameraRise), 1e-3f) << "a failed stack shakes the camera";
    // No tolerance here: with reduced motion the camera must not move at all.
    EXPECT_EQ(comfort.cameraRise, 0.0f);
    EXPECT_GT(usual.flash, 0.5f);
    EXPECT_EQ(comfort.flash, 0.0f);
    // Compared as a ratio, so the scenery's pace can be tuned without touching the test.
    EXPECT_FLOAT_EQ(comfort.backgroundSpeed, usual.backgroundSpeed * 0.5f);
}

// Choosing a language relabels every translated text of the scene at once, hidden screens
// included, and is kept for the next start.
TEST_F(SettingsMenuTest, SwitchingLanguageRelabelsEveryText) {
    OpenSettings();
    auto* drop = Find("Menu/SettingsMenu/LanguageDropdown")->GetComponent<Pellix::Engine::UI::Dropdown>();
    // The options stand in the order of the stored numbers: English is 0, Russian 1 and Ukrainian
    // 2. Each language is named in itself, so a player can find it whatever the current one is.
    EXPECT_EQ(drop->Options(), (std::vector<std::string>{"English", "Русский", "Українська"}));
    EXPECT_EQ(drop->Value(), 0);

    ChooseLanguage("Item 1: Русский");
    EXPECT_EQ(Pellix::Localization::Localizator::Instance().Language(), Languages::Rus);
    EXPECT_EQ(Store().Language().Value(), 1);
    struct Text {
        const char* path;
        const char* ru;
        const char* uk;
    };
    // The high-score caption is the same word in both languages, so it shows the change from
    // English but not the second one.
    const std::vector<Text> texts = {
        {"Menu/SettingsMenu/Title", "Настройки", "Налаштування"},
        {"Menu/SettingsMenu/SoundButton/Label", "Звук: вкл.", "Звук: увімк."},
        {"Menu/SettingsMenu/CloseButton/Label", "Закрыть", "Закрити"},
        {"Menu/Header/Highscore/Label", "Рекорд", "Рекорд"},
        {"Menu/MainMenu/PlayButton/Label", "Играть", "Грати"},          // hidden under the popup
        {"Menu/CreditsMenu/Title", "Об игре", "Про гру"},                 // a hidden menu
        {"Menu/LocationMenu/Window/CellRegion/Card/LevelsButton/Label", "Уровни", "Рівні"},
    };
    for (const Text& t : texts) EXPECT_EQ(TextAt(t.path), t.ru) << t.path;

    ChooseLanguage("Item 2: Українська");
    EXPECT_EQ(Store().Language().Value(), 2);
    for (const Text& t : texts) EXPECT_EQ(TextAt(t.path), t.uk) << t.path;

    ASSERT_TRUE(Click("Menu/SettingsMenu/CloseButton")) << lastError;
    ASSERT_TRUE(Click("Menu/MainMenu/PlayButton")) << lastError;
    // These two are filled in by the location menu, so they are read after it has been opened in
    // the new language.
    EXPECT_EQ(TextAt("Menu/LocationMenu/Window/TitleRegion/Title"), "Ліс");
    EXPECT_EQ(TextAt("Menu/LocationMenu/Window/CellRegion/Card/Description"), "Макс. комбо x5");

    RestartOnMenu();
    EXPECT_EQ(Store().Language().Value(), 2);
    EXPECT_EQ(TextAt("Menu/MainMenu/PlayButton/Label"), "Грати");
}

// The location menu's texts made in code follow a language change while it is shown.
TEST_F(SettingsMenuTest, ShownLocationCardIsRelabelledToo) {
    Store().Coins().SetValue(1000);
    OpenMenu();
    ASSERT_TRUE(Click("Menu/MainMenu/PlayButton")) << lastError;
    // Moves on to a locked location, whose card has an unlock button and a rule to translate; the
    // slide is allowed to finish before they are read.
    ASSERT_TRUE(Click("Menu/LocationMenu/Window/RightArrow")) << lastError;
    Settle();
    ASSERT_EQ(TextAt("Menu/LocationMenu/PlayButton/Label"), "Unlock");
    auto* changer = Find("Menu/SettingsMenu")->GetComponent<Pellix::UI::Menus::LanguageChanger>();
    // Called directly because the settings popup with its dropdown is not open here; 1 is the
    // Russian entry.
    changer->ValueChanged(1);
    EXPECT_EQ(TextAt("Menu/LocationMenu/PlayButton/Label"), "Открыть");
    // The sentence has a score and a location name put into it, so the pattern and the inserted
    // name must both change language.
    EXPECT_EQ(TextAt("Menu/LocationMenu/Window/CellRegion/Card/Lock/Rule"), "Наберите 200 очков в локации «Лес»");
    EXPECT_EQ(TextAt("Menu/LocationMenu/Window/TitleRegion/Title"), "Камни");
}

TEST_F(SettingsMenuTest, PrivacyButtonOpensThePolicyPage) {
    const TestSupport::UrlRecorder recorder(profile);
    Pellix::Engine::Device::Instance().SetUrlOpener(recorder.Script());
    OpenSettings();
    ASSERT_TRUE(Click("Menu/SettingsMenu/PrivacyButton")) << lastError;
    // The expected address comes from the config, so a new policy page needs no change here. The
    // opener may answer after the click has returned, hence the wait.
    EXPECT_EQ(recorder.WaitForAddress(), Pellix::Global::Main::Instance().Config().privacyPolicyUrl);
    // The device is shared with later tests, which must not be left with this test's script.
    Pellix::Engine::Device::Instance().SetUrlOpener("xdg-open");
}
