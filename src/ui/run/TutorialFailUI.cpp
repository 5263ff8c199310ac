/*
 * Fades in a localized explanation when a tutorial run ends without being completed, and hides it
 * once that state is over. LateUpdate polls until the run controller is bound, then compares the
 * run's state with showing, so the text is looked up once per failure. While showing, the alpha
 * climbs every frame up to 1.
 */
#include "ui/run/TutorialFailUI.h"

#include "app/Localizator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "run/GameHandler.h"

#include <algorithm>

namespace Pellix::UI {

const char* TutorialFailUI::ReasonText(Game::DeathType type) {
    using Game::DeathType;
    switch (type) {
    case DeathType::Fall: return "tutor_run_fail_fall";
    case DeathType::Bridge:
    case DeathType::FakePlatform: return "tutor_run_fail_jump";
    case DeathType::Skeleton:
    case DeathType::Gate: return "tutor_run_fail_attack";
    case DeathType::Golem:
    case DeathType::Stone:
    case DeathType::Jumper: return "tutor_run_fail_defend";
    case DeathType::None:
    case DeathType::WrongStack: break;
    }
    // None, WrongStack and a value outside the cases all end up here, so the result is never null.
    return "tutor_run_fail_stack";
}

void TutorialFailUI::Start() {
    if (auto* g = group.Get()) g->alpha = 0;
    link.Poll("TutorialFailUI", [](Game::GameHandler&) {});
}

void TutorialFailUI::LateUpdate() {
    Engine::UI::CanvasGroup* g = group.Get();
    // The controller may appear after Start, so binding is retried each frame until it succeeds.
    if (!link.Bound()) link.Poll("TutorialFailUI", [](Game::GameHandler&) {});
    Game::GameHandler* handler = link.Bound() ? link.Handler() : nullptr;
    if (!g || !handler || !handler->TutorialLocation()) return;
    const bool failed = handler->GameEnd() && !handler->LevelCompleted();
    if (failed && !showing) {
        // With a FADE_TIME of 0.3, a frame of 0.03 s adds 0.1 to the alpha.
        showing = true;
        if (auto* text = message.Get()) text->SetText(Localization::Localizator::Instance().GetText(ReasonText(handler->DeathType())));
        g->alpha = 0;
    } else if (!failed && showing) {
        showing = false;
        g->alpha = 0;
    }
    // The run's time may stand still after a fall; the word fades in on real time.
    if (showing) g->alpha = std::min(1.0f, g->alpha + Engine::Time::UnscaledDeltaTime() / FADE_TIME);
}

} // namespace Pellix::UI
