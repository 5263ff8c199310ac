#pragma once

#include "store/Location.h"
#include "store/LocationConfig.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"

#include <optional>
#include <string>
#include <vector>

namespace Pellix::Platforms {
class Platform;
}

namespace Pellix::Game {

class Constructor;

// The order of locations of the game scene and the current one. Every run starts in the playing
// location (the last entry); in endless mode the next locations are the earlier ones, in a random
// order drawn at every Restart, cycling. Reports how far the boundary between the old and the new
// location has travelled down the screen.
class GameLocationManager {
public:
    // locations := config.GetAvailableLocations(playingLocation), then Restart(). Throws
    // std::invalid_argument for an unknown playing location.
    GameLocationManager(Locations::LocationConfig config, const std::optional<std::string>& playingLocation);
    ~GameLocationManager();
    GameLocationManager(const GameLocationManager&) = delete;
    GameLocationManager& operator=(const GameLocationManager&) = delete;

    Engine::Event<const Locations::Location&> OnLocationChanged;
    Engine::Event<float> OnLocationFlow; // 0 .. 1

    // The available locations in their configured order, all but the last shuffled (so every
    // Restart draws the same order from the same random state, whatever runs came before),
    // back to the last; stops the boundary check.
    void Restart();
    // Moves on (cycling); the boundary is the constructor's newest platform.
    void NextLocation(const Constructor& constructor);

    const Locations::Location& CurrentLocation() const { return locations[static_cast<size_t>(currentLocation)]; }
    const std::vector<Locations::Location>& Locations() const { return locations; }
    const Locations::LocationConfig& Config() const { return config; }

    // The flow for a boundary whose front edge projects to screenY on a screen of height h.
    static float FlowAt(float screenY, float h) { return h - screenY < 0 ? 0.0f : (h - screenY) / h; }

private:
    Engine::Routine BoundaryCheck();

    Locations::LocationConfig config;
    Engine::Weak<Platforms::Platform> lastPlatform;
    std::vector<Locations::Location> available; // as the config gives them
    std::vector<Locations::Location> locations; // this run's order
    int currentLocation = 0;
    Engine::RoutineHandle flowRoutine;
};

} // namespace Pellix::Game
