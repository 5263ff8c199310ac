/*
 * Keeps a card's button visible only while a recording can be replayed for the card's current key,
 * and turns a press into a replay. Update compares the key with the cached shownFor and calls
 * Refresh on a difference, so an unchanged card costs no store lookup per frame. A press looks the
 * recording up afresh.
 */
#include "ui/menus/WatchBest.h"

#include "app/Main.h"
#include "app/SceneTransfer.h"
#include "levels/DailyBridge.h"
#include "platform/core/GameObject.h"
#include "store/GameStore.h"
#include "ui/common/BaseButton.h"

namespace Pellix::UI::Menus {

namespace {
std::optional<Store::RunRecording> Watchable(const Global::GameStore& store, const std::string& key) {
    std::optional<Store::RunRecording> recording = Store::KeptReplay(store.Replays().Value(), key);
    // A daily recording from another date counts as none.
    if (recording && key == "daily" && recording->daily != Locations::DailyBridge::Today()) return std::nullopt;
    return recording;
}
} // namespace

void WatchBest::SetWidgets(BaseButton* value, Key keyOf) {
    button = value;
    key = std::move(keyOf);
    if (button) click = button->OnClick.Subscribe([this] { Watch(); });
    Refresh();
}

void WatchBest::OnEnable() { Refresh(); }

void WatchBest::Update() {
    // The card may turn to another location under the button.
    if (key && key() != shownFor) Refresh();
}

void WatchBest::Refresh() {
    if (!button || !key) return;
    shownFor = key();
    const bool shown = Global::Main::Exists() && Watchable(Global::Main::Instance().Store(), shownFor).has_value();
    button->GetGameObject().SetActive(shown);
}

void WatchBest::Watch() {
    if (!Global::Main::Exists() || !key) return;
    Global::Main& main = Global::Main::Instance();
    // The daily recording may have expired since the last Refresh; then the button hides and no
    // scene change happens.
    std::optional<Store::RunRecording> recording = Watchable(main.Store(), key());
    if (!recording) {
        Refresh();
        return;
    }
    main.Store().ChooseReplay(std::move(*recording));
    main.Scene().Transfer(Global::SceneName::Game);
}

} // namespace Pellix::UI::Menus
