#include "UrlRecorder.h"
#include "MenuSceneFixture.h"

#include "app/AudioManager.h"
#include "app/Localizator.h"
#include "platform/audio/AudioDevice.h"
#include "platform/ui/Dropdown.h"

using Pellix::Localization::Languages;

namespace {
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
    const size_t eventsBefore = Events().size();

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

    const int soundOnBefore = Plays("ui_sound_on");
    ASSERT_TRUE(Click("Menu/SettingsMenu/SoundButton")) << lastError;
    EXPECT_TRUE(Store().Sound().Value());
    EXPECT_EQ(Plays("ui_sound_on"), soundOnBefore + 1) << "switching sound effects on plays the on clip";
}

// Choosing a language relabels every translated text of the scene at once, hidden screens
// included, and is kept for the next start.
TEST_F(SettingsMenuTest, SwitchingLanguageRelabelsEveryText) {
    OpenSettings();
    auto* drop = Find("Menu/SettingsMenu/LanguageDropdown")->GetComponent<Pellix::Engine::UI::Dropdown>();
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
    ASSERT_TRUE(Click("Menu/LocationMenu/Window/RightArrow")) << lastError;
    Settle();
    ASSERT_EQ(TextAt("Menu/LocationMenu/PlayButton/Label"), "Unlock");
    auto* changer = Find("Menu/SettingsMenu")->GetComponent<Pellix::UI::Menus::LanguageChanger>();
    changer->ValueChanged(1);
    EXPECT_EQ(TextAt("Menu/LocationMenu/PlayButton/Label"), "Открыть");
    EXPECT_EQ(TextAt("Menu/LocationMenu/Window/CellRegion/Card/Lock/Rule"), "Наберите 200 очков в локации «Лес»");
    EXPECT_EQ(TextAt("Menu/LocationMenu/Window/TitleRegion/Title"), "Камни");
}

TEST_F(SettingsMenuTest, PrivacyButtonOpensThePolicyPage) {
    const TestSupport::UrlRecorder recorder(profile);
    Pellix::Engine::Device::Instance().SetUrlOpener(recorder.Script());
    OpenSettings();
    ASSERT_TRUE(Click("Menu/SettingsMenu/PrivacyButton")) << lastError;
    EXPECT_EQ(recorder.WaitForAddress(), Pellix::Global::Main::Instance().Config().privacyPolicyUrl);
    Pellix::Engine::Device::Instance().SetUrlOpener("xdg-open");
}
