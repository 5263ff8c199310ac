#pragma once

#include "app/RandomSounds.h"
#include "economy/ResurrectTransaction.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"
#include "ui/run/ScreenLinks.h"

namespace Pellix::Engine::UI {
class Text;
}

namespace Pellix::UI {

class BaseButton;

// The second chance after an endless run ends with no spare life: go on with the same run for
// 2^n crystals (n resurrections so far in this run), with a countdown after which the offer
// lapses and the score screen follows. Shown only when the run scored at least MINIMUM_SCORE and
// the player can pay. Visible while its object is active. Main thread only.
class ResurrectMenu final : public Engine::Component {
public:
    static constexpr int MINIMUM_SCORE = 50;

    // store and analytics outlive the menu (the service root's).
    ResurrectMenu(Global::GameStore& store, Global::IAnalytic& analytics) : resurrectTransaction(store, analytics) {}

    int secondsForWait = 5;      // = 5 // editor: the countdown's start, seconds of game time
    Utils::RandomSounds timeSounds; // editor: one tick per second counted down

    struct Widgets {
        Engine::Weak<Engine::UI::Text> crystalText; // the price
        Engine::Weak<Engine::UI::Text> timeText;    // the countdown, "00 : 05"
        Engine::Weak<BaseButton> yesButton;          // pays and goes on
        Engine::Weak<BaseButton> noButton;           // declines
    };
    // From the scene builder: yes calls BuyResurrect and no calls Skip from then on.
    void SetWidgets(Widgets value);
    ScreenLinks& Links() { return links; }

    // The UI manager's resurrect step: the offer for the run just ended, or Skip at once when the
    // score is below MINIMUM_SCORE or the price is not affordable.
    void Show();
    // Hides the menu; the countdown stops with it.
    void Hide();
    // Hides the menu and opens the endless score screen.
    void Skip();
    // Pays the price and goes on with the run (when affordable).
    void BuyResurrect();

    bool Visible() const;
    const Transactions::ResurrectTransaction& Transaction() const { return resurrectTransaction; }

private:
    Engine::Routine Countdown();

    Widgets widgets;
    ScreenLinks links;
    Transactions::ResurrectTransaction resurrectTransaction;
    Engine::RoutineHandle countdown;
    Engine::Connection yesClick;
    Engine::Connection noClick;
};

} // namespace Pellix::UI
