/*
 * Runs the game scene as a cycle of start, end, teardown and next start. Start publishes the
 * instance, builds the managers in InitAll and begins the first run with StartAll. A failed stack,
 * a fall, a death or the finish goes through EndRun, which sets gameEnd and schedules RestartGame;
 * until StartAll clears the flag, later endings are ignored. RestartGame reports the result, tears
 * the run down and then starts another run or hands over to a callback or screen. Score, coins and
 * gems outlive the teardown and are cleared only for a fresh run.
 */
#include "run/GameHandler.h"

#include "analytics/AnalyticEvents.h"
#include "analytics/AnalyticManager.h"
#include "character/Character.h"
#include "character/CharacterMovement.h"
#include "character/Stone.h"
#include "content/BoostActivator.h"
#include "store/BoostConfig.h"
#include "content/RunCounters.h"
#include "content/ComboManager.h"
#include "store/LocationConfig.h"
#include "platform/assets/Templates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platforms/PoolManager.h"
#include "platforms/SnagsPool.h"
#include "run/Background.h"
#include "run/Constructor.h"
#include "run/GameLocationManager.h"
#include "run/GameRunLinks.h"
#include "run/InputController.h"
#include "run/PlatformSpeedManager.h"
#include "platform/routines/TaskManager.h"
#include "store/GameStore.h"

#include <stdexcept>

