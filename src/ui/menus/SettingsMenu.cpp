/*
 * Turns clicks on the settings, credits and cheat screens into stored values and effects that show
 * at once. The switches and the language list take their state from the store, the audio manager
 * or the localizer, and after a click they redraw from the resulting value instead of keeping one
 * of their own. Cheat actions write to the store or the preferences directly and save in the same
 * call. Widgets may be missing: each SetWidgets subscribes only to those it gets, and later uses
 * go through a null check.
 */
#include "ui/menus/SettingsMenu.h"

#include "ads/AdConfig.h"
#include "ads/AdManager.h"
#include "app/AudioManager.h"
#include "app/Localizator.h"
#include "app/Main.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/Device.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "store/GameStore.h"
#include "ui/menus/MenuTransfer.h"

#include <algorithm>
#include <climits>

namespace Pellix::UI::Menus {

// A menu without a transfer still shows and hides; the gap is logged under the menu's name, and
// BackClick then does nothing.
void SimpleMenu::SetWidgets(Widgets widgets) {
    transfer = widgets.transfer;
    if (!widgets.transfer) Engine::Log::MissingReference(ToString(Menu()), "the menu transfer");
    if (widgets.backButton) back = widgets.backButton->OnClick.Subscribe([this] { BackClick(); });
}

void SimpleMenu::Show() { GetGameObject().SetActive(true); }
void SimpleMenu::Hide() { GetGameObject().SetActive(false); }

void SimpleMenu::BackClick() {
    if (MenuTransfer* t = transfer.Get()) t->Back();
}

// ---------------------------------------------------------------------------------------------
void CheatMenu::Bind(BaseButton* button, std::function<void()> action) {
    // Connections are added and not replaced, so binding the same button twice makes one click run
    // both actions.
    if (button) actions.push_back(button->OnClick.Subscribe(std::move(action)));
}

namespace {
int ClampedSum(int value, int add) {
    // Added in 64 bits, because the int sum could overflow before the clamp sees it. INT_MAX plus
    // 500 stays INT_MAX, and 100 plus -300 gives 0.
    const long long sum = static_cast<long long>(value) + add;
    return static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
}
} // namespace

void CheatMenu::AddMoney(int money) {
    Global::GameStore& store = Global::Main::Instance().Store();
    // A negative amount takes coins away, down to 0 at the lowest.
    store.Coins().SetValue(ClampedSum(store.Coins().Value(), money));
    store.Save();
}

void CheatMenu::AddCrystal(int crystal) {
    Global::GameStore& store = Global::Main::Instance().Store();
    store.Crystals().SetValue(ClampedSum(store.Crystals().Value(), crystal));
    store.Save();
}

void CheatMenu::ResetPlayerData() {
    Global::GameStore& store = Global::Main::Instance().Store();
    store.ResetToDefaultCheat();
    store.Save();
}

void CheatMenu::ClearPrefs() {
    Engine::IPrefStore& prefs = Global::Main::Instance().Prefs();
    // Clears the stored keys only. The GameStore in memory is not reloaded here and keeps the
    // values it had.
    prefs.DeleteAll();
    prefs.Commit();
}

void CheatMenu::OpenAllLevels() {
    Global::GameStore& store = Global::Main::Instance().Store();
    store.Levels().OpenAllLevels(Global::LevelManager::FIRST_LOCATION);
    store.Save();
}

void CheatMenu::ShowInter() { Global::Main::Instance().Ad().ShowIntersitialAd(); }

// ---------------------------------------------------------------------------------------------
void AudioButton::ChangeValue(bool on) {
    // Changes the look and plays the clip but stores nothing; the caller has already settled the
    // value. The clip therefore also plays when OnEnable shows the switch.
    if (Engine::UI::Image* b = background.Get()) b->SetColor(on ? onColor : offColor);
    if (Localization::LocaleText* t = buttonText.Get()) {
        t->SetTextLocale(on ? onString : offString);
        t->UpdateText();
    }
    Global::Main::Instance().Audio().PlaySound(on ? onAudio : offAudio, 1.0f);
}

void AudioButtons::SetWidgets(AudioButton* sound, AudioButton* music) {
    soundButton = sound;
    musicButton = music;
    if (sound) soundClick = sound->OnClick.Subscribe([this] { SoundOnClick(); });
    if (music) musicClick = music->OnClick.Subscribe([this] { MusicClick(); });
}

void AudioButtons::OnEnable() {
    // Without buttons there is nothing to show, so Main is not asked for at all.
    if (!soundButton && !musicButton) return;
    const Global::GameStore& store = Global::Main::Instance().Store();
    if (AudioButton* b = soundButton.Get()) b->ChangeValue(store.Sound().Value());
    if (AudioButton* b = musicButton.Get()) b->ChangeValue(store.Music().Value());
}

void AudioButtons::SoundOnClick() {
    // The audio manager flips the setting and returns the new state, so the button shows what was
    // really set.
    const bool on = Global::Main::Instance().Audio().MuteUnmuteSounds();
    if (AudioButton* b = soundButton.Get()) b->ChangeValue(on);
}

void AudioButtons::MusicClick() {
    const bool on = Global::Main::Instance().Audio().MuteUnmuteMusic();
    if (AudioButton* b = musicButton.Get()) b->ChangeValue(on);
}

// ---------------------------------------------------------------------------------------------
void SettingSwitch::SetWidgets(AudioButton* button_, Setting setting_) {
    button = button_;
    // This points to a GameStore getter, not to a value: the setting is looked up through the
    // store on every show and click.
    setting = setting_;
    if (button_) click = button_->OnClick.Subscribe([this] { Click(); });
}

void SettingSwitch::SetUnavailable(Localization::LocaleString word) {
    // Call this after SetWidgets. Without a button only the flag is set, and the word is lost.
    unavailable = true;
    if (AudioButton* b = button.Get()) {
        // Both labels get the same word, so the text is the same whichever state is drawn. The
        // copy has to come before the move.
        b->onString = word;
        b->offString = std::move(word);
        if (Engine::UI::Button* toolkit = b->Button()) toolkit->SetInteractable(false);
    }
}

void SettingSwitch::OnEnable() {
    AudioButton* b = button.Get();
    if (!b || !setting) return;
    b->ChangeValue(!unavailable && (Global::Main::Instance().Store().*setting)().Value());
}

void SettingSwitch::Click() {
    // Checked here as well as on the toolkit button, since Click is public and can be called
    // without it.
    if (!setting || unavailable) return;
    Global::GameStore& store = Global::Main::Instance().Store();
    // A reference into the store, so the redraw below reads the value just written.
    Store::SaveBool& value = (store.*setting)();
    value.SetValue(!value.Value());
    store.Save();
    if (AudioButton* b = button.Get()) b->ChangeValue(value.Value());
}

// ---------------------------------------------------------------------------------------------
void LanguageChanger::SetWidgets(Engine::UI::Dropdown* drop) {
    languageDrop = drop;
    if (drop) changed = drop->OnValueChanged.Subscribe([this](int n) { ValueChanged(n); });
    // Runs even without a dropdown, so that the language ids are filled and ValueChanged can still
    // check its index.
    SetUp();
}

void LanguageChanger::SetUp() {
    // Ids, names and dropdown options share one order: option n stands for languageIds[n], which
    // is what ValueChanged relies on.
    languageIds.assign(std::begin(Localization::ALL_LANGUAGES), std::end(Localization::ALL_LANGUAGES));
    languageNames.clear();
    for (Localization::Languages l : languageIds) languageNames.push_back(languageNamesLocale.GetText(l));
    Engine::UI::Dropdown* drop = languageDrop.Get();
    if (!drop) return;
    drop->SetOptions(languageNames);
    const Localization::Languages current = Localization::Localizator::Instance().Language();
    const auto at = std::find(languageIds.begin(), languageIds.end(), current);
    // The index is the distance from the start, so the third language gives 2. A notifying setter
    // would run ValueChanged during set-up, relabelling the scene and playing the click.
    drop->SetValueWithoutNotify(static_cast<int>(at - languageIds.begin()));
}

void LanguageChanger::ValueChanged(int n) {
    if (n < 0 || n >= static_cast<int>(languageIds.size())) return;
    // The language is switched before the relabelling, because the texts are made again from the
    // localizer's current one.
    Localization::Localizator::Instance().SetLanguage(languageIds[static_cast<size_t>(n)]);
    RelabelScene(GetGameObject().OwnerScene());
    Global::Main::Instance().Audio().PlaySound(clickAudio, 1.0f);
}

void LanguageChanger::RelabelScene(Engine::Scene& scene) {
    std::vector<Localization::LocaleText*> texts;
    std::vector<Engine::Component*> all;
    for (Engine::GameObject* root : scene.RootObjects()) {
        root->GetComponentsInChildren(texts, true);
        root->GetComponentsInChildren(all, true);
    }
    for (Localization::LocaleText* text : texts) text->UpdateText();
    for (Engine::Component* component : all) {
        // IRelabel is not derived from Component, so the view is found by a cast across the
        // object's bases; components without it give null and are passed over.
        if (auto* view = dynamic_cast<IRelabel*>(component)) view->Relabel();
    }
}

// ---------------------------------------------------------------------------------------------
void DeviceHashIdUI::SetInputField(Engine::UI::InputField* field) {
    // Written once, when the field is wired; without a field the id is not even worked out.
    if (field) field->SetText(Ads::GetTestDeviceId(Engine::Device::Instance().InstallId()));
}

// ---------------------------------------------------------------------------------------------
void PrivacyPoliceButton::SetButton(BaseButton* button) {
    if (button) click = button->OnClick.Subscribe([this] { OpenPrivacy(); });
}

// The address is read at the click, so a change to the public policyAddress counts from the next
// press.
bool PrivacyPoliceButton::OpenPrivacy() { return Engine::Device::Instance().OpenURL(policyAddress); }

} // namespace Pellix::UI::Menus
