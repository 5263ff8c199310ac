#pragma once

#include "app/LocaleString.h"
#include "economy/HighscoreLevelTransaction.h"
#include "economy/SkipLevelTransaction.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Graphic.h"
#include "ui/run/ScreenLinks.h"

#include <memory>
#include <optional>
#include <vector>

namespace Pellix::Engine::UI {
class RectTransform;
}
namespace Pellix::Global {
class AnalyticManager;
class GameStore;
} // namespace Pellix::Global
namespace Pellix::Ads {
class AdManager;
}

namespace Pellix::UI {

class BaseButton;
class LevelNameUI;
class NameValueUI;
class RollingNumber;
class SkipLevelAdWatcher;

// The level result screen: settles a level run (level result transaction), shows victory or
// defeat, the goal reached beside its three-star value, the run's coins and the stars earned, and
// offers next, restart, exit and (after a lost level never won) skipping the level for a rewarded
// advert; a skipped level says so, with its one star and no rows of figures. Keeps no state of its own between calls. Visible while its object is active.
class ScoreLevelMenuUI final : public Engine::Component {
public:
    // Every dependency outlives the screen (the service root's).
    ScoreLevelMenuUI(Global::GameStore& store, Global::AnalyticManager& analytics, Ads::AdManager& ads)
        : store(&store), analytics(&analytics), ads(&ads) {}

    struct Widgets {
        Engine::Weak<Engine::UI::RectTransform> rootTransform; // rebuilt after the fields change
        Engine::Weak<NameValueUI> goalValue;
        Engine::Weak<NameValueUI> coinValue;
        Engine::Weak<Localization::LocaleText> headerText;
        std::vector<Engine::Weak<Engine::UI::Image>> stars;    // in display order
        Engine::Weak<Engine::UI::Image> starsFlag;            // the banner behind the stars
        Engine::Weak<LevelNameUI> levelNameUI;
        Engine::Weak<SkipLevelAdWatcher> skipLevelAdWatcher;  // none outside level scenes
        Engine::Weak<BaseButton> restartButton;
        Engine::Weak<BaseButton> exitButton;
        Engine::Weak<BaseButton> nextButton;
        Engine::Weak<Engine::GameObject> skippedNote; // shown instead of the goal and coins rows after a skip
    };
    // The editor's pictures, words and sounds.
    struct Assets {
        Localization::LocaleString scoreLocale{"result_goal_score"};
        Localization::LocaleString gemLocale{"result_goal_gems"};
        Localization::LocaleString victoryLocale{"result_victory"};
        Localization::LocaleString defeatLocale{"result_defeat"};
        Localization::LocaleString skippedLocale{"result_skipped"};
        Localization::LocaleString goalFormat{"result_goal_value"}; // "{0}" reached, "{1}" the three-star value
        Localization::LocaleString locationDoneLocale{"result_location_done"}; // the last level won
        std::shared_ptr<const Engine::UI::Sprite> scoreIcon, gemIcon;
        std::shared_ptr<const Engine::UI::Sprite> emptyStarIcon, starIcon;
        std::shared_ptr<const Engine::UI::Sprite> blueStarFlag, redStarFlag;
        std::shared_ptr<const Engine::AudioClip> winAudio, defeatAudio;
        std::vector<std::shared_ptr<const Engine::AudioClip>> starAudio; // one chime per star, in order
    };
    // From the scene builder: restart, exit and next call their handlers from then on.
    void SetWidgets(Widgets value);
    void SetAssets(Assets value) { assets = std::move(value); }
    ScreenLinks& Links() { return links; }
    // Called once the screen is filled (after Show and ShowAfterSkip) with what it shows, so that
    // the layout can place the buttons and size the card around them.
    std::function<void(bool nextShown, bool skipShown)> onArrange;

    // Opens and fills the screen for the level run that just ended, and settles it.
    void Show(bool levelComplete);
    // After the skip advert paid out: settles the skip and shows the level as won with one star.
    void ShowAfterSkip();
    void RestartButton();
    void ExitButton();
    void NextButtonClicked();

    bool Visible() const;

private:
    void UpdateFields(const Transactions::HighscoreLevelTransaction& settled);
    void UpdateFields(const Transactions::SkipLevelTransaction& settled);
    void UpdateGoal(bool isGemsGoal, const std::string& value);
    void UpdateHeader(const Localization::LocaleString& words, bool victory);
    void ShowRows(bool shown);
    void UpdateStars(int starsCount);
    // The earned stars pop in one after another, each with its chime, on real time.
    Engine::Routine FillStars(int starsCount);
    void ShowNext(bool shown);
    // The level just settled is its location's last and is won (or skipped): the header says the
    // location is done and Next leads on (to the location's endless run once it is open, else to
    // the locations).
    bool LastLevelDone();
    void Arrange();
    Engine::Routine UpdateLayouts(Engine::Weak<Engine::UI::RectTransform> root);

    Global::GameStore* store;
    Global::AnalyticManager* analytics;
    Ads::AdManager* ads;
    Widgets widgets;
    Assets assets;
    ScreenLinks links;
    Engine::RoutineHandle starsRoutine;
    Engine::Weak<RollingNumber> coinsRoll;
    Engine::Connection restartClick;
    Engine::Connection exitClick;
    Engine::Connection nextClick;
};

} // namespace Pellix::UI
