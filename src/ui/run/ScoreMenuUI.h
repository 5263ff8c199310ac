#pragma once

#include "economy/HighscoreTransaction.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "ui/run/ScreenLinks.h"

#include <optional>

namespace Pellix::Global {
class GameStore;
class IAnalytic;
} // namespace Pellix::Global

namespace Pellix::UI {

class AdWatcher;
class BaseButton;
class NameValueUI;

// The endless run's score screen: settles the run (highscore transaction) and shows the score,
// the best score, the coins earned from the score, the coins collected and their total, a banner
// on a new record, and the rewarded-advert offer. Visible while its object is active.
class ScoreMenuUI final : public Engine::Component {
public:
    static constexpr const char* NEW_HIGHSCORE_AUDIO = "new_highscore"; // played when the run beat the best
    // store and analytics outlive the screen (the service root's).
    ScoreMenuUI(Global::GameStore& store, Global::IAnalytic& analytics) : store(&store), analytics(&analytics) {}

    struct Widgets {
        Engine::Weak<NameValueUI> scoreText;      // the run's score
        Engine::Weak<NameValueUI> bestText;       // the best endless score after this run
        Engine::Weak<NameValueUI> coinsText;      // coins earned from the score
        Engine::Weak<NameValueUI> extraCoinsText; // coins collected in the run
        Engine::Weak<NameValueUI> totalText;      // their sum, credited
        Engine::Weak<Engine::GameObject> newHighscore; // the banner, shown when the run beat the best
        Engine::Weak<BaseButton> restartButton;
        Engine::Weak<BaseButton> exitButton;
        Engine::Weak<AdWatcher> adWatcher;        // none outside endless scenes
    };
    // From the scene builder: restart and exit call their handlers from then on.
    void SetWidgets(Widgets value);
    ScreenLinks& Links() { return links; }

    // Opens the screen for the endless run that just ended and settles it.
    void Show();
    // Restart: the UI manager hides the screens and starts a fresh run.
    void RestartButton();
    // Exit: the main menu.
    void ExitButton();

    bool Visible() const;

private:
    void UpdateFields(const Transactions::HighscoreTransaction& settled, bool newRecord);

    Global::GameStore* store;
    Global::IAnalytic* analytics;
    Widgets widgets;
    ScreenLinks links;
    std::optional<Transactions::HighscoreTransaction> transaction;
    Engine::Connection restartClick;
    Engine::Connection exitClick;
};

} // namespace Pellix::UI
