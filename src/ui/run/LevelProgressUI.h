#pragma once

#include "platform/core/Object.h"
#include "platform/routines/Routine.h"
#include "ui/run/HudCounters.h"

#include <string>

namespace Pellix::Engine {
class GameObject;
class Transform;
} // namespace Pellix::Engine
namespace Pellix::Engine::UI {
class Slider;
class RectTransform;
} // namespace Pellix::Engine::UI
namespace Pellix::Levels {
struct LevelConfig;
}

namespace Pellix::UI {

// Markers along the level's progress bar where its gems are, from the bar's left end (the start)
// to its right end (the finish).
class GemsProgressBar final : public Engine::Component {
public:
    Engine::Weak<Engine::UI::RectTransform> container; // editor: the bar's box
    std::string gemPrefab = "Icons/Gem";              // editor: the marker's sprite

    void CreateGems(const Levels::LevelConfig& level);
    void CreateGem(float gemNormalPos);
    int Markers() const { return markers; }

private:
    int markers = 0;
};

// Progress through the level: the slider moves to stacked / waves after every stack result
// (a falling platform included), over animationSpeed seconds; back to 0 at every tear-down.
// Level mode only.
class LevelProgressUI final : public RunWidget {
public:
    float animationSpeed = 0.3f;                 // = 0.3 // seconds of one move of the slider
    Engine::Weak<GemsProgressBar> gemsBar;       // editor

    int WavesCount() const { return wavesCount; }

protected:
    void Awake() override;
    void Bind(Game::GameHandler& handler) override;
    const char* Name() const override { return "LevelProgressUI"; }

private:
    void Animate(float target);
    Engine::Routine Move(float from, float to);

    Engine::Weak<Engine::UI::Slider> progressSlider;
    int wavesCount = 0;
    int platformsStacked = 0;
    Engine::RoutineHandle animation;
    Engine::Connection stackConnection;
    Engine::Connection restartConnection;
};

} // namespace Pellix::UI
