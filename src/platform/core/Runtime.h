#pragma once

#include "platform/core/Event.h"
#include "platform/core/Scene.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Pellix::Engine {

// The engine's state for one app run: scenes, the component update list, deferred
// destruction and the frame. One exists at a time; tests create one per test.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    // One frame of `hostSeconds` (see the tick contract in platform/routines/Routine.h).
    void Frame(float hostSeconds);
    // Runs `frames` frames of 1/60 s (tests).
    void Step(int frames = 1, float hostSeconds = 1.0f / 60.0f);

    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool IsSceneRegistered(const std::string& name) const { return builders_.count(name) != 0; }
    void LoadScene(const std::string& name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    // Unloads the active scene and builds the named one immediately (start-up, tests).
    void LoadSceneNow(const std::string& name);
    void DontDestroyOnLoad(GameObject* object);

    // Raised after a scene was built and made active.
    Event<Scene&> OnSceneLoaded;

    // Component bookkeeping (GameObject and Component only).
    void Register(Component* component);
    void Unregister(Component* component);
    void QueueDestroy(Object* object);
    // Destroys an object now: OnDisable, OnDestroy, routines stopped, removed from its scene.
    void DestroyNow(GameObject* object);

    size_t LiveComponentCount() const { return liveCount_; }

    // The physics step's carried time (what the next frame adds its time to): a replay puts back
    // the phase its run started in, so the fixed steps fall on the same frames.
    float PhysicsPhase() const { return physicsAccumulator_; }
    void SetPhysicsPhase(float value) { physicsAccumulator_ = value; }
    // Frames the host runs for each one it shows (1; more to fast-forward a replay). The host
    // reads it; every frame is still a whole frame of its usual step.
    static int FramesPerShow() { return framesPerShow_; }
    static void SetFramesPerShow(int frames) { framesPerShow_ = frames < 1 ? 1 : frames; }
    // True while a frame runs (components, routines); false between frames, where the host gives
    // its input.
    static bool InFrame() { return inFrame_; }

private:
    void ProcessDestroyQueue();
    void PerformLoad(const std::string& name);
    void DestroyComponentNow(Component* component);
    void Retire(Component* component);
    void CompactComponents();

    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::map<std::string, SceneBuilder> builders_;
    std::vector<Component*> components_;  // live (enabled, active) components in update order
    std::vector<Component*> pendingStart_;
    struct Doomed {
        std::shared_ptr<LifeToken> token;
        Object* object;
    };
    std::vector<Doomed> destroyQueue_;
    std::vector<Doomed> destroying_;
    std::string pendingLoad_;
    std::shared_ptr<SceneLoad> pendingAsync_;
    size_t liveCount_ = 0;
    bool componentsDirty_ = false;
    float physicsAccumulator_ = 0;
    static inline int framesPerShow_ = 1;
    static inline bool inFrame_ = false;
};

} // namespace Pellix::Engine
