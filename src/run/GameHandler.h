#pragma once

#include "store/LevelConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"
#include "character/DeathType.h"
#include "character/IGameManager.h"
#include "run/RunScreens.h"
#include "bridge/StackState.h"
#include "store/CombineLevelData.h"

#include <functional>
#include <memory>
#include <string>

namespace Pellix::Platforms {
class Platform;
}
namespace Pellix::Pooling {
class PoolManager;
class SnagsPool;
} // namespace Pellix::Pooling
namespace Pellix::CharacterSystem {
class Character;
}
namespace Pellix::Tutor {
class LevelTutorialManager;
class TutorialManager;
}
namespace Pellix::Global {
class GameStore;
class AnalyticManager;
} // namespace Pellix::Global

namespace Pellix::Game {

class Constructor;
class InputControl;
class Background;
class GameLocationManager;
class PlatformSpeedManager;
class BoostActivator;
class ScoreManager;
class CoinManager;
class GemManager;
class ComboManager;
class LifeManager;
class UIManager;

// A run manager of a later folder (the tutorials, the interface): the controller drives it
// through the interface I it implements and hands it out as its own type T, without knowing that
// type. Made where T is known (the scene builder).
template <class T, class I = IGameManager>
struct ManagerRef {
    ManagerRef() = default;
    ManagerRef(T* m) : typed(m), manager(m) {}
    T* Get() const { return typed.Get(); }
    I* Manager() const { return manager.Get(); }

private:
    Engine::Weak<T> typed;
    Engine::WeakAs<I> manager;
};

// The controller of the game scene. It owns the run's managers, wires their events, starts a run,
// ends it on the first fatal event (failed stack, final fall, death, finish) and, 3 seconds of game
// time later, tears the run down and either starts the next run at once (spare life, tutorial) or
// hands over to the result screens. One live controller per scene: Instance().
class GameHandler final : public Engine::Component {
public:
    static constexpr float RESTART_DELAY = 3.0f; // seconds of game time from a run's end

    // What the scene builder gives the controller before its first frame. The scene objects must
    // live in the same scene as the controller; the store and analytics outlive it.
    struct SceneRefs {
        Global::GameStore* store = nullptr;          // required: modes and the level are read here
        Global::AnalyticManager* analytic = nullptr; // null: death events are not logged
        Constructor* constructor = nullptr;          // required
        InputControl* input = nullptr;               // required
        Pooling::PoolManager* poolManager = nullptr; // required
        Pooling::SnagsPool* snagsPool = nullptr;     // optional
        Background* background = nullptr;            // optional
        ManagerRef<Tutor::LevelTutorialManager> tutorialManager; // optional
        ManagerRef<Tutor::TutorialManager> tutorialRunManager;   // optional: the scripted tutorial run
        ManagerRef<UIManager, IRunScreens> uiManager; // optional: without one a run restarts by itself
        std::string characterTemplate;               // empty: no character (bridge-only tests)
        Levels::LevelConfig currentLevel;            // the level used outside level mode
    };

    GameHandler();
    ~GameHandler() override;

    // The live controller of the game scene, or nullptr.
    static GameHandler* Instance();

    void SetSceneRefs(SceneRefs refs);
    // The interface, when the scene builder makes it after the controller's other references.
    void SetUIManager(ManagerRef<UIManager, IRunScreens> ui);

    // Raised when a run is torn down (RestartGame, RestartLevel).
    Engine::Event<> OnRestartGame;
    // Raised once at each run's end with its cause (statistics, bots). Not raised for RestartLevel.
    Engine::Event<Pellix::Game::DeathType, bool /*levelCompleted*/> OnRunEnded;
    // Raised after every run start (StartAll).
    Engine::Event<> OnRunStarted;
    // Raised just before a fresh run starts (the first of the scene, before the managers are
    // made; or after the result screens or a restart), not before a resurrection or a spare
    // life's run: the random source and the clock here are where the run's bridge and moments
    // begin.
    Engine::Event<> OnFreshRun;
    // Raised as a run is torn down, before anything of it is reset (the pieces laid again for
    // the next run draw after it).
    Engine::Event<> OnTearDown;
    // Raised when a resurrection starts the next run.
    Engine::Event<> OnResurrect;
    // In place of the resurrect offer and the result screens when a run is over (a replay, which
    // settles nothing); empty: the interface takes over.
    std::function<void()> runOver;
    // Raised once, at the controller's first frame, right after it has created the run's managers
    // (the speed manager, the counters, the character) and before the first run starts. Components
    // that need them bind through a RunControllerLink instead of reading them in their Start.
    Engine::Event<> OnManagersReady;
    // The managers exist (OnManagersReady has been raised).
    bool ManagersReady() const { return initialised; }

