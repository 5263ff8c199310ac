/*
 * Runs the tutorial's phases, each steering the player with a message or with a highlight over one
 * control. In the highlight phases Init subscribes to menu changes and places the first highlight;
 * each change then picks the next target from the menu now open. A phase that ends here first
 * drops its subscriptions and calls NextPhase as its last act.
 */
#include "ui/tutorial/TutorPhaseScenarios.h"

#include "ui/menus/LocationMenu.h"
#include "ui/menus/MenuTransfer.h"
#include "ui/menus/ShopMenu.h"
#include "ui/tutorial/TutorialHighlight.h"
#include "ui/tutorial/TutorialMesssage.h"
#include "ui/tutorial/TutorialZones.h"

namespace Pellix::Tutor {

using UI::Menus::MenuName;

// ------------------------------------------------------------------ Greeting, EndText
void MessageScenario::Init(TutorialMenu& tutorMenu) {
    menu = &tutorMenu;
    ok = menu->Message().OnOkPressed.Subscribe([this] {
        // Dropped before NextPhase, since a later phase may show a message through the same box,
        // and its OK must not come back here.
        ok.Disconnect();
        menu->NextPhase();
    });
    menu->Message().Show(menu->*text);
}

// ------------------------------------------------------------------ GameTutor
void GameScenario::Init(TutorialMenu& tutorMenu) {
    menu = &tutorMenu;
    transfered = menu->Transfer().OnMenuTransfered.Subscribe([this] { HighlightForMenu(); });
    HighlightForMenu();
}

void GameScenario::HighlightForMenu() {
    TutorialZones& zones = menu->Zones();
    switch (menu->Transfer().CurrentMenu()) {
    case MenuName::Main: menu->MoveHighlight(menu->playString, zones.playMainButton); break;
    case MenuName::Location: menu->MoveHighlight(menu->playString, zones.playButton); break;
    default: menu->MoveHighlight(std::nullopt, zones.backZone); break;
    }
}

// ------------------------------------------------------------------ BuyLocation
void BuyLocationScenario::Init(TutorialMenu& tutorMenu) {
    menu = &tutorMenu;
    transfered = menu->Transfer().OnMenuTransfered.Subscribe([this] { HighlightForMenu(); });
    HighlightForMenu();
}

void BuyLocationScenario::HighlightForMenu() {
    TutorialZones& zones = menu->Zones();
    // Both belong to the location menu. Dropping them on each change keeps a scroll from moving
    // the highlight once another menu is open; the Location case connects afresh.
    scrolled.Disconnect();
    bought.Disconnect();
    switch (menu->Transfer().CurrentMenu()) {
    case MenuName::Main: menu->MoveHighlight(menu->buyLocationString, zones.playMainButton); break;
    case MenuName::Location:
        scrolled = menu->Locations().OnLocationScrolled.Subscribe([this](bool) { Scrolled(); });
        // No scroll event has come for the card already in view, so it is judged here at once.
        Scrolled();
        break;
    default: menu->MoveHighlight(std::nullopt, zones.backZone); break;
    }
}

void BuyLocationScenario::Scrolled() {
    UI::Menus::LocationMenu& locations = menu->Locations();
    TutorialZones& zones = menu->Zones();
    // The card on sale shows its buy button; any other card, the arrow towards it.
    if (locations.CurrentData().isBuyable && !locations.IsLevelsOpen()) {
        menu->MoveHighlight(menu->buyLocationString, zones.playButton);
        // Scrolled can run again while a card on sale is in view; the subscription already made is
        // then kept.
        if (!bought.Connected()) {
            bought = locations.OnLocationBuy.Subscribe([this](const Locations::Location&) { Bought(); });
        }
    } else {
        menu->MoveHighlight(menu->buyLocationString, zones.scrollZone);
        bought.Disconnect();
    }
}

void BuyLocationScenario::Unsubscribe() {
    transfered.Disconnect();
    scrolled.Disconnect();
    bought.Disconnect();
}

void BuyLocationScenario::Bought() {
    menu->SetBlockRaycast(true);
    menu->HideHighlight();
    Unsubscribe();
    menu->NextPhase();
}

// ------------------------------------------------------------------ BuyBoost
void BuyBoostScenario::Init(TutorialMenu& tutorMenu) {
    menu = &tutorMenu;
    transfered = menu->Transfer().OnMenuTransfered.Subscribe([this] { HighlightForMenu(); });
    // Connected for the whole phase, unlike the location purchase: a buy in the shop ends the
    // phase wherever the highlight stands.
    bought = menu->Shop().OnShopBuy.Subscribe([this] { Bought(); });
    HighlightForMenu();
}

void BuyBoostScenario::HighlightForMenu() {
    TutorialZones& zones = menu->Zones();
    switch (menu->Transfer().CurrentMenu()) {
    case MenuName::Main: menu->MoveHighlight(menu->buyBoostString, zones.shopZone); break;
    case MenuName::Shop: menu->MoveHighlight(menu->buyBoostString, zones.playButton); break;
    // The location menu lands here too. Unlike in the other highlight phases, the caption stays
    // while the way back is shown.
    default: menu->MoveHighlight(menu->buyBoostString, zones.backZone); break;
    }
}

void BuyBoostScenario::Bought() {
    menu->SetBlockRaycast(true);
    menu->HideHighlight();
    transfered.Disconnect();
    bought.Disconnect();
    menu->NextPhase();
}

} // namespace Pellix::Tutor
