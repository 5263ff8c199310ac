/*
 * Shows how a level run ended and leads the player on from there. The run's score, gems and coins
 * go into a transaction, and the screen and the analytics then read their figures back from it
 * instead of from the run. A skip goes through a second transaction, which refills the same goal,
 * coins, header and stars. Both paths finish by starting a deferred layout pass and reporting
 * which buttons are visible. The widgets, links, store, analytics and ads must be set before the
 * screen is shown.
 */
#include "ui/common/RollingNumber.h"
#include "ui/run/ScoreLevelMenuUI.h"

#include "ads/AdManager.h"
#include "analytics/AnalyticEvents.h"
#include "analytics/AnalyticManager.h"
#include "analytics/ProgressionParams.h"
#include "app/AudioManager.h"
#include "app/Main.h"
#include "app/SceneTransfer.h"
#include "content/RunCounters.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Math.h"
#include "platform/ui/RectTransform.h"
#include "run/GameHandler.h"
#include "store/GameStore.h"
#include "ui/common/BaseButton.h"
#include "ui/common/LayoutUtil.h"
#include "ui/common/NameValueUI.h"
#include "ui/run/AdWatcher.h"
#include "ui/run/LevelNameUI.h"
#include "ui/run/UIManager.h"

#include <exception>
#include <string>