namespace Pellix::Game {

namespace {
Engine::Weak<GameHandler> instance;
}

// The links look up Instance() at each call, so they can be installed before Start has published a
// controller.
GameHandler::GameHandler() { InstallGameRunLinks(); }
GameHandler::~GameHandler() = default;

GameHandler* GameHandler::Instance() { return instance.Get(); }

void GameHandler::SetSceneRefs(SceneRefs value) {
    refs = std::move(value);
    constructor = refs.constructor;
    input = refs.input;
    poolManager = refs.poolManager;
    snagsPool = refs.snagsPool;
    background = refs.background;
    tutorialManager = refs.tutorialManager;
    tutorialRunManager = refs.tutorialRunManager;
    uiManager = refs.uiManager;
}

void GameHandler::SetUIManager(ManagerRef<UIManager, IRunScreens> ui) {
    refs.uiManager = ui;
    uiManager = ui;
}

const Levels::LevelConfig& GameHandler::CurrentLevel() const {
    // Level mode without a level config also falls back to the scene's level.
    if (isPlayLevel && levelData.levelConfig) return *levelData.levelConfig;
    return refs.currentLevel;
}

float GameHandler::GetStartSpeed() const {
    if (isPlayLevel) return CurrentLevel().generalData.startPlatformSpeed;
    if (refs.store && refs.store->PlayingLocation() && locationManager) {
        return locationManager->Config().GetLocation(*refs.store->PlayingLocation()).startSpeed;
    }
    return PlatformSpeedManager::START_SPEED_DEFAULT;
}

void GameHandler::Start() {
    // A second controller removes its own object and leaves the live one in charge, but one
    // already waiting for destruction is replaced.
    if (GameHandler* live = instance.Get(); live && live != this && !live->DestroyPending()) {
        Engine::GameObject::Destroy(&GetGameObject());
        return;
    }
    instance = this;
    if (!refs.store || !constructor || !input || !poolManager) {
        throw std::logic_error("[GameHandler] the scene gave no store, constructor, input or pool manager");
    }
    // The first run is fresh from the scene's first draw on: the managers draw as they are made.
    OnFreshRun.Invoke();
    InitAll();
    OnManagersReady.Invoke();
    StartAll();
}

void GameHandler::OnDestroy() {
    // The pending timer captures this controller, so it must not outlive it.
    Tasks::TaskManager::StopTask(restartTask);
    // A duplicate destroyed by Start also comes through here and must not clear the live
    // controller's entry.
    if (instance.Get() == this) instance.Reset();
}

void GameHandler::InitAll() {
    Global::GameStore& store = *refs.store;
    // The mode and level data are read first because CurrentLevel(), used below to build the gem
    // manager, depends on both.
    isPlayLevel = store.IsPlayLevel();
    tutorialLocation = store.TutorialLocation();
    // 1. The level chosen.
    levelData = store.LevelData();
    // 2. The location flow.
    locationManager = std::make_unique<GameLocationManager>(Locations::LocationConfig::LoadConfig(), store.PlayingLocation());
    // 3. The platform speed.
    platformSpeed = std::make_unique<PlatformSpeedManager>([this] { return GetStartSpeed(); });
    // The counters come before the managers that hold references to them (the boost activator).
    score = std::make_unique<ScoreManager>();
    coins = std::make_unique<CoinManager>();
    gems = std::make_unique<GemManager>(CurrentLevel());
    life = std::make_unique<LifeManager>();
    // 4. Pools and constructor.
    poolManager->SetRun([this]() -> const Locations::Location& { return locationManager->CurrentLocation(); },
                        locationManager->OnLocationChanged, store);
    poolManager->InitManager();
    if (auto* snags = snagsPool.Get()) snags->InitManager();
    constructor->InitManager();
    // 5.
    stackConnection = constructor->OnStackEvent.Subscribe(
        [this](STACK_STATE state, Platforms::Platform* platform) { OnStack(state, platform); });
    // 6. The character.
    if (!refs.characterTemplate.empty()) {
        Engine::GameObject* object = Engine::Templates::Instantiate(refs.characterTemplate);
        object->GetTransform().SetPosition({0, 0, 0});
        object->GetTransform().SetRotation(Engine::Quat::Identity());
        character = object->GetComponent<CharacterSystem::Character>();
        if (!character) throw std::logic_error("[GameHandler] template '" + refs.characterTemplate + "' has no Character");
        character->InitManager();
        if (auto* movement = character->Movement()) {
            fallConnection = movement->OnFallEvent.Subscribe([this] { OnFall(); });
        }
        deathConnection = character->OnDeath.Subscribe([this] { OnDeath(); });
        standUpConnection = character->OnStandUp.Subscribe([this] { CharacterStandUp(); });
    }
    // 7. The boosts.
    boostActivator = std::make_unique<Game::BoostActivator>(
        store, *life, *coins,
        [this](int count) {
            if (auto* c = constructor.Get()) c->StartStackedPlatform(count);
        },
        Boosts::BoostConfig::LoadConfig());
    // 8.
    if (IGameManager* tutor = tutorialManager.Manager()) tutor->InitManager();
    if (IGameManager* script = tutorialRunManager.Manager()) script->InitManager();
    input->Init();
    // 9. The combo.
    combo = std::make_unique<ComboManager>(constructor->OnStackEvent, *score, *coins, Store());
    // 10.
    if (auto* bg = background.Get()) bg->InitManager();
    // 11.
    runNumber = 0;
    resurrectCount = 0;
    // 12.
    if (IRunScreens* ui = uiManager.Manager()) ui->InitManager();
    // Set before Start raises OnManagersReady, so its listeners already see ManagersReady() as
    // true.
    initialised = true;
}

void GameHandler::StartAll() {
    // Counts every start, including spare-life and resurrection runs; the first run is number 1.
    ++runNumber;
    poolManager->StartManager();
    constructor->StartManager();
    if (auto* c = character.Get()) c->StartManager();
    life->Restart();
    if (IRunScreens* ui = uiManager.Manager()) ui->StartManager();
    if (auto* bg = background.Get()) bg->StartManager();
    if (IGameManager* tutor = tutorialManager.Manager()) tutor->StartManager();
    if (IGameManager* script = tutorialRunManager.Manager()) script->StartManager();
    combo->Restart();
    // The previous result stays readable until here, after the managers have started. Until
    // gameEnd is cleared, an ending raised during a later run's start is ignored.
    deathType = Pellix::Game::DeathType::None;
    gameEnd = false;
    levelCompleted = false;
    if (isPlayLevel && refs.analytic) refs.analytic->LevelProgression().StartLevel(levelData.coords);
    OnRunStarted.Invoke();
}

void GameHandler::ResetAll() {
    // The score, coin and gem counters are left out on purpose of this reset: a spare life or a
    // resurrection carries on with their totals.
    poolManager->ResetManager();
    if (auto* snags = snagsPool.Get()) snags->ResetManager();
    constructor->ResetManager();
    if (auto* c = character.Get()) c->ResetManager();
    if (IRunScreens* ui = uiManager.Manager()) ui->ResetManager();
    if (IGameManager* tutor = tutorialManager.Manager()) tutor->ResetManager();
    if (IGameManager* script = tutorialRunManager.Manager()) script->ResetManager();
    input->Restart();
    // A stone that was never broken leaves with the run it rolled in.
    Specials::Stone::DestroyUnbroken();
}

// StartAll does not start the platform speed; that waits until the character raises OnStandUp.
void GameHandler::CharacterStandUp() { platformSpeed->StartManager(); }

void GameHandler::EndRun() {
    gameEnd = true;
    // Stopping the old timer first keeps at most one restart pending. If a stack fails at 10
    // seconds of game time, a fall at 11 changes nothing and RestartGame comes at 13.
    Tasks::TaskManager::StopTask(restartTask);
    restartTask = Tasks::TaskManager::StartTask(Tasks::GameTimerTask(RESTART_DELAY, [this] { RestartGame(); }));
}

void GameHandler::OnStack(STACK_STATE state, Platforms::Platform*) {
    if (gameEnd || state != STACK_STATE::NONE) return;
    // A cause already set through SetDeathType is kept; WrongStack only fills the gap.
    if (deathType == Pellix::Game::DeathType::None) deathType = Pellix::Game::DeathType::WrongStack;
    EndRun();
}

void GameHandler::OnFall() {
    if (gameEnd) return;
    // The volume of a gap may have named a more exact cause before the fall is reported, so Fall
    // is just the default.
    if (deathType == Pellix::Game::DeathType::None) deathType = Pellix::Game::DeathType::Fall;
    EndRun();
}

void GameHandler::OnDeath() {
    if (gameEnd) return;
    // Unlike a failed stack or a fall, a death resets the speed at once instead of leaving it to
    // RestartGame. No cause is set here, so it has to come from SetDeathType.
    platformSpeed->ResetManager();
    EndRun();
}

void GameHandler::PrintDangerText(std::function<void()> done) {
    if (!done) return;
    if (IRunScreens* ui = RunScreens()) {
        ui->PrintDangerText(std::move(done));
        return;
    }
    done();
}

void GameHandler::OnFinish() {
    // A finish reached during the delay after a failure does not turn that run into a completed
    // one.
    if (gameEnd) return;
    if (IRunScreens* ui = uiManager.Manager()) ui->FadeScreenTime(IRunScreens::FADE_END_TIME);
    platformSpeed->ResetManager();
    levelCompleted = true;
    EndRun();
}

void GameHandler::LogDeath() {
    // The scripted tutorial run is neither a level nor an endless run.
    if (!refs.analytic || TutorialLocation()) return;
    // Runs before the teardown, while the counters and the spare life still describe the run that
    // ended. The totals include earlier runs continued by a spare life or a resurrection.
    const std::string_view type = ToString(deathType);
    if (isPlayLevel) {
        refs.analytic->LogEvent(Global::AnalyticEvents::GameDeathLevel(type, score->Score(), coins->Coin(), gems->Gems(),
                                                       levelData.coords.locationName,
                                                       levelData.coords.LevelNormalize()));
    } else {
        refs.analytic->LogEvent(Global::AnalyticEvents::GameDeathEndless(type, score->Score(), coins->Coin(), life->HasLife()));
    }
}

void GameHandler::TearDownRun() {
    // Listeners are told first, while the bridge, pools and character are still as the run left
    // them.
    OnTearDown.Invoke();
    OnRestartGame.Invoke();
    boostActivator->Reset();
    // A time scale changed during the run must not carry over into the next one.
    Engine::Time::SetTimeScale(1);
    // The location goes back before ResetAll, so a pool asking for the current location during its
    // reset gets the next run's first one.
    locationManager->Restart();
    if (auto* bg = background.Get()) bg->ResetManager();
    ResetAll();
}

void GameHandler::RestartGame() {
    restartTask = {};
    if (!levelCompleted) LogDeath();
    // Raised here and not in TearDownRun, which the restart button shares, so a manual restart
    // reports no result.
    OnRunEnded.Invoke(deathType, levelCompleted);
    TearDownRun();
    platformSpeed->ResetManager();
    // A finished level never spends the spare life: it goes to the result screen instead.
    if (life->HasLife() && !levelCompleted) {
        platformSpeed->SlowStartSpeed(static_cast<float>(boostActivator->GetBoostValue(Boosts::BOOST_TYPE::HEALTH)));
        StartAll();
        return;
    }
    platformSpeed->SlowStartSpeed(100);
    // The callback takes precedence over the tutorial's automatic restart as well as the screens,
    // and whoever set it must start the next run.
    if (runOver) {
        runOver();
        return;
    }
    IRunScreens* ui = uiManager.Manager();
    // The tutorial location restarts by itself; so does a scene built without an interface.
    if (tutorialLocation || !ui) {
        RestartAfterScoreMenu();
        return;
    }
    // The interface takes over: the next run starts when a screen restarts or resurrects.
    if (isPlayLevel) {
        // levelCompleted still holds the finished run's result, since only the next StartAll
        // clears it.
        ui->ShowLevelScoreMenu(levelCompleted);
    } else {
        ui->ShowRessurectMenu();
    }
}

void GameHandler::RestartLevel() {
    TearDownForRestart();
    RestartAfterScoreMenu();
}

void GameHandler::TearDownForRestart() {
    // The button can be pressed during the delay after a run's end; the waiting RestartGame would
    // otherwise tear down the new run.
    Tasks::TaskManager::StopTask(restartTask);
    restartTask = {};
    TearDownRun();
    platformSpeed->ResetManager();
    platformSpeed->SlowStartSpeed(100);
}

void GameHandler::RestartAfterScoreMenu() {
    // Nothing is torn down here, so the caller must have done that already, as RestartGame and
    // TearDownForRestart do.
    resurrectCount = 0;
    score->Restart();
    coins->Restart();
    gems->Restart();
    OnFreshRun.Invoke();
    StartAll();
}

void GameHandler::RestartResurrect() {
    // Raised before the event, so listeners see the new count. Counters are kept and OnFreshRun is
    // not raised; the old run must already be torn down.
    ++resurrectCount;
    OnResurrect.Invoke();
    StartAll();
}

} // namespace Pellix::Game
