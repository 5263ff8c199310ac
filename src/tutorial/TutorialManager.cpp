/*
 * Drives the scripted tutorial run as a state machine. GetPlatform hands out the script's
 * platforms and queues the steps that need watching; Update looks only at the front of that queue
 * and pauses the game when its platform or the character is in place. InfoClosed and InputSlide
 * answer the player and move the state on: Start, then Info if there is a panel, then Input, and
 * for a swipeUp step Check, Action and End. PlatformLanding records coins and score by step, which
 * ResetManager uses to choose where a failed run resumes and StartManager to restore what was
 * held. The time scale is switched only through Pause.
 */
#include "tutorial/TutorialManager.h"

#include "analytics/AnalyticManager.h"
#include "app/Main.h"
#include "app/SceneName.h"
#include "app/SceneTransfer.h"
#include "character/Character.h"
#include "store/BoostType.h"
#include "content/RunCounters.h"
#include "economy/TutorPrizeTransaction.h"
#include "economy/TutorialPhaseTransaction.h"
#include "store/LevelConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platforms/BoostPool.h"
#include "bridge/Platform.h"
#include "platforms/PlatformContentPool.h"
#include "platforms/PlatformPool.h"
#include "platforms/PoolManager.h"
#include "platforms/SpecialsPool.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "run/InputController.h"
#include "run/RunScreens.h"
#include "store/GameStore.h"
#include "tutorial/TutorialControllUI.h"
#include "tutorial/TutorialPanels.h"

#include <algorithm>
#include <cmath>

