/*
 * Drives the tutorial as a chain of scenarios keyed by the stored phase. InitTutor builds the
 * scenarios and hands that phase to InitScenario; a scenario that is done calls NextPhase, which
 * advances the stored phase, reads it back and starts the next scenario or closes. Finishing,
 * skipping and a phase without a scenario all end in Close. Because NextPhase can run inside a
 * scenario's own handler, neither it nor Close destroys scenarios; InitTutor and SkipTutor do.
 */
#include "ui/tutorial/TutorialMenu.h"

#include "analytics/AnalyticManager.h"
#include "app/Main.h"
#include "economy/TutorialPhaseTransaction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Graphic.h"
#include "store/GameStore.h"
#include "ui/common/BaseButton.h"
#include "ui/tutorial/TutorPhaseScenarios.h"
#include "ui/tutorial/TutorialHighlight.h"
#include "ui/tutorial/TutorialMesssage.h"
#include "ui/tutorial/TutorialZones.h"

namespace Pellix::Tutor {

// Constructor and destructor are defined here because the header only forward-declares
// TutorialPhaseTransaction, and destroying the unique_ptr needs the complete type.
TutorialMenu::TutorialMenu() = default;
TutorialMenu::~TutorialMenu() = default;

void TutorialMenu::SetWidgets(Widgets value) {
    widgets = value;
    const struct {
        const void* widget;
        const char* name;
    } required[] = {{widgets.highlight, "the highlight"}, {widgets.zones, "the zones"},       {widgets.message, "the message"},
                    {widgets.transfer, "the menu transfer"}, {widgets.locationMenu, "the location menu"},
                    {widgets.shopMenu, "the shop menu"},  {widgets.blockImage, "the block image"}};
    // A missing widget is only logged. This file tests the pointers before use, but the header's
    // getters dereference them directly, so scenarios rely on these seven being set. The skip
    // button is optional and not listed.
    for (const auto& r : required) {
        if (!r.widget) Engine::Log::MissingReference("TutorialMenu", r.name);
    }
    // Runs even when the new set has no skip button, so an earlier button stops calling SkipTutor.
    skipClick.Disconnect();
    if (widgets.skipButton) skipClick = widgets.skipButton->OnClick.Subscribe([this] { SkipTutor(); });
}

void TutorialMenu::Start() {
    if (initOnStart) InitTutor();
}

Transactions::TutorialPhaseTransaction& TutorialMenu::Transaction() {
    // Created on first use and then kept, so Global::Main is not needed until the tutorial is.
    if (!tutorialTransaction) {
        Global::Main& main = Global::Main::Instance();
        tutorialTransaction = std::make_unique<Transactions::TutorialPhaseTransaction>(main.Store(), main.Analytic());
    }
    return *tutorialTransaction;
}

TutorialPhase TutorialMenu::Phase() const { return Global::Main::Instance().Store().TutorPhase().Value(); }

bool TutorialMenu::BlockRaycast() const { return widgets.blockImage && widgets.blockImage->raycastTarget; }

void TutorialMenu::SetBlockRaycast(bool block) {
    if (widgets.blockImage) widgets.blockImage->raycastTarget = block;
}

void TutorialMenu::InitTutor() {
    // A damaged phase outside the table counts as finished: the menus stay usable.
    const TutorialPhase phase = Transaction().Phase();
    // Destroys the scenarios of an earlier run along with their subscriptions, so InitTutor must
    // not be called from inside a scenario's handler.
    phaseScenarios.clear();
    if (phase >= TutorialPhase::End || phase < TutorialPhase::Greeting) {
        Close();
        return;
    }
    phaseScenarios[TutorialPhase::Greeting] = std::make_unique<GreetingScenario>();
    phaseScenarios[TutorialPhase::GameTutor] = std::make_unique<GameScenario>();
    phaseScenarios[TutorialPhase::BuyLocation] = std::make_unique<BuyLocationScenario>();
    phaseScenarios[TutorialPhase::BuyBoost] = std::make_unique<BuyBoostScenario>();
    phaseScenarios[TutorialPhase::EndText] = std::make_unique<EndTextScenario>();
    // Set before InitScenario, which may itself end in Close and must then have the last word on
    // the flag and the active state.
    running = true;
    GetGameObject().SetActive(true);
    if (widgets.skipButton) widgets.skipButton->GetGameObject().SetActive(true);
    InitScenario(phase);
}

void TutorialMenu::InitScenario(TutorialPhase phase) {
    if (widgets.highlight) widgets.highlight->Hide();
    if (widgets.message) widgets.message->Hide();
    const auto it = phaseScenarios.find(phase);
    // Closing here leaves the stored phase as it is, so the next InitTutor starts from that phase
    // again.
    if (it == phaseScenarios.end()) {
        Close();
        return;
    }
    it->second->Init(*this);
}

void TutorialMenu::NextPhase() {
    Transaction().Execute();
    const TutorialPhase phase = Transaction().Phase();
    if (phase != TutorialPhase::End) {
        InitScenario(phase);
    } else {
        Close();
    }
}

void TutorialMenu::SkipTutor() {
    Global::GameStore& store = Global::Main::Instance().Store();
    Transaction().SetPhase(TutorialPhase::End);
    store.Save();
    Engine::Log::Info("Tutorial", "skipped");
    // The running scenario still listens to the menus: it goes with its subscriptions. (The skip
    // button's handler is no scenario's, so nothing of theirs runs on the stack here.)
    phaseScenarios.clear();
    Close();
}

void TutorialMenu::Close() {
    running = false;
    // A scenario can end with the block still on, so it is released here.
    SetBlockRaycast(false);
    if (widgets.highlight) widgets.highlight->Hide();
    if (widgets.message) widgets.message->Hide();
    if (widgets.skipButton) widgets.skipButton->GetGameObject().SetActive(false);
    // The scenario that reached End has dropped its subscriptions and may still be on the stack:
    // the scenarios stay until the next InitTutor.
    GetGameObject().SetActive(false);
}

void TutorialMenu::HideHighlight() {
    if (widgets.highlight) widgets.highlight->Hide();
}

// The block ends up off even if it was on before the call; a scenario that wants touches blocked
// afterwards must set it again.
void TutorialMenu::MoveHighlight(const std::optional<Localization::LocaleString>& caption, const TutorZone& zone) {
    SetBlockRaycast(true);
    HideHighlight();
    if (widgets.highlight) widgets.highlight->Show(caption, zone);
    SetBlockRaycast(false);
}

} // namespace Pellix::Tutor
