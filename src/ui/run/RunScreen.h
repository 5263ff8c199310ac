// The run screen's minimum: the score and the combo over the scene, and the curtain that fades
// in at every run start and out when a run ends. It follows the run controller's events; the
// full HUD with its panels, the pause menu and the result screens come with the game UI manager.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"

#include <functional>
#include <string>

namespace Pellix::Engine::UI {
class Image;
class Text;
class CanvasGroup;
} // namespace Pellix::Engine::UI
namespace Pellix::Game {
class GameHandler;
}

namespace Pellix::UI {

class RunScreen final : public Engine::Component {
public:
    static constexpr float FADE_IN_TIME = 0.5f;     // seconds of game time at each run start
    static constexpr float FADE_DEATH_TIME = 2.0f;  // a death or the final fall
    static constexpr float FADE_END_TIME = 3.0f;    // a failed stack or the finish
    static constexpr float COMBO_FADE_TIME = 1.0f;  // the combo fades over this after each ideal stack

    struct Widgets {
        Engine::Weak<Engine::UI::Image> curtain;     // full screen; its alpha is animated
        Engine::Weak<Engine::UI::Text> scoreText;
        Engine::Weak<Engine::UI::CanvasGroup> comboGroup;
        Engine::Weak<Engine::UI::Text> comboText;
    };

    // Subscribes to the controller's run start now (before its first frame, when it starts the
    // first run). comboFormat: the text with "{0}" for the combo ("Combo x{0}").
    RunScreen(Engine::Weak<Game::GameHandler> handler, Widgets widgets, std::string comboFormat);

    float CurtainAlpha() const;
    bool CurtainShown() const;
    const std::string& ScoreShown() const;

protected:
    // Notices a run's end (the controller's GameEnd turning on) and starts the fade-out.
    void Update() override;

private:
    void RunStarted();
    void Combo(int comboValue);
    void SetCurtain(float alpha);
    Engine::Routine FadeIn(float time);
    Engine::Routine FadeOut(float time);
    Engine::Routine ComboFade();

    Engine::Weak<Game::GameHandler> handler;
    Widgets widgets;
    std::string comboFormat;
    Engine::RoutineHandle fade;
    Engine::RoutineHandle comboFade;
    bool endSeen = false;
    bool countersBound = false;
    Engine::Connection runStarted;
    Engine::Connection scoreChanged;
    Engine::Connection comboChanged;
};

} // namespace Pellix::UI