    // The finish content: ends the run as completed.
    void OnFinish();
    // The stone's warning: the run interface blinks it, then calls `done` once; at once when the
    // scene has no run interface (bot-only scenes).
    void PrintDangerText(std::function<void()> done);
    // The restart button: tears the run down and starts afresh; no death event.
    void RestartLevel();
    // The first half of RestartLevel: the run torn down as a run's end tears it down, the next
    // run waiting for RestartAfterScoreMenu (a replay that begins as its recorded run began).
    void TearDownForRestart();
    // The result screens' restart: clears the counters and the resurrect count, starts a new run.
    void RestartAfterScoreMenu();
    // Resurrection: one more resurrection, a new run keeping the counters.
    void RestartResurrect();
    // The stand-up handler: starts the platform speed.
    void CharacterStandUp();

    Pellix::Game::DeathType DeathType() const { return deathType; }
    void SetDeathType(Pellix::Game::DeathType type) { deathType = type; }
    bool GameEnd() const { return gameEnd; }
    bool LevelCompleted() const { return levelCompleted; }
    int RunNumber() const { return runNumber; }
    int ResurrectCount() const { return resurrectCount; }
    const Global::CombineLevelData& LevelData() const { return levelData; }
    // The level in level mode, else the scene-configured one.
    const Levels::LevelConfig& CurrentLevel() const;
    bool IsPlayLevel() const { return isPlayLevel; }
    bool TutorialLocation() const { return tutorialLocation; }
    Global::GameStore& Store() const { return *refs.store; }

    Constructor* PlatformConstructor() const { return constructor.Get(); }
    InputControl* InputController() const { return input.Get(); }
    Pooling::PoolManager* ManagerPool() const { return poolManager.Get(); }
    Pooling::SnagsPool* SnagsPool() const { return snagsPool.Get(); }
    Game::Background* Background() const { return background.Get(); }
    Tutor::LevelTutorialManager* Tutor() const { return tutorialManager.Get(); }
    Tutor::TutorialManager* TutorialRun() const { return tutorialRunManager.Get(); }
    UIManager* ManagerUI() const { return uiManager.Get(); }
    IRunScreens* RunScreens() const { return uiManager.Manager(); }
    CharacterSystem::Character* Character() const { return character.Get(); }
    Game::BoostActivator* BoostActivator() const { return boostActivator.get(); }
    GameLocationManager* LocationManager() const { return locationManager.get(); }
    PlatformSpeedManager* PlatformSpeed() const { return platformSpeed.get(); }
    ScoreManager* Score() const { return score.get(); }
    CoinManager* Coins() const { return coins.get(); }
    GemManager* Gems() const { return gems.get(); }
    ComboManager* Combo() const { return combo.get(); }
    LifeManager* Life() const { return life.get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void InitAll();
    void StartAll();
    void ResetAll();
    void OnStack(STACK_STATE state, Platforms::Platform* platform);
    void OnFall();
    void OnDeath();
    void EndRun();
    void RestartGame();
    void LogDeath();
    void TearDownRun();
    float GetStartSpeed() const;

    SceneRefs refs;
    Engine::Weak<Constructor> constructor;
    Engine::Weak<InputControl> input;
    Engine::Weak<Pooling::PoolManager> poolManager;
    Engine::Weak<CharacterSystem::Character> character;
    Engine::Weak<Game::Background> background;
    ManagerRef<Tutor::LevelTutorialManager> tutorialManager;
    ManagerRef<Tutor::TutorialManager> tutorialRunManager;
    ManagerRef<UIManager, IRunScreens> uiManager;
    std::unique_ptr<Game::BoostActivator> boostActivator;
    std::unique_ptr<GameLocationManager> locationManager;
    Engine::Weak<Pooling::SnagsPool> snagsPool;
    Global::CombineLevelData levelData;
    std::unique_ptr<ScoreManager> score;
    std::unique_ptr<CoinManager> coins;
    std::unique_ptr<GemManager> gems;
    std::unique_ptr<ComboManager> combo;
    std::unique_ptr<LifeManager> life;
    std::unique_ptr<PlatformSpeedManager> platformSpeed;
    Pellix::Game::DeathType deathType = Pellix::Game::DeathType::None;
    int runNumber = 0;
    bool gameEnd = false;
    bool levelCompleted = false;
    int resurrectCount = 0;
    bool isPlayLevel = false;
    bool tutorialLocation = false;
    bool initialised = false;
    Engine::RoutineHandle restartTask;
    Engine::Connection stackConnection;
    Engine::Connection fallConnection;
    Engine::Connection deathConnection;
    Engine::Connection standUpConnection;
};

} // namespace Pellix::Game
