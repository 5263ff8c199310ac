/*
 * Fills the daily card from the store's record for today and starts that day's run on a press.
 * Location, best score and attempts are looked up by date, so the text and the run chosen both
 * follow from the same date key. A separate gate polls the tutorial phase and switches the card's
 * object on or off.
 */
#include "ui/menus/DailyCard.h"

#include "analytics/AnalyticEvents.h"
#include "analytics/AnalyticManager.h"
#include "app/LocaleString.h"
#include "app/Main.h"
#include "app/SceneTransfer.h"
#include "levels/DailyBridge.h"
#include "platform/core/GameObject.h"
#include "store/LocationConfig.h"
#include "platform/ui/UI.h"
#include "store/GameStore.h"
#include "store/TutorialPhase.h"
#include "ui/common/BaseButton.h"

namespace Pellix::UI::Menus {
namespace {
std::string Replace(std::string text, const std::string& key, const std::string& value) {
    // Replaces the first occurrence only; a text without the key comes back unchanged.
    if (const size_t at = text.find(key); at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}
} // namespace

void DailyCard::SetWidgets(Widgets w) {
    widgets = w;
    if (widgets.button) click = widgets.button->OnClick.Subscribe([this] { Play(); });
    Refresh();
}

void DailyCard::OnEnable() { Refresh(); }

std::string DailyCard::DetailText(const Global::GameStore& store, int date) {
    const Locations::LocationConfig config = Locations::LocationConfig::LoadConfig();
    const std::string place = Localization::LocaleString(config.GetLocation(Locations::DailyBridge::LocationOf(date, config)).name).Text();
    const Store::DailyRecords::Day day = store.DailyBests().Value().Of(date);
    std::string text = Localization::LocaleString("daily_detail").Text();
    // Placeholders are found by key, so a translation may order them freely. "{0}: best {1},
    // attempts {2}" with Castle, 812 and 3 gives "Castle: best 812, attempts 3".
    text = Replace(text, "{0}", place);
    text = Replace(text, "{1}", std::to_string(day.best));
    return Replace(text, "{2}", std::to_string(day.attempts));
}

void DailyCard::ChooseDaily(Global::GameStore& store, int date) {
    store.ChooseDailyRun(Locations::DailyBridge::LocationOf(date, Locations::LocationConfig::LoadConfig()), date);
}

void DailyCard::Refresh() {
    // OnEnable can run before the widgets are set; SetWidgets refreshes again, so the text is
    // filled whichever comes first.
    if (!widgets.detail || !Global::Main::Exists()) return;
    widgets.detail->SetText(DetailText(Global::Main::Instance().Store(), Locations::DailyBridge::Today()));
}

void DailyCard::Play() {
    Global::Main& main = Global::Main::Instance();
    // The run is chosen first because the event below dereferences the store's playing location,
    // and before the transfer so that the choice is in place when the game scene is asked for.
    ChooseDaily(main.Store(), Locations::DailyBridge::Today());
    main.Analytic().LogEvent(Global::AnalyticEvents::StartPlayEndless(*main.Store().PlayingLocation()));
    main.Scene().Transfer(Global::SceneName::Game);
}

void DailyCardGate::Update() {
    Engine::GameObject* object = card.Get();
    if (!object || !Global::Main::Exists()) return;
    const bool show = Global::Main::Instance().Store().TutorPhase().Value() == Tutor::TutorialPhase::End;
    // Compared first, so the object is switched only when the phase changes the answer, not each
    // frame.
    if (object->ActiveSelf() != show) object->SetActive(show);
}

} // namespace Pellix::UI::Menus