namespace Pellix::UI {

namespace {
constexpr const char* OWNER = "ScoreLevelMenuUI";

// A level numbered from 1 above this ends a won run with an interstitial.
constexpr int LAST_LEVEL_WITHOUT_INTERSTITIAL = 4;
} // namespace

// Can be called again with another set. The three click connections are reset first, so a button
// absent from the new set leaves an empty connection, not the one made for the old set.
void ScoreLevelMenuUI::SetWidgets(Widgets value) {
    widgets = std::move(value);
    restartClick = {};
    exitClick = {};
    nextClick = {};
    if (BaseButton* b = widgets.restartButton.Get()) restartClick = b->OnClick.Subscribe([this] { RestartButton(); });
    if (BaseButton* b = widgets.exitButton.Get()) exitClick = b->OnClick.Subscribe([this] { ExitButton(); });
    if (BaseButton* b = widgets.nextButton.Get()) nextClick = b->OnClick.Subscribe([this] { NextButtonClicked(); });
}

// The order matters: the transaction runs first, then the analytics, the fields and the skip check
// read what it left behind. Without a run controller the method stops after the sound and the
// labels, so nothing is settled and the fields keep their earlier content.
void ScoreLevelMenuUI::Show(bool levelComplete) {
    GetGameObject().SetActive(true);
    RefreshLabels(GetGameObject());
    Global::Main& main = Global::Main::Instance();
    main.Audio().PlaySound(levelComplete ? assets.winAudio : assets.defeatAudio, 1.0f);

    Game::GameHandler* handler = links.Handler(OWNER);
    if (!handler) return;
    // A counter the run does not have counts as zero.
    const int score = handler->Score() ? handler->Score()->Score() : 0;
    const int gems = handler->Gems() ? handler->Gems()->Gems() : 0;
    const int coins = handler->Coins() ? handler->Coins()->Coin() : 0;

    // Declared outside the try block because the analytics and the fields below read its figures
    // even when Execute throws.
    Transactions::HighscoreLevelTransaction transaction(*store, *analytics, handler->LevelData(), score, gems, coins,
                                                        levelComplete);
    try {
        transaction.Execute();
    } catch (const std::exception& e) {
        // A level without its configuration: nothing is settled, the screen shows the bare run.
        Engine::Log::Error(OWNER, std::string("the run could not be settled: ") + e.what());
    }

    Global::ProgressionParams progress;
    progress.playerExit = false;
    progress.isComplete = levelComplete;
    progress.score = transaction.Score();
    progress.gems = transaction.Gems();
    progress.stars = transaction.Stars();
    analytics->LevelProgression().StopLevel(progress);

    if (LevelNameUI* name = widgets.levelNameUI.Get()) name->UpdateLevelName(handler->LevelData().coords);
    UpdateFields(transaction);
    StartRoutine(UpdateLayouts(widgets.rootTransform));

    // From the level's record as it is now (not as it was when the level was chosen): a level won
    // and then lost again in the same scene has its stars, and a skip would pay nothing.
    const bool isShow = !levelComplete && store->Levels().GetLevelStars(handler->LevelData().coords) < 1;
    // Set up on defeat and victory alike, so an offer left from an earlier showing is replaced by
    // the current answer. The callback leads to ShowAfterSkip.
    if (SkipLevelAdWatcher* watcher = widgets.skipLevelAdWatcher.Get()) watcher->SetUp(isShow, [this] { ShowAfterSkip(); });

    // Comes after UpdateFields, which switches the next button, and after the watcher's SetUp,
    // because it passes on the state of both.
    Arrange();

    // Winning level 4 shows no ad, since 4 > 4 is false; level 5 is the first that does. A defeat
    // shows none here.
    if (levelComplete && handler->LevelData().coords.LevelNormalize() > LAST_LEVEL_WITHOUT_INTERSTITIAL) {
        ads->ShowIntersitialAd();
    }
}

// Turns the defeat screen into the skipped one without reloading the scene. If the transaction
// throws, the method returns before touching any widget, so the defeat and the skip offer stay as
// they were.
void ScoreLevelMenuUI::ShowAfterSkip() {
    Game::GameHandler* handler = links.Handler(OWNER);
    if (!handler) return;
    Transactions::SkipLevelTransaction transaction(*store, *analytics, handler->LevelData());
    try {
        transaction.Execute();
    } catch (const std::exception& e) {
        Engine::Log::Error(OWNER, std::string("the skip could not be settled: ") + e.what());
        return;
    }
    // Hidden before Arrange, which asks the watcher whether it is visible.
    if (SkipLevelAdWatcher* watcher = widgets.skipLevelAdWatcher.Get()) watcher->Hide();
    UpdateFields(transaction);
    StartRoutine(UpdateLayouts(widgets.rootTransform));
    Arrange();
}

void ScoreLevelMenuUI::UpdateGoal(bool isGemsGoal, const std::string& value) {
    if (NameValueUI* goal = widgets.goalValue.Get()) {
        goal->SetName(isGemsGoal ? assets.gemLocale : assets.scoreLocale);
        // The new name is only a locale setting until the text is updated, so this follows
        // SetName.
        if (goal->nameText) goal->nameText->UpdateText();
        goal->SetIcon(isGemsGoal ? assets.gemIcon : assets.scoreIcon);
        goal->SetValue(value);
    }
}

// The value rows and the skipped note are opposites: showing one hides the other.
void ScoreLevelMenuUI::ShowRows(bool shown) {
    for (Engine::Component* row : {static_cast<Engine::Component*>(widgets.goalValue.Get()), static_cast<Engine::Component*>(widgets.coinValue.Get())}) {
        if (row) row->GetGameObject().SetActive(shown);
    }
    if (Engine::GameObject* note = widgets.skippedNote.Get()) note->SetActive(!shown);
}

// The caller picks the words and the flag separately: a skipped level passes its own words but
// still gets the victory flag.
void ScoreLevelMenuUI::UpdateHeader(const Localization::LocaleString& words, bool victory) {
    if (Localization::LocaleText* header = widgets.headerText.Get()) {
        header->SetTextLocale(words);
        header->UpdateText();
    }
    if (Engine::UI::Image* flag = widgets.starsFlag.Get()) flag->SetSprite(victory ? assets.blueStarFlag : assets.redStarFlag);
    RefreshLabels(GetGameObject());
}

void ScoreLevelMenuUI::UpdateFields(const Transactions::HighscoreLevelTransaction& settled) {
    ShowRows(true);
    const bool gems = settled.IsGemsGoal();
    // The current value comes first and the maximum second: with a gems goal, 7 gems and a maximum
    // of 10, the format receives "7" and "10".
    UpdateGoal(gems, Localization::FormatText(assets.goalFormat.Text(), {std::to_string(gems ? settled.Gems() : settled.Score()),
                                                                          std::to_string(gems ? settled.MaxGems() : settled.MaxScore())}));
    if (NameValueUI* coins = widgets.coinValue.Get()) {
        // The coins count up from nothing while the stars fill.
        Engine::UI::Text* text = coins->valueText.Get();
        // The rolling component is added once and reused on later showings; adding it each time
        // would leave several of them on the same text.
        if (text && !coinsRoll.Get()) {
            auto* roll = text->GetGameObject().AddComponent<RollingNumber>();
            roll->text = text;
            roll->duration = 0.9f;
            coinsRoll = roll;
        }
        if (RollingNumber* roll = coinsRoll.Get()) {
            roll->Show(0);
            roll->RollTo(settled.Coins());
        } else {
            coins->SetValue(std::to_string(settled.Coins()));
        }
    }
    // LastLevelDone reads the stored stars, so this is right only after the transaction has run. A
    // lost run gets the defeat words even if the last level already had stars.
    const bool done = settled.IsLevelCompleted() && LastLevelDone();
    UpdateHeader(!settled.IsLevelCompleted() ? assets.defeatLocale : done ? assets.locationDoneLocale : assets.victoryLocale,
                 settled.IsLevelCompleted());
    UpdateStars(settled.Stars());
    // The button also stays when the location is finished, because NextButtonClicked then leads to
    // the endless run or the menu.
    ShowNext(settled.IsNextLevel() || done);
}

void ScoreLevelMenuUI::UpdateFields(const Transactions::SkipLevelTransaction& settled) {
    // Nothing was scored or collected: the rows give way to a line saying the level was skipped.
    UpdateGoal(settled.IsGemsGoal(), "");
    // Once a roll exists it writes the coin text, so the reset goes through it.
    if (RollingNumber* roll = coinsRoll.Get()) {
        roll->Show(0);
    } else if (NameValueUI* coins = widgets.coinValue.Get()) {
        coins->SetValue("0");
    }
    const bool done = LastLevelDone();
    ShowRows(false);
    UpdateHeader(done ? assets.locationDoneLocale : assets.skippedLocale, true);
    UpdateStars(settled.Stars());
    ShowNext(settled.IsNextLevel() || done);
}

// With three stars and a count of 2, the first two start at scale 0 and the third shows its empty
// icon at full size.
void ScoreLevelMenuUI::UpdateStars(int starsCount) {
    for (size_t i = 0; i < widgets.stars.size(); ++i) {
        if (Engine::UI::Image* star = widgets.stars[i].Get()) {
            const bool earned = static_cast<int>(i) < starsCount;
            star->SetSprite(earned ? assets.starIcon : assets.emptyStarIcon);
            // An earned star waits, hidden, for its turn.
            star->GetGameObject().GetTransform().SetLocalScale(earned ? Engine::Vec3{0, 0, 1} : Engine::Vec3{1, 1, 1});
        }
    }
    // A skip can follow a defeat while the earlier filling still runs; stopping it keeps two
    // routines from scaling the same stars.
    StopRoutine(starsRoutine);
    starsRoutine = StartRoutine(FillStars(starsCount));
}

Engine::Routine ScoreLevelMenuUI::FillStars(int starsCount) {
    constexpr float FIRST_DELAY = 0.35f; // seconds before the first star
    constexpr float POP_TIME = 0.25f;
    constexpr float GAP = 0.12f;
    co_await Engine::WaitForSecondsRealtime{FIRST_DELAY};
    for (size_t i = 0; i < widgets.stars.size() && static_cast<int>(i) < starsCount; ++i) {
        Engine::UI::Image* star = widgets.stars[i].Get();
        if (!star) continue;
        // Sounds are matched by star index; a star beyond the end of the list pops silently.
        if (i < assets.starAudio.size()) Global::Main::Instance().Audio().PlaySound(assets.starAudio[i], 1.0f);
        float t = 0;
        while (t < POP_TIME) {
            t += Engine::Time::UnscaledDeltaTime();
            // Grows past its size, then settles back.
            const float k = Engine::Mathf::Clamp01(t / POP_TIME);
            // At k = 0.3 the scale is 0.625, at 0.6 it peaks at 1.25, at 0.8 it is 1.125 and at 1
            // it is back to 1. Both branches give 1.25 at 0.6, so there is no jump.
            const float scale = k < 0.6f ? 1.25f * (k / 0.6f) : 1.25f - 0.25f * ((k - 0.6f) / 0.4f);
            // The star is looked up again after each wait, since it may be gone by the next frame.
            if ((star = widgets.stars[i].Get())) star->GetGameObject().GetTransform().SetLocalScale({scale, scale, 1});
            co_await Engine::NextFrame{};
        }
        if ((star = widgets.stars[i].Get())) star->GetGameObject().GetTransform().SetLocalScale({1, 1, 1});
        co_await Engine::WaitForSecondsRealtime{GAP};
    }
}

void ScoreLevelMenuUI::ShowNext(bool shown) {
    if (BaseButton* next = widgets.nextButton.Get()) next->GetGameObject().SetActive(shown);
}

// Uses the next button's own active flag, so an inactive parent does not change the answer. A
// missing widget counts as not shown.
void ScoreLevelMenuUI::Arrange() {
    if (!onArrange) return;
    const BaseButton* next = widgets.nextButton.Get();
    const SkipLevelAdWatcher* skip = widgets.skipLevelAdWatcher.Get();
    onArrange(next && next->GetGameObject().ActiveSelf(), skip && skip->Visible());
}

// Waits for the end of the frame so that the layout is computed after this frame's text and
// visibility changes. The root is held weakly because it may be gone by then.
Engine::Routine ScoreLevelMenuUI::UpdateLayouts(Engine::Weak<Engine::UI::RectTransform> root) {
    co_await Engine::WaitForEndOfFrame{};
    if (Engine::UI::RectTransform* rect = root.Get()) LayoutUtil::UpdateLayout(*rect);
}

// True when no level follows and the record holds at least one star. It reads the store each time,
// so the answer can change once a transaction has run.
bool ScoreLevelMenuUI::LastLevelDone() {
    Game::GameHandler* handler = links.Handler(OWNER);
    if (!handler) return false;
    const Global::LevelCoords& coords = handler->LevelData().coords;
    return !store->Levels().NextLevelExist(coords) && store->Levels().GetLevelStars(coords) > 0;
}

void ScoreLevelMenuUI::NextButtonClicked() {
    Game::GameHandler* handler = links.Handler(OWNER);
    if (!handler) return;
    Global::LevelManager& levels = store->Levels();
    if (LastLevelDone()) {
        // The location's levels are done: on to its endless run when the stars have opened it,
        // else back to the locations, where the next one waits.
        const std::string& location = handler->LevelData().coords.locationName;
        Global::Main& main = Global::Main::Instance();
        if (levels.CalculateLocationStars(location) >= Global::LevelManager::ENDLESS_STARS_NEED) {
            // The choice goes into the store before the scene change is requested; the level path
            // below keeps the same order.
            store->ChooseRun(location, false);
            analytics->LogEvent(Global::AnalyticEvents::StartPlayEndless(location));
            main.Scene().Transfer(Global::SceneName::Game);
        } else {
            main.Scene().Transfer(Global::SceneName::Menu);
        }
        return;
    }
    const Global::LevelCoords next = levels.GetNextLevelCoords(handler->LevelData().coords);
    Global::CombineLevelData data = levels.GetLevelData(next);
    // Without a configuration the screen stays open and the store keeps its current level.
    if (!data.levelConfig) {
        Engine::Log::Error(OWNER, "no level after " + handler->LevelData().coords.LevelName());
        return;
    }
    store->SetLevelData(data);
    analytics->LogEvent(Global::AnalyticEvents::StartPlayLevel(data.coords.locationName, data.coords.LevelNormalize()));
    Global::Main::Instance().Scene().Transfer(Global::SceneName::Game);
}

// Requests no scene change itself, unlike the exit button; the UI manager takes over from here.
void ScoreLevelMenuUI::RestartButton() {
    if (Game::UIManager* manager = links.Manager(OWNER)) manager->HideScoreMenu();
}

void ScoreLevelMenuUI::ExitButton() { Global::Main::Instance().Scene().Transfer(Global::SceneName::Menu); }

// Also false when a parent object is inactive.
bool ScoreLevelMenuUI::Visible() const { return GetGameObject().ActiveInHierarchy(); }

} // namespace Pellix::UI
