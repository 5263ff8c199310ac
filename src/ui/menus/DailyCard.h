#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <string>

namespace Pellix::Engine::UI {
class Text;
}

namespace Pellix::Global {
class GameStore;
}

namespace Pellix::UI {
class BaseButton;
}

namespace Pellix::UI::Menus {

// The main menu's "Today's bridge" card: the local date's bridge, its location, the day's best
// score and attempts from the store; a press opens that bridge's endless run.
class DailyCard final : public Engine::Component {
public:
    struct Widgets {
        BaseButton* button = nullptr;
        Engine::UI::Text* title = nullptr;  // "Today's bridge"
        Engine::UI::Text* detail = nullptr; // "Castle: best 812, attempts 3"
    };
    void SetWidgets(Widgets widgets);

    // The detail line of date's record in the current language.
    static std::string DetailText(const Global::GameStore& store, int date);
    // Chooses date's daily run in store.
    static void ChooseDaily(Global::GameStore& store, int date);

protected:
    void OnEnable() override;

private:
    void Refresh();
    void Play();

    Widgets widgets;
    Engine::Connection click;
};

// Shows the daily card only once the tutorial is over: a newcomer's main menu keeps to Play, Shop
// and About, and the tutorial's Skip button has the place the card takes. Lives on the main
// menu's root, so it looks while that menu shows; the card appears on the frame the tutorial ends.
class DailyCardGate final : public Engine::Component {
public:
    Engine::Weak<Engine::GameObject> card;

protected:
    void OnEnable() override { Update(); }
    void Update() override;
};

} // namespace Pellix::UI::Menus
