#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/routines/Routine.h"
#include "run/RunControllerLink.h"

#include <array>
#include <functional>
#include <vector>
#include <string>

namespace Pellix::Engine::UI {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace Pellix::Engine::UI

namespace Pellix::UI {

// The run's counter widgets. Each finds its text or image on its own object, binds to one event of
// the run's counters once the run controller has created them (the builder hands the controller
// over; see RunControllerLink), and redraws when the event comes. They hold no game state.

// Base of the counter widgets: the bind to the run controller, polled in Start and Update.
class RunWidget : public Engine::Component {
public:
    void SetRunController(Game::GameHandler* handler) { link.Set(handler); }
    bool Bound() const { return link.Bound(); }

protected:
    void Start() override;
    void Update() override;
    // Subscribes to the counters; called once.
    virtual void Bind(Game::GameHandler& handler) = 0;
    virtual const char* Name() const = 0;

private:
    Game::RunControllerLink link;
};

// The run's score: "0" at creation, then each new total.
class ScoreUI final : public RunWidget {
protected:
    void Awake() override;
    void Bind(Game::GameHandler& handler) override;
    const char* Name() const override { return "ScoreUI"; }

private:
    Engine::Weak<Engine::UI::Text> scoreText;
    Engine::Connection changed;
};

// A counter with a size pulse on every change (coins, gems).
class PulsingCounterUI : public RunWidget {
public:
    // The pulse's font-size factor over t in [0, 1] (editor curve); default a soft swell to 1.35.
    std::function<float(float)> sizeAnimation;
    float animationSpeed = 3.0f; // = 3 // pulse progress per second: a pulse lasts 1/3 s

protected:
    void Awake() override;
    void Show(const std::string& text);
    Engine::Weak<Engine::UI::Text> text;

private:
    Engine::Routine Pulse();
    float fontNormal = 0;
    Engine::RoutineHandle pulse;
};

// The run's coins: "0" at creation, then each new total with a pulse. A coin collected on screen
// flies from where it was taken to the counter's icon, and the counter ticks when it lands (the
// shown total is the run's total less the coins still in the air). The flying coins are images
// made by the presentation and reused; nothing allocates per frame.
class CoinUI final : public PulsingCounterUI {
public:
    static constexpr float FLIGHT_TIME = 0.55f; // game seconds from the coin to the counter
    static constexpr int MAX_FLIGHTS = 6;       // coins in the air at once; more tick at once

    // Editor references: the flying coin images (MAX_FLIGHTS at most, inactive), the area they fly
    // in (stretched over the canvas) and the icon they land on.
    std::vector<Engine::Weak<Engine::UI::Image>> flyers;
    Engine::Weak<Engine::UI::RectTransform> flightArea;
    Engine::Weak<Engine::UI::RectTransform> target;

    int InFlight() const { return inFlight; }
    int Shown() const { return shown; }

protected:
    void Awake() override;
    void Bind(Game::GameHandler& handler) override;
    void LateUpdate() override;
    void OnDestroy() override;
    const char* Name() const override { return "CoinUI"; }

private:
    struct Flight {
        float t = -1; // progress 0..1; below 0: the flyer is free
        Engine::Vec2 from{};
    };
    void Launch(Engine::Vec3 world);
    void Land(size_t index);
    void CancelFlights();

    Engine::Connection changed;
    Engine::Connection collected;
    std::array<Flight, MAX_FLIGHTS> flights{};
    std::array<Engine::Vec3, MAX_FLIGHTS> pending{};
    int pendingCount = 0;
    int total = 0;
    int inFlight = 0;
    int shown = 0;
};

// Gems over the level's gems: "0/{max}" at creation, "{n}/{max}" with a pulse on each change.
class GemUI final : public PulsingCounterUI {
protected:
    void Bind(Game::GameHandler& handler) override;
    const char* Name() const override { return "GemUI"; }

private:
    Engine::Connection changed;
};

// The combo streak: "Combo x{n}" at full alpha after every ideal stack from the second in a row,
// n being what the stack paid (the streak up to the location's top combo), fading over
// 1 / timeFadeScale seconds; a broken streak leaves the last display to fade.
class ComboUI final : public RunWidget {
public:
    Engine::Weak<Engine::UI::Text> comboText;   // editor
    Engine::Weak<Engine::UI::Image> coinImage;  // editor; shown exactly when a stack paid coins
    float timeFadeScale = 1.0f;                 // = 1 // alpha lost per second
    std::string format = "Combo x{0}";          // the locale's "hud_combo"

protected:
    void Awake() override;
    void Bind(Game::GameHandler& handler) override;
    const char* Name() const override { return "ComboUI"; }

private:
    void Changed(int comboValue, int coinDelta, int scoreDelta);
    Engine::Routine Fade(float alpha);
    Engine::Weak<Engine::UI::CanvasGroup> group;
    Engine::RoutineHandle fade;
    Engine::Connection changed;
};

// Score added by the last stack: "1" at creation.
class ScoreFactorUI final : public RunWidget {
public:
    Engine::Weak<Engine::UI::Text> factorText; // editor
    std::string format = "+{0}";

protected:
    void Awake() override;
    void Bind(Game::GameHandler& handler) override;
    const char* Name() const override { return "ScoreFactorUI"; }

private:
    Engine::Connection changed;
};

// The spare life: its image shown exactly while the run holds one.
class LifeUI final : public RunWidget {
protected:
    void Awake() override;
    void Bind(Game::GameHandler& handler) override;
    const char* Name() const override { return "LifeUI"; }

private:
    Engine::Weak<Engine::UI::Image> lifeImage;
    Engine::Connection changed;
};

// "{0}" in format replaced by value.
std::string FormatOne(const std::string& format, const std::string& value);

} // namespace Pellix::UI
