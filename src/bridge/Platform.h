// The bridge piece: the platform object that the runner walks, content rides and the pools of
// platforms/ recycle (its special kinds live in platforms/specials/). The engine layer is platform/.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/routines/Routine.h"
#include "bridge/StackState.h"

#include <memory>

namespace Pellix::Engine {
class Rigidbody;
class Transform;
} // namespace Pellix::Engine

namespace Pellix::Pooling {
class BasePlatformPool;
}

namespace Pellix::Platforms {

// The parts of a platform object that its template builds. Markers are child points whose world
// positions give the footprint; graphics is the visual child that shakes.
struct PlatformParts {
    Engine::Transform* frontPoint = nullptr; // largest z
    Engine::Transform* backPoint = nullptr;  // smallest z
    Engine::Transform* leftPoint = nullptr;  // smallest x
    Engine::Transform* rightPoint = nullptr; // largest x
    Engine::Transform* graphics = nullptr;
};

// One piece of the bridge: a node of the constructor's doubly linked list, a pooled object and the
// base of the special platform kinds. Special kinds override the four virtuals and always call the
// base operation too. Main thread only.
class Platform : public Engine::Component {
public:
    Platform() = default;

    // Raised when the platform goes back to its pool; attached content returns itself.
    Engine::Event<> OnReturning;
    // Raised by Stack(state), for every state (NONE included).
    Engine::Event<Game::STACK_STATE> OnStacking;
    // The per-template pool's return hook, raised by NewReturn().
    Engine::Event<Platform*> OnReturn;

    // Creation, once per platform object, called by its template after the parts exist: finds the
    // rigid body on this object and computes Width and Length from the markers' world positions.
    // Throws std::logic_error when a marker is missing.
    void Configure(const PlatformParts& parts);

    // Makes the platform ready and visible: rotation none, graphics rotation remembered,
    // body kinematic, object active.
    virtual void Spawn();
    // The platform has landed (IDEAL or NORMAL from the constructor): IsStacked unless NONE;
    // raises OnStacking(state).
    virtual void Stack(Game::STACK_STATE state);
    // A platform of the start layout laid out already stacked: IsStacked without a landing (no
    // OnStacking, so its content is not collected). The character stands on such platforms.
    void LayOutStacked() { isStacked = true; }
    // Takes the platform out of play: not stacked, shake stopped and undone, OnReturning raised;
    // then back into its pool, or destroyed when the pool was destroyed.
    virtual void ReturnToPool();
    // Drops the platform with a random spin (physics on).
    virtual void Fall();

    // Starts a shake of the visual child (one already running is not stopped).
    void Shake(float magnitude);
    // Throws the platform: physics on, spin cleared, velocity := force (world units per second).
    void AddForce(Engine::Vec3 force);
    // Raises OnReturn(this).
    void NewReturn();

    Platform* Next() const { return next.Get(); }
    void SetNext(Platform* platform) { next = platform; }
    Platform* Prev() const { return prev.Get(); }
    void SetPrev(Platform* platform) { prev = platform; }

    bool MoveSideRight = false; // current swing direction
    bool IsStacked() const { return isStacked; }
    float Width() const { return width; }   // sideways footprint, world units
    float Length() const { return length; } // footprint along the bridge, world units

    // The pool that handed the platform out. Shared, so a platform still on the bridge keeps its
    // destroyed pool readable until it comes back and destroys itself.
    const std::shared_ptr<Pooling::BasePlatformPool>& Pool() const { return pool; }
    void SetPool(std::shared_ptr<Pooling::BasePlatformPool> value) { pool = std::move(value); }

    Engine::Transform* Graphics() const { return parts.graphics; }
    Engine::Rigidbody* Body() const { return rb; }

protected:
    // Runs the shake (special kinds that add an Update call this one too).
    void Update() override;

private:
    void StopShake();

    PlatformParts parts;
    Engine::Weak<Platform> prev;
    Engine::Weak<Platform> next;
    Engine::Rigidbody* rb = nullptr; // on this object, lives as long as it
    bool isStacked = false;
    float width = 0;
    float length = 0;
    std::shared_ptr<Pooling::BasePlatformPool> pool;
    float shakeMagnitude = 0; // degrees of the current shake's swing; 0: not shaking
    float shakeTime = 0;      // seconds into the current shake
    Engine::Vec3 graphicsEulerRotarion{}; // degrees
};

} // namespace Pellix::Platforms
