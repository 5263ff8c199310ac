// Timed work that is not tied to one game object: delayed actions, ramps and checks, run as
// routines on one runner object ("Task Manager") in the active scene. Main thread only;
// routines resume after the frame's updates (see platform/routines/Routine.h).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"

#include <functional>

namespace Pellix::Tasks {

class ITask {
public:
    virtual ~ITask() = default;
    // A fresh routine doing the task's work. It copies what it needs: the task object may go.
    virtual Engine::Routine Task() const = 0;
};

// Waits `delay` seconds (real time when `realTime`, else game time), then calls `action` once.
class GameTimerTask final : public ITask {
public:
    GameTimerTask(float delay, std::function<void()> action, bool realTime = false)
        : delay(delay), action(std::move(action)), realTime(realTime) {}
    Engine::Routine Task() const override;

    float delay;                  // seconds
    std::function<void()> action; // may be empty
    bool realTime;
};

// Calls `action` and waits `deltaTime` game seconds, `count` times (forever when negative).
class CycleTask final : public ITask {
public:
    CycleTask(int count, float deltaTime, std::function<void()> action)
        : count(count), deltaTime(deltaTime), action(std::move(action)) {}
    Engine::Routine Task() const override;

    int count;
    float deltaTime;              // seconds of game time
    std::function<void()> action; // may be empty
};

// The runner. Its object belongs to the scene active when it was created: unloading that scene
// stops its routines, and the next use creates a new runner in the new scene.
class TaskManager final : public Engine::Component {
public:
    static TaskManager& Instance();
    static Engine::RoutineHandle StartTask(const ITask& task);
    static Engine::RoutineHandle StartTask(Engine::Routine routine);
    // Null and ended handles are ignored.
    static void StopTask(Engine::RoutineHandle handle);
    static void StopAllTasks();

private:
    static inline Engine::Weak<TaskManager> instance;
};

} // namespace Pellix::Tasks
