#pragma once

#include "app/Languages.h"
#include "app/LocaleString.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "ui/common/BaseButton.h"
#include "ui/menus/MenuName.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Pellix::Engine {
class Scene;
}
namespace Pellix::Global {
class GameStore;
}
namespace Pellix::Store {
class SaveBool;
}
namespace Pellix::Engine::UI {
class Dropdown;
class Image;
class InputField;
} // namespace Pellix::Engine::UI

namespace Pellix::UI::Menus {

class MenuTransfer;

// A view whose texts are made in code (numbers, formats) and must be made again when the
// language changes; the language changer calls every one of the scene.
class IRelabel {
public:
    virtual ~IRelabel() = default;
    virtual void Relabel() = 0;
};

// A menu that only shows and hides its screen and steps back with its back button.
class SimpleMenu : public Engine::Component, public IGameMenu {
public:
    struct Widgets {
        MenuTransfer* transfer = nullptr;
        BaseButton* backButton = nullptr;
    };
    void SetWidgets(Widgets widgets);

    void Show() override;
    void Hide() override;
    void BackClick();

protected:
    Engine::Weak<MenuTransfer> transfer;

private:
    Engine::Connection back;
};

// The settings popup: sound and music switches, the language, the privacy page and the credits.
class SettingsMenu final : public SimpleMenu {
public:
    MenuName Menu() const override { return MenuName::Settings; }
};

class CreditsMenu final : public SimpleMenu {
public:
    MenuName Menu() const override { return MenuName::Credits; }
};

// The debug menu: changes the profile directly, without transactions or analytics.
class CheatMenu final : public SimpleMenu {
public:
    MenuName Menu() const override { return MenuName::Cheat; }

    // Runs action on every click of button (the amounts are the builder's).
    void Bind(BaseButton* button, std::function<void()> action);

    void AddMoney(int money);
    void AddCrystal(int crystal);
    void ResetPlayerData();
    void ClearPrefs();
    void OpenAllLevels();
    void ShowInter();

private:
    std::vector<Engine::Connection> actions;
};

// One on/off switch of the settings: its look, its label and its clip follow the value.
class AudioButton final : public BaseButton {
public:
    using BaseButton::BaseButton;

    Engine::Weak<Engine::UI::Image> background;
    Engine::Weak<Localization::LocaleText> buttonText;
    Engine::Color onColor{0.20f, 0.62f, 0.30f, 1};
    Engine::Color offColor{0.62f, 0.64f, 0.62f, 1};
    Localization::LocaleString onString, offString;
    std::shared_ptr<const Engine::AudioClip> onAudio, offAudio;

    void ChangeValue(bool isOn);
};

// The sound and music switches: shown with the stored settings each time they appear; a click
// flips the setting (saved and applied by the audio manager at once).
class AudioButtons final : public Engine::Component {
public:
    void SetWidgets(AudioButton* soundButton, AudioButton* musicButton);

    void SoundOnClick();
    void MusicClick();

protected:
    void OnEnable() override;

private:
    Engine::Weak<AudioButton> soundButton, musicButton;
    Engine::Connection soundClick, musicClick;
};

// One saved on/off setting of the profile (left-handed, reduced motion...) behind a switch: shown
// with the stored value each time it appears; a click flips it and saves the profile at once.
// A setting this host cannot give (vibration without a way to vibrate) shows that word instead,
// reads as off and takes no clicks; its stored value is left as it is.
class SettingSwitch final : public Engine::Component {
public:
    using Setting = Store::SaveBool& (Global::GameStore::*)();
    void SetWidgets(AudioButton* button, Setting setting);
    void SetUnavailable(Localization::LocaleString word);
    bool Available() const { return !unavailable; }
    void Click();

protected:
    void OnEnable() override;

private:
    Engine::Weak<AudioButton> button;
    Setting setting = nullptr;
    Engine::Connection click;
    bool unavailable = false;
};

// The language list: every language by its own name; choosing one stores it and relabels every
// translated text of the scene at once, on shown and hidden screens alike.
class LanguageChanger final : public Engine::Component {
public:
    Localization::LocaleString languageNamesLocale{"settings_language_names"};
    std::shared_ptr<const Engine::AudioClip> clickAudio;

    void SetWidgets(Engine::UI::Dropdown* languageDrop);
    void SetUp();
    void ValueChanged(int n);

    // Every LocaleText of the scene refreshes, then every IRelabel view.
    static void RelabelScene(Engine::Scene& scene);

private:
    Engine::Weak<Engine::UI::Dropdown> languageDrop;
    std::vector<std::string> languageNames;
    std::vector<Localization::Languages> languageIds;
    Engine::Connection changed;
};

// Shows the device's test-device id in a text field a tester can copy from, for the advertising
// configuration's test devices.
class DeviceHashIdUI final : public Engine::Component {
public:
    void SetInputField(Engine::UI::InputField* field);
};

// Opens the privacy-policy page in the device's browser.
class PrivacyPoliceButton final : public Engine::Component {
public:
    explicit PrivacyPoliceButton(std::string policyAddress) : policyAddress(std::move(policyAddress)) {}
    std::string policyAddress;

    void SetButton(BaseButton* button);
    // False when the page could not be opened.
    bool OpenPrivacy();

private:
    Engine::Connection click;
};

} // namespace Pellix::UI::Menus
