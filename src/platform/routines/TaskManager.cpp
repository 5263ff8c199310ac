#include "platform/routines/TaskManager.h"

#include "platform/core/GameObject.h"

namespace Pellix::Tasks {
namespace {

// One awaited wait a routine: clang 14's coroutine splitter crashes at -O2 on a routine that awaits
// one of two waits of different types on either side of a branch.
template <typename Wait>
Engine::Routine Timer(Wait wait, std::function<void()> action) {
    co_await wait;
    if (action) action();
}

Engine::Routine Cycle(int count, float deltaTime, std::function<void()> action) {
    for (int i = 0; count < 0 || i < count; ++i) {
        if (action) action();
        co_await Engine::WaitForSeconds{deltaTime};
    }
}

} // namespace

Engine::Routine GameTimerTask::Task() const {
    if (realTime) return Timer(Engine::WaitForSecondsRealtime{delay}, action);
    return Timer(Engine::WaitForSeconds{delay}, action);
}

Engine::Routine CycleTask::Task() const { return Cycle(count, deltaTime, action); }

TaskManager& TaskManager::Instance() {
    if (TaskManager* live = instance.Get(); live && !live->DestroyPending()) return *live;
    Engine::GameObject* runner = Engine::GameObject::Create("Task Manager");
    TaskManager* manager = runner->AddComponent<TaskManager>();
    instance = manager;
    return *manager;
}

Engine::RoutineHandle TaskManager::StartTask(const ITask& task) { return Instance().StartRoutine(task.Task()); }

Engine::RoutineHandle TaskManager::StartTask(Engine::Routine routine) { return Instance().StartRoutine(std::move(routine)); }

void TaskManager::StopTask(Engine::RoutineHandle handle) {
    if (handle.IsNull()) return;
    if (TaskManager* live = instance.Get()) live->StopRoutine(handle);
}

void TaskManager::StopAllTasks() {
    if (TaskManager* live = instance.Get()) live->StopAllRoutines();
}

} // namespace Pellix::Tasks
