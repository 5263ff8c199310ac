#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"
#include "character/IGameManager.h"
#include "bridge/StackState.h"
#include "levels/IPlatformGenerator.h"

#include <cstdint>
#include <vector>

namespace Pellix::Game {

class DustPool;
class PlatformSpeedManager;
class EndlessGenerator;
class LevelGenerator;
class TutorGenerator;

// Builds the bridge: keeps the run's live platforms in a doubly linked list (z grows along Next),
// lays out the start, asks the generator for each further platform, carries every platform towards
// the character at the platform speed, swings the selected platform, and judges each stacking
// request against the predecessor's width. Accepted stacks land one at a time from a queue; each
// landing raises OnStackEvent. A failed stack raises OnStackEvent(NONE) at once.
// A tap is judged at the moment it was made: the swing of the last frames is kept, so the
// selected platform is put back where it was at that moment, stops there and is judged there,
// whether the frame's swing step ran before the tap was read or not.
// Frame contract: the per-frame steps run in Update; the landing, drop and auto-stacking routines
// resume after the updates of the same frame. A landing lands in the frame its platform comes
// within reach, so a stack with nothing to close lands in the frame it was asked for.
class Constructor final : public Engine::Component, public IGameManager, public IPlatformSpawner {
public:
    static constexpr float NORMAL_STACK_FACTOR = 0.65f;
    static constexpr float IDEAL_STACK_FACTOR = 0.15f;
    static constexpr float PLATFORM_UNSTACK_Y = 0.0f;
    // The gap before the first swinging platform of a run (and the first after auto-stacking):
    // short enough that its landing closes it within two frames.
    static constexpr float PLATFORM_SPAWN_OFFSET = 0.3f;

    Constructor();
    ~Constructor() override;

    // The stack result: IDEAL or NORMAL when a platform lands, NONE at a failed request.
    Engine::Event<STACK_STATE, Platforms::Platform*> OnStackEvent;
    // A platform about to land, before anything its landing gives (its content, the combo, a
    // boost) is counted: listeners read what the run held just before it.
    Engine::Event<Platforms::Platform*> OnLanding;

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

    // One stacking request on SelectedPlatform (see the class comment), judged where it is now
    // (auto-stacking, the tutorial run's slide).
    void Stack();
    // One stacking request made at `moment` (host seconds on Time::RealTime's clock, a touch's
    // time: at most the frame's start, at most a frame or two before): the selected platform goes
    // back to where its swing had it then, stops and is judged there; the platform that takes the
    // swing over starts swinging from that moment.
    void Stack(double moment);
    // Where the selected platform's swing had it (x) at `moment`; its x now when it did not swing
    // then or something else has moved it since. 0 with nothing selected.
    float SelectedXAt(double moment) const;
    // While held, the bridge comes on only until the swinging platform's near edge is HOLD_EDGE_Z
    // ahead of the character (who stands at z = 0) and then waits there, swinging, for the tap:
    // a newcomer's first platform. A run reset lets go.
    static constexpr float HOLD_EDGE_Z = 2.4f;
    void HoldForTap(bool hold) { holdForTap = hold; }
    bool HoldingForTap() const { return holdForTap; }
    // Auto-stacks `count` more platforms (repair boost, tutorial); input is frozen meanwhile.
    void StartStackedPlatform(int count);
    // Appends a platform to the bridge (called by the generators) and spawns it.
    void SpawnPlatform(Platforms::Platform* platform, float normalizeX, bool isStacked, bool offset) override;
    // The generators' questions, answered by the run controller when there is one (its store's
    // daily date, its location manager) and by "nothing" otherwise.
    std::optional<int> DailyDate() const override;
    void NextLocation() override;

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
    size_t PendingStacks() const { return stackQueue.size(); }

protected:
    void Update() override;

private:
    void GeneratePlatform();
    void StackAt(const double* moment);
    // The swing step of `s` up to `end` (the frame's end) from where its swing was last set.
    void SwingTo(Platforms::Platform& s, double end);
    float XAt(const Platforms::Platform& s, double moment) const;
    // After a stack: `next` (may be null) takes the swing over, from `moment` or from now.
    void HandSwing(Platforms::Platform* next, const double* moment);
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
    // The swinging platform's x at its last few swing steps' ends (host seconds), oldest first.
    struct SwingSample {
        double time;
        float x;
    };
    Engine::Weak<Platforms::Platform> swingPlatform;
    std::vector<SwingSample> swing;
    uint64_t swungFrame = ~uint64_t{0}; // Time::FrameCount of the last swing step
};

} // namespace Pellix::Game