namespace Pellix::Tutor {

namespace {
constexpr float IN_LINE_DISTANCE = 0.1f;    // how near the previous platform's x a marked platform pauses
constexpr float INFO_SCREEN_SHARE = 0.9f;   // how far down the screen a platform with a panel pauses
constexpr float INPUT_SCREEN_SHARE = 0.8f;  // ... and one with a slide hint
constexpr float CHECK_DISTANCE = 1.5f;      // character to platform, world units
constexpr int CHECK_STACKED_PLATFORMS = 5;
} // namespace

void TutorialManager::SetSceneRefs(SceneRefs value) { refs = std::move(value); }

// Null when the handler, the pool manager or the platform pool is missing; GetPlatform passes that
// null on to its caller.
Platforms::Platform* TutorialManager::PlainPlatform() const {
    Game::GameHandler* handler = Game::GameHandler::Instance();
    Pooling::PoolManager* pools = handler ? handler->ManagerPool() : nullptr;
    return pools && pools->PoolPlatforms() ? pools->PoolPlatforms()->GetObject() : nullptr;
}

Platforms::Platform* TutorialManager::GetPlatform() {
    if (infoCounter >= static_cast<int>(platformsInfos.size())) return PlainPlatform();
    // A copy, because the platform and number are filled in below and the script itself must stay
    // unchanged for the next run.
    SpawnPlatformInfo step = platformsInfos[static_cast<size_t>(infoCounter)];
    // Incremented before use, so step numbers count from 1: the entry at index 0 becomes step 1.
    // ResetManager subtracts 1 to get back to an index.
    ++infoCounter;
    Game::GameHandler* handler = Game::GameHandler::Instance();
    Pooling::PoolManager* pools = handler ? handler->ManagerPool() : nullptr;
    Platforms::Platform* platform = nullptr;
    switch (step.type) {
    case SpawnPlatformType::Platform: platform = PlainPlatform(); break;
    case SpawnPlatformType::Coin:
        platform = PlainPlatform();
        if (platform && refs.contentPool) refs.contentPool->CreateContent(Levels::WavePlatformContent::Coin, platform);
        break;
    case SpawnPlatformType::Boost:
        // The script is written around the repair boost: the steps after it are the platforms it
        // stacks by itself, so it is the repair boost whatever the player owns.
        if (pools && pools->PoolBoost()) platform = pools->PoolBoost()->GetBoost(Boosts::BOOST_TYPE::REPAIR);
        break;
    case SpawnPlatformType::Special:
        if (pools && pools->PoolSpecial() && pools->PoolSpecial()->Count() > 0) platform = pools->PoolSpecial()->GetObject();
        break;
    }
    if (!platform) {
        Engine::Log::Warning("TutorialManager", "step " + std::to_string(infoCounter) + " got no platform; a plain one comes instead");
        platform = PlainPlatform();
    }
    // Ignored steps are recorded here as well, though they are not queued, so their landings still
    // get a tally.
    if (platform) spawnedSteps.emplace_back(infoCounter, platform);
    if (platform && !step.ignore) {
        step.platform = platform;
        step.number = infoCounter;
        queueInfos.push_back(std::move(step));
    }
    return platform;
}

// A missing part is logged and the rest is still connected, so the run goes on with less.
void TutorialManager::InitManager() {
    Game::GameHandler* handler = Game::GameHandler::Instance();
    if (Game::InputControl* input = handler ? handler->InputController() : nullptr) {
        slide = input->OnSlide.Subscribe([this](bool isUp) { InputSlide(isUp); });
    } else {
        Engine::Log::MissingReference("TutorialManager", "the input control: no slide reaches the tutorial");
    }
    if (Game::Constructor* constructor = handler ? handler->PlatformConstructor() : nullptr) {
        landing = constructor->OnLanding.Subscribe([this](Platforms::Platform* platform) { PlatformLanding(platform); });
    } else {
        Engine::Log::MissingReference("TutorialManager", "the constructor: a resumed run starts with no coins or score");
    }
    if (TutorialInfoUI* info = refs.infoUI.Get()) {
        infoClosed = info->OnClosed.Subscribe([this] { InfoClosed(); });
    } else {
        Engine::Log::MissingReference("TutorialManager", "the info panel: the tutorial shows no text");
    }
}

TutorialManager::RunTally TutorialManager::CurrentTally() const {
    RunTally tally;
    if (const Game::GameHandler* handler = Game::GameHandler::Instance()) {
        if (const Game::CoinManager* coins = handler->Coins()) tally.coins = coins->Coin();
        if (const Game::ScoreManager* score = handler->Score()) tally.score = score->Score();
    }
    return tally;
}

// Files the tally under the step whose platform landed. Platforms that are not in spawnedSteps,
// such as the plain ones after the script, leave no tally.
void TutorialManager::PlatformLanding(Platforms::Platform* platform) {
    for (const auto& [number, spawned] : spawnedSteps) {
        if (spawned.Get() == platform) {
            landingTallies[number] = CurrentTally();
            return;
        }
    }
}

void TutorialManager::StartManager() {
    // Set only by a reset that resumes past the first step; it is cleared below so that it is
    // applied once.
    if (!resumeTally) return;
    const RunTally tally = *resumeTally;
    resumeTally.reset();
    Game::GameHandler* handler = Game::GameHandler::Instance();
    if (!handler) return;
    // Add takes a change, not a total, so the difference is passed: a tally of 12 with 0 held adds
    // 12.
    if (Game::CoinManager* coins = handler->Coins(); coins && coins->Coin() != tally.coins) coins->Add(tally.coins - coins->Coin());
    if (Game::ScoreManager* score = handler->Score(); score && score->Score() != tally.score) score->Add(tally.score - score->Score());
}

// Works out the resume point from the queue, the state and the counter, so these are cleared only
// after it. For example, with step 4 at the front of the queue, failed is 3: three steps are laid
// as stacked, infoCounter 3 makes GetPlatform hand out index 3, which is step 4 again, and its
// tally is looked up under 3 + 1.
void TutorialManager::ResetManager() {
    // Stopped first, so that an ending still in its delay cannot pause the game or open the
    // closing text after the reset.
    StopRoutine(endRoutine);
    endRoutine = {};
    prizeClosed.Disconnect();
    // The step the run ended at: the first queued one not done, else the next to be spawned. A
    // mistimed slide no longer sends the player through every panel from the first step again.
    int failed = queueInfos.empty() ? infoCounter : queueInfos.front().number - 1;
    // With the script used up, infoCounter equals its size and is brought back to the last step;
    // the inner max keeps the upper bound at 0 for an empty script.
    failed = std::clamp(failed, 0, std::max(0, static_cast<int>(platformsInfos.size()) - 1));
    // Steps the boost lays by itself cannot stand without it: resume at the boost.
    while (failed > 0 && platformsInfos[static_cast<size_t>(failed)].ignore) --failed;
    // A run that reached End was completed, so the next one starts from the first step.
    resumeStep = state == GameTutorState::End ? 0 : failed;
    // The run's tally when the resumed step came: just before its platform landed, or now when it
    // never did (platforms land in order, so nothing after it has landed either).
    resumeTally.reset();
    if (resumeStep > 0) {
        const auto landed = landingTallies.find(resumeStep + 1);
        resumeTally = landed != landingTallies.end() ? landed->second : CurrentTally();
    }
    // Tallies from the resumed step on are dropped, since those steps will be played and will land
    // again; those of earlier steps stay. A restart from 0 drops them all.
    landingTallies.erase(landingTallies.lower_bound(resumeStep + 1), landingTallies.end());
    spawnedSteps.clear();
    // Already Start when the panel is hidden below, so an OnClosed raised by hiding it would find
    // nothing to do in InfoClosed.
    state = GameTutorState::Start;
    infoCounter = resumeStep;
    queueInfos.clear();
    phaseNumber = resumeStep;
    if (TutorialControllUI* hint = refs.controllUI.Get()) hint->Hide();
    if (TutorialInfoUI* info = refs.infoUI.Get(); info && info->Shown()) info->Hide();
}

void TutorialManager::OnDestroy() {
    slide.Disconnect();
    infoClosed.Disconnect();
    prizeClosed.Disconnect();
    landing.Disconnect();
}

void TutorialManager::Pause(bool pause) {
    // Logs only the change from running to paused, not a repeated pause.
    if (pause && Engine::Time::TimeScale() > 0) {
        const int number = queueInfos.empty() ? phaseNumber : queueInfos.front().number;
        Engine::Log::Info("TutorialManager", "paused at step " + std::to_string(number) + " (" + GameTutorStateName(state) + ")");
    }
    // Resuming sets 1, not the scale from before the pause.
    Engine::Time::SetTimeScale(pause ? 0.0f : 1.0f);
}

// Handles the two states that wait for something in the world, Start and Check. The other states
// wait for the player or the ending and pass through without effect.
void TutorialManager::Update() {
    Game::GameHandler* handler = Game::GameHandler::Instance();
    if (!handler || handler->GameEnd() || !handler->TutorialLocation() || queueInfos.empty()) return;
    Game::Constructor* constructor = handler->PlatformConstructor();
    if (!constructor) return;
    SpawnPlatformInfo& step = queueInfos.front();
    Platforms::Platform* platform = step.platform.Get();
    if (!platform) return;

    if (state == GameTutorState::Start) {
        if (constructor->SelectedPlatform() != platform) return;
        // A step with neither panel nor slide hint does not pause: it goes straight to Input,
        // where the player's own down slide is accepted while the platform moves.
        if (!step.showInfo && !step.controllInput) {
            state = GameTutorState::Input;
            return;
        }
        const Engine::Camera* camera = Engine::Camera::Main();
        Platforms::Platform* prev = platform->Prev();
        if (!camera || !prev) return;
        Engine::Vec3 p = platform->GetTransform().Position();
        const float y = camera->WorldToScreenPoint({p.x, p.y, p.z - platform->Length()}).y;
        const float share = step.controllInput ? INPUT_SCREEN_SHARE : INFO_SCREEN_SHARE;
        const float prevX = prev->GetTransform().Position().x;
        // Both conditions must hold in the same frame: low enough on the screen and nearly in
        // line. On a screen 2000 high, a step with a slide hint waits for y below 1600 and one
        // with only a panel for y below 1800. A step with both uses the slide hint's share.
        if (y >= share * static_cast<float>(Engine::Screen::Height()) || std::fabs(p.x - prevX) >= IN_LINE_DISTANCE) return;
        // Takes out the remaining offset of up to 0.1, so the platform stands exactly in line
        // while the game is paused.
        p.x = prevX;
        platform->GetTransform().SetPosition(p);
        // The panel comes first when a step has both; InfoClosed then shows the slide hint.
        if (step.showInfo) {
            state = GameTutorState::Info;
            Pause(true);
            if (TutorialInfoUI* info = refs.infoUI.Get()) info->Show(step.infoText, nullptr);
        } else {
            state = GameTutorState::Input;
            Pause(true);
            if (TutorialControllUI* hint = refs.controllUI.Get()) hint->Show(false);
        }
        return;
    }
    // Reached only by a swipeUp step after its down slide. The step is still at the front of the
    // queue, so platform is the one just stacked and the character is on the way to it.
    if (state == GameTutorState::Check) {
        const CharacterSystem::Character* character = handler->Character();
        if (!character) return;
        const Engine::Vec3 c = character->GetGameObject().GetTransform().Position();
        const Engine::Vec3 p = platform->GetTransform().Position();
        // The full distance counts, height included, and exactly 1.5 is near enough.
        if ((c - p).Length() > CHECK_DISTANCE) return;
        constructor->StartStackedPlatform(CHECK_STACKED_PLATFORMS);
        state = GameTutorState::Action;
        Pause(true);
        if (TutorialControllUI* hint = refs.controllUI.Get()) hint->Show(true);
    }
}

// Accepts a down slide only in Input and an up slide only in Action; other slides are dropped
// without touching the pause or the queue. A swipeUp step takes two slides: the down slide moves
// it to Check and leaves it queued, the up slide removes it.
void TutorialManager::InputSlide(bool isUp) {
    const bool accepted = (state == GameTutorState::Action && isUp) || (state == GameTutorState::Input && !isUp);
    if (!accepted || queueInfos.empty()) return;
    if (TutorialControllUI* hint = refs.controllUI.Get()) hint->Hide();
    Game::GameHandler* handler = Game::GameHandler::Instance();
    if (Game::InputControl* input = handler ? handler->InputController() : nullptr) input->ForceTutorAction(isUp);
    Pause(false);
    const SpawnPlatformInfo& step = queueInfos.front();
    // Copied out because step refers into the queue and is no longer valid after pop_front.
    const bool swipeUp = step.swipeUp;
    const bool waitForPlatform = !isUp && swipeUp;
    state = waitForPlatform ? GameTutorState::Check : GameTutorState::Start;
    if (!waitForPlatform) {
        phaseNumber = step.number;
        queueInfos.pop_front();
    }
    // Replaces the Start set above: the up slide of a swipeUp step is the script's last act. The
    // delay in EndTutor runs on game time, so it relies on the Pause(false) above.
    if (isUp && swipeUp) {
        state = GameTutorState::End;
        endRoutine = StartRoutine(EndTutor(endDelay));
    }
}

// The closing text uses the same panel as the steps, so its OK also arrives at InfoClosed, which
// tells the two apart by the state End.
Engine::Routine TutorialManager::EndTutor(float delay) {
    co_await Engine::WaitForSeconds{delay};
    Pause(true);
    if (TutorialInfoUI* info = refs.infoUI.Get()) {
        info->Show(endTutorialText, nullptr);
    } else {
        InfoClosed(); // no panel to read: settle at once
    }
}

// In Info, the game stays paused if a slide hint follows, and InputSlide resumes it; otherwise it
// resumes here. In End, this settles the tutorial. A close in another state does nothing.
void TutorialManager::InfoClosed() {
    if (state == GameTutorState::Info) {
        state = GameTutorState::Input;
        const SpawnPlatformInfo* step = queueInfos.empty() ? nullptr : &queueInfos.front();
        if (step && step->controllInput) {
            if (TutorialControllUI* hint = refs.controllUI.Get()) hint->Show(false);
        } else {
            Pause(false);
        }
        return;
    }
    if (state != GameTutorState::End) return;
    Global::Main& main = Global::Main::Instance();
    Transactions::TutorialPhaseTransaction phase(main.Store(), main.Analytic());
    // In any other phase the run is a replay, which goes back to the menu without a prize.
    if (phase.Phase() != TutorialPhase::GameTutor) {
        BackToMenu();
        return;
    }
    phase.Execute();
    Transactions::TutorPrizeTransaction prize(main.Store(), main.Analytic());
    // Executed before a window opens, so the windows only present the amounts and a missing one
    // does not hold up the prize.
    prize.Execute();
    // Kept in a member because the crystals are shown later, when the coin window has closed.
    prizeCrystals = prize.Crystals();
    Game::IPrizeWindow* window = refs.prizeWindow.Get();
    if (!window) {
        BackToMenu();
        return;
    }
    prizeClosed = window->Closed().Subscribe([this] { ShowPrize(); });
    window->Show(prize.Coins(), true);
}

// Second half of the prize display, called when the coin window closes. The same window is used
// again for the crystals, so the old subscription is dropped first; otherwise the next close would
// lead back here.
void TutorialManager::ShowPrize() {
    Game::IPrizeWindow* window = refs.prizeWindow.Get();
    prizeClosed.Disconnect();
    if (!window || prizeCrystals <= 0) {
        BackToMenu();
        return;
    }
    const int crystals = prizeCrystals;
    // Cleared once taken, so another call would go to the menu instead of showing the crystals
    // twice.
    prizeCrystals = 0;
    prizeClosed = window->Closed().Subscribe([this] {
        prizeClosed.Disconnect();
        BackToMenu();
    });
    window->Show(crystals, false);
}

void TutorialManager::BackToMenu() {
    // The closing text left the time scale at 0; without this the game would still be stopped when
    // the transfer to the menu begins.
    Pause(false);
    Global::Main::Instance().Scene().Transfer(Global::SceneName::Menu);
}

} // namespace Pellix::Tutor
