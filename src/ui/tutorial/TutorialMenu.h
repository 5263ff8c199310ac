#pragma once

#include "app/LocaleString.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "store/TutorialPhase.h"

#include <map>
#include <memory>
#include <optional>

namespace Pellix::Engine::UI {
class Image;
}
namespace Pellix::UI {
class BaseButton;
}
namespace Pellix::UI::Menus {
class LocationMenu;
class MenuTransfer;
class ShopMenu;
} // namespace Pellix::UI::Menus
namespace Pellix::Transactions {
class TutorialPhaseTransaction;
}

namespace Pellix::Tutor {

class TutorialHighlight;
class TutorialMenu;
class TutorialMesssage;
class TutorialZones;
struct TutorZone;

// The scenario of one tutorial phase. Init starts it on the menu's overlay; the scenario listens
// to what it needs, drops every subscription before it calls NextPhase, and lives as long as the
// menu.
class ITutorPhaseScenario {
public:
    virtual ~ITutorPhaseScenario() = default;
    virtual void Init(TutorialMenu& tutorMenu) = 0;
};

// The tutorial overlay of the menu scene and the runner of its phases: InitTutor starts the
// scenario of the stored phase, NextPhase moves the stored phase on (saved) and starts the next
// one, SkipTutor ends the tutorial at once. Only the phase number is saved, so a phase left
// half-way starts again from its beginning at the next InitTutor. Main thread.
class TutorialMenu final : public Engine::Component {
public:
    struct Widgets {
        TutorialHighlight* highlight = nullptr;
        TutorialZones* zones = nullptr;
        TutorialMesssage* message = nullptr;
        UI::Menus::MenuTransfer* transfer = nullptr;
        UI::Menus::LocationMenu* locationMenu = nullptr;
        UI::Menus::ShopMenu* shopMenu = nullptr;
        Engine::UI::Image* blockImage = nullptr; // full screen, above the overlay
        UI::BaseButton* skipButton = nullptr;
    };
    TutorialMenu();
    ~TutorialMenu() override;
    // From the scene builder before the first frame.
    void SetWidgets(Widgets widgets);

    Localization::LocaleString greetingString{"tutor_greeting"};
    Localization::LocaleString playString{"tutor_play"};
    Localization::LocaleString buyLocationString{"tutor_buy_location"};
    Localization::LocaleString buyBoostString{"tutor_buy_boost"};
    Localization::LocaleString endString{"tutor_end"};
    bool initOnStart = false; // = false // InitTutor at the component's Start (the menu scene sets it)

    void InitTutor();
    void NextPhase();
    void SkipTutor();

    // The block image takes every touch while this is on.
    bool BlockRaycast() const;
    void SetBlockRaycast(bool block);

    // A scenario of a phase before End is running (the overlay is up).
    bool Running() const { return running; }
    TutorialPhase Phase() const;

    TutorialHighlight& Highlight() const { return *widgets.highlight; }
    TutorialMesssage& Message() const { return *widgets.message; }
    TutorialZones& Zones() const { return *widgets.zones; }
    UI::Menus::MenuTransfer& Transfer() const { return *widgets.transfer; }
    UI::Menus::LocationMenu& Locations() const { return *widgets.locationMenu; }
    UI::Menus::ShopMenu& Shop() const { return *widgets.shopMenu; }

    // A scenario's helpers: block, hide the highlight, highlight zone with caption, unblock.
    void MoveHighlight(const std::optional<Localization::LocaleString>& caption, const TutorZone& zone);
    void HideHighlight();

protected:
    void Start() override;

private:
    void Close();
    void InitScenario(TutorialPhase phase);
    Transactions::TutorialPhaseTransaction& Transaction();

    Widgets widgets;
    std::map<TutorialPhase, std::unique_ptr<ITutorPhaseScenario>> phaseScenarios;
    std::unique_ptr<Transactions::TutorialPhaseTransaction> tutorialTransaction;
    Engine::Connection skipClick;
    bool running = false;
};

} // namespace Pellix::Tutor
