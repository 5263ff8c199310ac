// The tutorial run's word after a failed attempt: what went wrong and what to do, shown from the
// moment the run ends until the next attempt starts (the tutorial location restarts by itself).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "run/DeathType.h"
#include "run/RunControllerLink.h"

namespace Pellix::Engine::UI {
class CanvasGroup;
class Text;
} // namespace Pellix::Engine::UI

namespace Pellix::UI {

class TutorialFailUI final : public Engine::Component {
public:
    static constexpr float FADE_TIME = 0.3f; // seconds of real time to fade in

    Engine::Weak<Engine::UI::CanvasGroup> group; // editor; alpha 0 while silent
    Engine::Weak<Engine::UI::Text> message;      // editor

    void SetRunController(Game::GameHandler* handler) { link.Set(handler); }

    // The locale id of the text that explains a failed tutorial run ending with this cause.
    static const char* ReasonText(Game::DeathType type);
    bool Showing() const { return showing; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Game::RunControllerLink link;
    bool showing = false;
};

} // namespace Pellix::UI
