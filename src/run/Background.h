#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/routines/Routine.h"
#include "character/IGameManager.h"

#include <string>
#include <vector>

namespace Pellix::Engine {
class Light;
}
namespace Pellix::Locations {
struct Location;
}

namespace Pellix::Game {

class GameLocationManager;
class PlatformSpeedManager;

// Two background pictures stacked over each other; top is drawn over down. The pictures are
// texture names with an opacity; the interface layer draws them.
struct BackgroundsStack {
    struct Picture {
        std::string texture;
        float alpha = 1; // opacity; red, green and blue stay the picture's own
    };
    Picture top;
    Picture down;
    float y = 0; // the tile's local height inside the container
};

// The scenery: scrolls the background tiles at the platform speed and cross-fades pictures and
// light colour from the old location to the new one as the boundary moves down the screen. The
// logic keeps plain data (tiles, container offset, light colour) for the drawing layer.
class Background final : public Engine::Component, public IGameManager {
public:
    float speedFactor = 1; // scroll speed relative to the platform speed
    Engine::Weak<Engine::Light> light;          // may be gone
    std::vector<BackgroundsStack> backgroundStack; // at least two tiles, one after the other
    Engine::Vec3 containerPosition{};           // the container's local position, drawn by the UI

    void InitManager() override;
    void StartManager() override;
    void ResetManager() override;

    Engine::Vec3 StartPos() const { return startPos; }

    // The event handlers (public for tests).
    void LocationChanged(const Locations::Location& location);
    void LocationFlow(float flow);

private:
    Engine::Routine Scroll();
    void SetLight(Engine::Color color);

    PlatformSpeedManager* speedManager = nullptr;
    GameLocationManager* locationManager = nullptr;
    Engine::RoutineHandle scrollRoutine;
    Engine::Vec3 startPos{};
    Engine::Color currentColor = Engine::Color::White();
    Engine::Color newColor = Engine::Color::White();
    Engine::Connection changedConnection;
    Engine::Connection flowConnection;
};

} // namespace Pellix::Game
