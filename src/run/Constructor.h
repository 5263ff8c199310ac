#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"
#include "run/IGameManager.h"
#include "run/StackState.h"

#include <vector>

namespace Pellix::Platforms {
class Platform;
}
namespace Pellix::Pooling {
class PoolManager;
class PlatformContentPool;
class SnagsPool;
} // namespace Pellix::Pooling

namespace Pellix::Game {

class DustPool;
class PlatformSpeedManager;
class IPlatformGenerator;
class EndlessGenerator;
class LevelGenerator;
class TutorGenerator;

// The pools handed to the generators.
struct ConstructPools {
    Pooling::PoolManager* poolManager = nullptr;
    Pooling::PlatformContentPool* contentPool = nullptr;
    Pooling::SnagsPool* snagsPool = nullptr;
};

// Builds the bridge: keeps the run's live platforms in a doubly linked list (z grows along Next),
// lays out the start, asks the generator for each further platform, carries every platform towards
// the character at the platform speed, swings the selected platform, and judges each stacking
// request against the predecessor's width. Accepted stacks land one at a time from a queue; each
// landing raises OnStackEvent. A failed stack raises OnStackEvent(NONE) at once.
// Frame contract: the per-frame steps run in Update; the landing, drop and auto-stacking routines
// resume after the updates of the same frame.
class Constructor final : public Engine::Component, public IGameManager {
public:
    static constexpr float NORMAL_STACK_FACTOR = 0.65f;
    static constexpr float IDEAL_STACK_FACTOR = 0.15f;
    static constexpr float PLATFORM_UNSTACK_Y = 0.0f;
    static constexpr float PLATFORM_SPAWN_OFFSET = 1.0f;

    Constructor();
    ~Constructor() override;

    // The stack result: IDEAL or NORMAL when a platform lands, NONE at a failed request.
    Engine::Event<STACK_STATE, Platforms::Platform*> OnStackEvent;

    // Scene-configured values.
    float destroyOffset = -4.0f;   // z at or below which the first platform is recycled
    float moveOffset = 2.2f;       // half-width of the swing
    int platformCount = 8;         // platforms laid out at a run start
    int platformStartStacked = 7;  // of which already stacked
    ConstructPools pools;
    DustPool* dustPool = nullptr;  // may be null (no dust)
    EndlessGenerator* endlessGenerator = nullptr;
    TutorGenerator* tutorGenerator = nullptr;
    LevelGenerator* levelGenerator = nullptr;

    void InitManager() override;
    void StartManager() override;
    void ResetManager() override;

    // One stacking request on SelectedPlatform (see the class comment).
    void Stack();
    // While held, the bridge comes on only until the swinging platform's near edge is HOLD_EDGE_Z
    // ahead of the character (who stands at z = 0) and then waits there, swinging, for the tap:
    // a newcomer's first platform. A run reset lets go.
    static constexpr float HOLD_EDGE_Z = 2.4f;
    void HoldForTap(bool hold) { holdForTap = hold; }
    bool HoldingForTap() const { return holdForTap; }
    // Auto-stacks `count` more platforms (repair boost, tutorial); input is frozen meanwhile.
    void StartStackedPlatform(int count);
    // Appends a platform to the bridge (called by the generators) and spawns it.
    void SpawnPlatform(Platforms::Platform* platform, float normalizeX, bool isStacked, bool offset);

    Platforms::Platform* FirstPlatform() const { return firstPlatform.Get(); }
    Platforms::Platform* LastPlatform() const { return lastPlatform.Get(); }
    Platforms::Platform* SelectedPlatform() const { return selectedPlatform.Get(); }
    Platforms::Platform* StackingPlatform() const { return stackingPlatform.Get(); }
    int PlatformToStack() const { return platformToStack; }
    float DestroyOffset() const { return destroyOffset; }
    float MoveOffset() const { return moveOffset; }
    float HorizontalSpeed() const; // swing speed: Speed x 2.2 in the tutorial, x 1.6 otherwise
    float PlatformStackSpeed() const; // auto-stacking sideways speed: Speed x 2
    IPlatformGenerator* PlatformGenerator() const { return platformGenerator; }
    void SetPlatformGenerator(IPlatformGenerator* generator) { platformGenerator = generator; }
    bool CanConstruct() const { return canConstruct; }
    bool Working() const { return constructorWork; }
    size_t PendingStacks() const { return stackQueue.size(); }

protected:
    void Update() override;

private:
    void GeneratePlatform();
    Engine::Routine StackAnimation();
    Engine::Routine DropAllPlatforms(float freezeTime, Engine::Weak<Platforms::Platform> start);
    Engine::Routine Stacking();
    void SetFreezeInput(bool freeze);
    float Speed() const;

    Pooling::PoolManager* poolManager = nullptr;
    PlatformSpeedManager* speedManager = nullptr;
    bool spawnSideRight = false;
    Engine::Weak<Platforms::Platform> firstPlatform;
    Engine::Weak<Platforms::Platform> lastPlatform;
    Engine::Weak<Platforms::Platform> selectedPlatform;
    Engine::Weak<Platforms::Platform> stackingPlatform;
    int platformToStack = 0;
    bool stackInSpawn = false;
    bool canConstruct = false;
    bool constructorWork = false;
    float stackPrevX = 0;
    bool nextWithOffset = false;
    std::vector<StackingInfo> stackQueue; // first in first out; reserved for 8
    Engine::RoutineHandle stackAnimationRoutine;
    bool isTutorial = false;
    bool holdForTap = false;
    Engine::RoutineHandle stackingRoutine;
    Engine::RoutineHandle dropRoutine;
    IPlatformGenerator* platformGenerator = nullptr;
};

} // namespace Pellix::Game
