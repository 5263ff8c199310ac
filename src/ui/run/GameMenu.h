#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Pellix::Global {
class AnalyticManager;
}
namespace Pellix::Game {
class GameHandler;
class UIManager;
} // namespace Pellix::Game

namespace Pellix::UI {

class BaseButton;

// The in-run pause menu: continue resumes; back reports the level's end as a player's exit, sets
// the time scale to 1 and goes to the menu scene.
class GameMenu final : public Engine::Component {
public:
    struct SceneRefs {
        Engine::Weak<BaseButton> continueButton;
        Engine::Weak<BaseButton> backButton;
        Engine::Weak<Game::UIManager> uiManager;
        Engine::Weak<Game::GameHandler> handler;
        Global::AnalyticManager* analytic = nullptr; // outlives the scene; null: nothing reported
    };
    void SetSceneRefs(SceneRefs refs);

    void OnContinue();
    void OnBack();

private:
    SceneRefs refs;
    Engine::Connection continueClick;
    Engine::Connection backClick;
};

} // namespace Pellix::UI
