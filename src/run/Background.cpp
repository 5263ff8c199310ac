/*
 * Scrolls the stacked background tiles in a loop and cross-fades their pictures and light colour
 * between locations. InitManager must run first, since StartManager dereferences the location
 * manager it fetches. From then on a per-frame routine moves the container, while the location
 * events change textures, opacity and light through the shared colour pair.
 */
#include "run/Background.h"

#include "store/Location.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "run/GameHandler.h"
#include "run/GameLocationManager.h"
#include "run/PlatformSpeedManager.h"

#include <cmath>

namespace Pellix::Game {

void Background::InitManager() {
    GameHandler* handler = GameHandler::Instance();
    speedManager = handler->PlatformSpeed();
    locationManager = handler->LocationManager();
    changedConnection = locationManager->OnLocationChanged.Subscribe(
        [this](const Locations::Location& location) { LocationChanged(location); });
    flowConnection = locationManager->OnLocationFlow.Subscribe([this](float flow) { LocationFlow(flow); });
    startPos = containerPosition;
}

void Background::StartManager() {
    StopRoutine(scrollRoutine);
    scrollRoutine = StartRoutine(Scroll());
    const Locations::Location& location = locationManager->CurrentLocation();
    for (auto& tile : backgroundStack) {
        tile.top.texture = location.background;
        tile.down.texture = location.background;
    }
    currentColor = newColor = location.lightColor;
    SetLight(currentColor);
}

// Restores position and opacity but leaves textures and colours, which StartManager sets again.
void Background::ResetManager() {
    containerPosition = startPos;
    for (auto& tile : backgroundStack) tile.top.alpha = 1;
    StopRoutine(scrollRoutine);
    scrollRoutine = {};
}

void Background::LocationChanged(const Locations::Location& location) {
    for (auto& tile : backgroundStack) {
        tile.top.alpha = 1;
        // Must precede the next line, which overwrites the picture that top takes over.
        tile.top.texture = tile.down.texture;
        tile.down.texture = location.background;
    }
    currentColor = newColor;
    newColor = location.lightColor;
}

void Background::LocationFlow(float flow) {
    // At flow 0.25 top keeps alpha 0.75 and the light is a quarter of the way to newColor.
    for (auto& tile : backgroundStack) tile.top.alpha = 1 - flow;
    SetLight(currentColor + (newColor - currentColor) * flow);
}

void Background::SetLight(Engine::Color color) {
    if (Engine::Light* l = light.Get()) l->color = color;
}

Engine::Routine Background::Scroll() {
    co_await Engine::WaitForEndOfFrame{};
    // Measured once, so tiles moved later don't change the wrap distance.
    const float h = backgroundStack.size() >= 2 ? std::fabs(backgroundStack[0].y - backgroundStack[1].y) : 0.0f;
    float d = 0;
    for (;;) {
        co_await Engine::NextFrame{};
        if (h <= 0) continue;
        const float speed = speedManager ? speedManager->Speed() : 0.0f;
        // With h 640, d 630 and a step of 20, d wraps from 650 to 10.
        d = Engine::Mathf::Repeat(d + speed * speedFactor * Engine::Time::DeltaTime(), h);
        if (d >= h) d = 0; // Repeat may answer h itself by rounding
        containerPosition = startPos + Engine::Vec3{0, -d, 0};
    }
}

} // namespace Pellix::Game
