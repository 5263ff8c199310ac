/*
 * Keeps the order of locations and tracks how far the boundary between two of them has moved down
 * the screen. Restart sets the order and the starting index; NextLocation steps on, announces the
 * new location and starts a routine that polls the boundary platform. At most one such routine
 * runs, since a new step, a restart or destruction stops it.
 */
#include "run/GameLocationManager.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/routines/RoutineScheduler.h"
#include "bridge/Platform.h"
#include "platform/core/ArrayExtensions.h"
#include "run/Constructor.h"
#include "platform/routines/TaskManager.h"

namespace Pellix::Game {

GameLocationManager::GameLocationManager(Locations::LocationConfig cfg, const std::optional<std::string>& playing)
    : config(std::move(cfg)) {
    locations = config.GetAvailableLocations(playing);
    Restart();
}

GameLocationManager::~GameLocationManager() { Tasks::TaskManager::StopTask(flowRoutine); }

void GameLocationManager::Restart() {
    const int n = static_cast<int>(locations.size());
    Utils::Extensions::ArrayExtensions::Shuffle(locations, 0, n - 1);
    // With four locations, indices 0 to 2 are shuffled and 3 is the start, so the next step wraps
    // to 0.
    currentLocation = n - 1;
    Tasks::TaskManager::StopTask(flowRoutine);
    flowRoutine = {};
}

void GameLocationManager::NextLocation(const Constructor& constructor) {
    lastPlatform = constructor.LastPlatform();
    currentLocation = (currentLocation + 1) % static_cast<int>(locations.size());
    OnLocationChanged.Invoke(CurrentLocation());
    Tasks::TaskManager::StopTask(flowRoutine);
    flowRoutine = Tasks::TaskManager::StartTask(BoundaryCheck());
}

Engine::Routine GameLocationManager::BoundaryCheck() {
    const float h = static_cast<float>(Engine::Screen::Height());
    float flow = 0;
    while (flow < 1) {
        Platforms::Platform* boundary = lastPlatform.Get();
        Engine::Camera* camera = Engine::Camera::Main();
        if (!boundary || !camera) co_return;
        const Engine::Vec3 p = boundary->GetTransform().Position();
        const Engine::Vec3 screen = camera->WorldToScreenPoint({p.x, p.y, p.z + boundary->Length() * 0.5f});
        // On a screen 1000 high, a front edge at 750 gives 0.25; at 0 or below the loop ends.
        flow = FlowAt(screen.y, h);
        OnLocationFlow.Invoke(flow);
        co_await Engine::WaitForSeconds{0.1f};
    }
}

} // namespace Pellix::Game
