#pragma once

#include "platform/core/Event.h"
#include "ui/tutorial/TutorialMenu.h"

namespace Pellix::Tutor {

// A phase that is one message: it shows the menu's caption `text`; OK ends the phase.
class MessageScenario : public ITutorPhaseScenario {
public:
    explicit MessageScenario(Localization::LocaleString TutorialMenu::*text) : text(text) {}
    void Init(TutorialMenu& tutorMenu) override;

private:
    Localization::LocaleString TutorialMenu::*text;
    TutorialMenu* menu = nullptr;
    Engine::Connection ok;
};

// Greeting: the greeting message; OK ends the phase.
class GreetingScenario final : public MessageScenario {
public:
    GreetingScenario() : MessageScenario(&TutorialMenu::greetingString) {}
};

// GameTutor: Play on the main menu, then Play on the location menu, which starts the tutorial
// run. The phase does not end in the menus: the tutorial run's end moves it on. Going back to the
// main menu highlights its Play again.
class GameScenario final : public ITutorPhaseScenario {
public:
    void Init(TutorialMenu& tutorMenu) override;

private:
    void HighlightForMenu();

    TutorialMenu* menu = nullptr;
    Engine::Connection transfered;
};

// BuyLocation: Play on the main menu, the arrow towards the location on sale, then its buy
// button; the purchase ends the phase. Going back to the main menu starts over at its Play.
class BuyLocationScenario final : public ITutorPhaseScenario {
public:
    void Init(TutorialMenu& tutorMenu) override;

private:
    void HighlightForMenu();
    void Scrolled();
    void Bought();
    void Unsubscribe();

    TutorialMenu* menu = nullptr;
    Engine::Connection transfered, scrolled, bought;
};

// BuyBoost: from the location menu its back button, on the main menu Shop, in the shop its action
// button; a purchase there ends the phase.
class BuyBoostScenario final : public ITutorPhaseScenario {
public:
    void Init(TutorialMenu& tutorMenu) override;

private:
    void HighlightForMenu();
    void Bought();

    TutorialMenu* menu = nullptr;
    Engine::Connection transfered, bought;
};

// EndText: the closing message; OK ends the tutorial.
class EndTextScenario final : public MessageScenario {
public:
    EndTextScenario() : MessageScenario(&TutorialMenu::endString) {}
};

} // namespace Pellix::Tutor
